/*
 * Builds the shared list font, MS Sans Serif at the fractional pointSize.
 */
#include "dialogs/ControlFont.h"

QFont ControlFont::font()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pointSize);
    return f;
}
