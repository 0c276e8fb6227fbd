#pragma once

#include <QString>

// Text compared the way a reader types into a filter field: letter case
// ignored and "ё" taken for "е".
//   FoldedText::fold(u"Ёлка") == u"елка"
//   FoldedText::contains(u"Щука обыкновенная", u"щу") == true
namespace FoldedText {
QString fold(QStringView text);
// True when `folded` (already folded) occurs in text; an empty one always does.
bool contains(QStringView text, QStringView folded);
} // namespace FoldedText
