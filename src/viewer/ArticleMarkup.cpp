#include "viewer/ArticleMarkup.h"

#include "viewer/TextFinder.h"

ArticleMarkup ArticleMarkup::apply(const QString& stored)
{
    ArticleMarkup m;
    m.text = stored;
    const qsizetype afterHeaders =
        m.pass(QStringLiteral("<HEADER>"), 0, &m.headerPositions, &m.headerRuns);
    m.pass(QStringLiteral("<BULLET>"), afterHeaders, &m.bulletPositions, &m.bulletRuns);
    return m;
}

qsizetype ArticleMarkup::pass(const QString& marker, qsizetype from, QList<qsizetype>* positions,
                              QList<Run>* runs)
{
    qsizetype cursor = from;
    for (;;) {
        const qsizetype p = TextFinder::find(text, marker, cursor, -1, 0);
        if (p < 0)
            return cursor;
        text.remove(p, marker.size());
        qsizetype e = TextFinder::find(text, u"\r\n", p + 1, -1, TextFinder::KeepSelection);
        // A marker on the last line formats up to the end of the text.
        if (e < 0)
            e = text.size();
        runs->append({p, e - p});
        positions->append(p);
        cursor = e;
    }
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
