#pragma once

#include <cmath>

// Window geometry is kept in twips (1/1440 inch) and turned into pixels with
// the screen's logical DPI.
//   Twips::toPixels(1440, 96) == 96
namespace Twips {
constexpr double perInch = 1440.0;
inline int toPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / perInch));
}
inline double fromPixels(double pixels, double dpi)
{
    return pixels * perInch / dpi;
}
} // namespace Twips
