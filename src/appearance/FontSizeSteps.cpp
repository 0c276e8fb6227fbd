/*
 * Each after-rule leaves unset what it does not decide. After an enlarge, Decrease is always
 * enabled and Increase only ever disabled; after a reduce it is the reverse. A favourite sets both
 * outright.
 */
#include "appearance/FontSizeSteps.h"

#include <algorithm>

namespace {
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 255; // TextFontSize is one byte
} // namespace

int FontSizeSteps::enlarged(int size)
{
    return std::clamp(size + step, kMinPoints, kMaxPoints);
}

int FontSizeSteps::reduced(int size)
{
    return std::clamp(size - step, kMinPoints, kMaxPoints);
}

FontSizeSteps::Enabling FontSizeSteps::afterEnlarge(int size)
{
    Enabling e;
    if (size >= largest)
        e.increase = false;
    e.decrease = true;
    return e;
}

FontSizeSteps::Enabling FontSizeSteps::afterReduce(int size)
{
    Enabling e;
    if (size <= smallest)
        e.decrease = false;
    e.increase = true;
    return e;
}

FontSizeSteps::Enabling FontSizeSteps::afterFavourite(int size)
{
    // For example, size 18 gives {false, true}: Increase off, Decrease on.
    return {size<largest, size> smallest};
}

FontSizeSteps::Enabling FontSizeSteps::afterSettingsOk(int size)
{
    Enabling e;
    if (size < largest)
        e.increase = true;
    if (size > smallest)
        e.decrease = true;
    return e;
}
