#include "book/ArticleMarkup.h"

ArticleMarkup ArticleMarkup::apply(const QString& stored)
{
    ArticleMarkup m;
    m.text = stored;
    const qsizetype afterHeaders =
        m.pass(QStringLiteral("<HEADER>"), 0, &m.headerPositions, &m.headerRuns);
    m.pass(QStringLiteral("<BULLET>"), afterHeaders, &m.bulletPositions, &m.bulletRuns);
    return m;
}

namespace {

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Whether `text` begins with `marker` in any case. Two ASCII characters fold
// to the same letter exactly when their lower cases are equal; a character
// beyond ASCII is left to Qt's folding.
bool startsWithMarker(QStringView text, QStringView marker)
{
    if (text.size() < marker.size())
        return false;
    for (qsizetype i = 0; i < marker.size(); ++i) {
        const char16_t t = text[i].unicode(), m = marker[i].unicode();
        if (t == m)
            continue;
        if (t >= 0x80 || m >= 0x80)
            return text.left(marker.size()).compare(marker, Qt::CaseInsensitive) == 0;
        if (asciiLower(t) != asciiLower(m))
            return false;
    }
    return true;
}

// CR LF at or after `from`, found by its CR at the speed of a character scan.
qsizetype indexOfLineEnd(QStringView text, qsizetype from)
{
    for (qsizetype at = text.indexOf(u'\r', from); at >= 0; at = text.indexOf(u'\r', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == u'\n')
            return at;
    }
    return -1;
}

} // namespace

// Only "<" folds to "<": each "<" is a candidate, and the search runs at the
// speed of a character scan.
qsizetype ArticleMarkup::findMarker(QStringView text, QStringView marker, qsizetype from)
{
    qsizetype at = text.indexOf(u'<', from);
    while (at >= 0 && !startsWithMarker(text.sliced(at), marker))
        at = text.indexOf(u'<', at + 1);
    return at;
}

// The text is built once per pass rather than shortened marker by marker:
// an article may hold thousands of markers.
qsizetype ArticleMarkup::pass(const QString& marker, qsizetype from, QList<qsizetype>* positions,
                              QList<Run>* runs)
{
    const QString stored = text;
    const QStringView in(stored);
    const qsizetype length = marker.size();
    QString out;
    qsizetype copied = 0; // `in` up to here is in `out`
    qsizetype shift = 0;  // characters removed so far
    qsizetype cursor = from;
    for (;;) {
        const qsizetype at = findMarker(in, marker, cursor);
        if (at < 0)
            break;
        if (out.isEmpty())
            out.reserve(in.size());
        out += in.sliced(copied, at - copied);
        copied = at + length;
        const qsizetype p = at - shift;
        shift += length;
        // The line's end is searched from one character after the marker's place.
        const qsizetype lineEnd = indexOfLineEnd(in, copied + 1);
        cursor = lineEnd < 0 ? in.size() : lineEnd;
        runs->append({p, cursor - shift - p});
        positions->append(p);
    }
    if (shift == 0)
        return cursor;
    out += in.sliced(copied);
    text = out;
    return cursor - shift;
}

void ArticleMarkup::adjustLink(int* start, int* end) const
{
    // The bullet positions were recorded after the headers had been removed,
    // so the header shift comes first and the bullets are compared with the
    // shifted offset; the other order colours the words beside a link under
    // a header.
    for (qsizetype h : headerPositions) {
        if (h < *start) {
            *start -= markerLength;
            *end -= markerLength;
        }
    }
    for (qsizetype b : bulletPositions) {
        if (b < *start - 1) {
            *start -= markerLength;
            *end -= markerLength;
        }
    }
}
