#pragma once

#include "formats/ReaderSettings.h"

#include <QString>

// The five colour slots of the settings dialog: swatch i, the field of
// ColorScheme it edits, and the characters of the preview paragraph that show
// it (slot 4, the background, has no range: it colours the whole box).
//   ColorSlots::range(2)  // {41, 7}: "рисунки"
//   ColorSlots::set(&scheme, 4, 0xFFFFFF);  // backgroundColor
class ColorSlots {
public:
    static constexpr int count = 5;
    static constexpr int background = 4;

    struct Range {
        int start = 0;
        int length = 0;
    };

    static QString previewText();
    // Slots 0..3; slot 4 gives an empty range.
    static Range range(int slot);
    // The link samples (slots 1..3) are shown without underline.
    static bool isLinkSample(int slot) { return slot >= 1 && slot <= 3; }

    static qint32 get(const ColorScheme& scheme, int slot);
    static void set(ColorScheme* scheme, int slot, qint32 bgr);
};
