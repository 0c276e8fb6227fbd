/*
 * Finds the first occurrence of a string inside a bounded part of a text, with optional case
 * matching and whole-word matching. isWordChar decides what counts as part of a word.
 */
#include "book/TextFinder.h"

namespace TextFinder {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

qsizetype find(QStringView text, QStringView what, qsizetype start, qsizetype end, int options)
{
    if (what.isEmpty())
        return -1;
    if (end < 0 || end > text.size())
        end = text.size();
    if (start < 0)
        start = 0;
    const QStringView range = text.left(end);
    const Qt::CaseSensitivity cs = options & MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Each later search begins one past the previous hit. This lets a rejected whole-word
    // candidate give way to an overlapping one further on.
    for (qsizetype p = range.indexOf(what, start, cs); p >= 0; p = range.indexOf(what, p + 1, cs)) {
        if (!(options & WholeWord))
            return p;
        const qsizetype after = p + what.size();
        const bool leftEdge = p == 0 || !isWordChar(text[p - 1]);
        // The edges are tested against the full text, not the cut range. A word character just
        // past end still rejects the match: "cat catalog" searched for "cat" from 1 finds 4, but
        // text[7] is 'a', so the result is -1.
        const bool rightEdge = after >= text.size() || !isWordChar(text[after]);
        if (leftEdge && rightEdge)
            return p;
    }
    return -1;
}

} // namespace TextFinder
