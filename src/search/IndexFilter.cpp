/*
 * A row is visible when the trimmed, folded filter text is empty, or when it is found in a row
 * that is not a letter row such as "-А-".
 */
#include "search/IndexFilter.h"

#include "formats/FoldedText.h"

namespace IndexFilter {

bool isLetterRow(const QString& row)
{
    return row.size() == 3 && row.front() == '-' && row.back() == '-' && row[1].isLetter();
}

QList<bool> visibleRows(const QStringList& rows, const QString& text)
{
    const QString folded = FoldedText::fold(text.trimmed());
    QList<bool> visible;
    visible.reserve(rows.size());
    for (const QString& row : rows)
        visible << (folded.isEmpty() || (!isLetterRow(row) && FoldedText::contains(row, folded)));
    return visible;
}

} // namespace IndexFilter
