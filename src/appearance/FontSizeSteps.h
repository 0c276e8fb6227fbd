#pragma once

#include <optional>

// The size rules of the font commands: a step is 2 points, `Increase` is
// turned off at 18 points or more, `Decrease` at 8 or less. Each rule says
// how a command's enabled state changes; nothing means "left as it is".
//   FontSizeSteps::enlarged(16) == 18;
//   FontSizeSteps::afterEnlarge(18).increase == false
class FontSizeSteps {
public:
    static constexpr int step = 2;
    static constexpr int smallest = 8;
    static constexpr int largest = 18;

    struct Enabling {
        std::optional<bool> increase;
        std::optional<bool> decrease;
    };

    // The next size up or down, kept within 1..255 points.
    static int enlarged(int size);
    static int reduced(int size);

    static Enabling afterEnlarge(int size);
    static Enabling afterReduce(int size);
    // A favourite font sets both commands from its size.
    static Enabling afterFavourite(int size);
    // The settings OK only ever enables.
    static Enabling afterSettingsOk(int size);
};
