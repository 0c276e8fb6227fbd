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

// Only "<" folds to "<": each "<" is a candidate, and the search runs at the
// speed of a character scan.
qsizetype ArticleMarkup::findMarker(QStringView text, QStringView marker, qsizetype from)
{
    qsizetype at = text.indexOf(u'<', from);
    while (at >= 0 && text.sliced(at).left(marker.size()).compare(marker, Qt::CaseInsensitive) != 0)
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
        const qsizetype lineEnd = in.indexOf(u"\r\n", copied + 1);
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
