/*
 * Converts twips boxes to pixel rectangles at a DPI fixed when the placer is built, and applies
 * them to controls.
 */
#include "dialogs/TwipsPlacer.h"

#include "formats/Twips.h"

#include <QWidget>

TwipsPlacer::TwipsPlacer(const QWidget& window) : m_dpi(window.logicalDpiY()) {}

TwipsPlacer::TwipsPlacer(double dpi) : m_dpi(dpi) {}

int TwipsPlacer::px(int twips) const
{
    return Twips::toPixels(twips, m_dpi);
}

QRect TwipsPlacer::rect(const TwipsBox& box) const
{
    // Width and height are converted by themselves, not derived from converted edges.
    return {px(box.x), px(box.y), px(box.w), px(box.h)};
}

void TwipsPlacer::place(QWidget* control, const TwipsBox& box) const
{
    control->setGeometry(rect(box));
}
