#pragma once

#include <QList>
#include <QStringList>

// The rows of a subject index section that stay on view while the user
// types into the filter field: those that hold the text (letter case
// ignored, "ё" as "е"). While filtering, the letter rows ("-А-") are hidden;
// an empty text shows every row.
//   IndexFilter::visibleRows({"-Щ-", "Щука", "Ёрш"}, "ерш") == {false, false, true}
namespace IndexFilter {
QList<bool> visibleRows(const QStringList& rows, const QString& text);
bool isLetterRow(const QString& row);
} // namespace IndexFilter
