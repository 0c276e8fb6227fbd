/*
 * Folds text for finding: lower case with ё made е, so contains matches either spelling, and an
 * empty pattern matches everything.
 */
#include "formats/FoldedText.h"

namespace FoldedText {

QString fold(QStringView text)
{
    QString out = text.toString().toLower();
    out.replace(QChar(0x0451), QChar(0x0435)); // ё -> е
    return out;
}

bool contains(QStringView text, QStringView folded)
{
    return folded.isEmpty() || fold(text).contains(folded);
}

} // namespace FoldedText
