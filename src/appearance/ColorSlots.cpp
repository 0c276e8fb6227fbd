/*
 * Maps each of the five dialog slots to a ColorScheme field through one switch, and slots 0..3 to
 * fixed ranges of the preview sentence. get and set both go through that switch, so an unknown
 * slot reads as 0 and writes nothing.
 */
#include "appearance/ColorSlots.h"

#include <array>

namespace {

// Start and length within previewText() for slots 0..3, in slot order.
constexpr std::array<ColorSlots::Range, 4> kRanges{{{0, 32}, {33, 6}, {41, 7}, {50, 20}}};

// Slot order of the dialog: text, article link, picture link, media link, background.
qint32* field(ColorScheme* s, int slot)
{
    switch (slot) {
    case 0:
        return &s->textColor;
    case 1:
        return &s->articleLinkColor;
    case 2:
        return &s->pictureLinkColor;
    case 3:
        return &s->mediaLinkColor;
    case 4:
        return &s->backgroundColor;
    default:
        return nullptr;
    }
}

} // namespace

QString ColorSlots::previewText()
{
    return QStringLiteral(
        "Текст включает в себя ссылки на: статьи, рисунки и объекты мультимедиа.");
}

ColorSlots::Range ColorSlots::range(int slot)
{
    return slot >= 0 && slot < int(kRanges.size()) ? kRanges[slot] : Range{};
}

qint32 ColorSlots::get(const ColorScheme& scheme, int slot)
{
    // field() needs a non-const scheme, so get reads from a local copy.
    ColorScheme copy = scheme;
    const qint32* f = field(&copy, slot);
    return f ? *f : 0;
}

void ColorSlots::set(ColorScheme* scheme, int slot, qint32 bgr)
{
    if (qint32* f = field(scheme, slot))
        *f = bgr;
}
