// Link rows of "\RES\Resource04.Dat" and the link tables built from them
// over an article's markup.
// Property: a row that is taken has 16-bit numbers and its target is the
// text after the fourth comma; every span keeps the row's length, shifted
// only by removed markers.
#include "book/LinkRow.h"
#include "FuzzSupport.h"
#include "book/ArticleMarkup.h"
#include "book/LinkTables.h"
#include "formats/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> p = Fuzz::parts(data, size, 2);
    const ArticleMarkup markup = ArticleMarkup::apply(Cp1251::decode(p[0]));
    QList<LinkRow> rows;
    for (const QByteArray& line : p[1].split('\n')) {
        const QString text = Cp1251::decode(line);
        LinkRow row;
        if (!LinkRow::parse(text, &row))
            continue;
        FUZZ_CHECK(row.article >= -32768 && row.article <= 32767);
        FUZZ_CHECK(row.start >= -32768 && row.start <= 32767);
        FUZZ_CHECK(row.end >= -32768 && row.end <= 32767);
        FUZZ_CHECK(text.endsWith(row.target));
        FUZZ_CHECK(text.left(text.size() - row.target.size()).count(u',') == 4);
        rows << row;
    }
    const LinkTables t = LinkTables::build(rows, markup, QStringLiteral("/media\\"));
    FUZZ_CHECK(t.spans.size() == rows.size());
    const qsizetype markers = markup.headerPositions.size() + markup.bulletPositions.size();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        FUZZ_CHECK(t.spans[i].length == rows[i].end - rows[i].start);
        const qint64 shift = qint64(rows[i].start) - t.spans[i].start;
        FUZZ_CHECK(shift >= 0 && shift <= markers * ArticleMarkup::markerLength);
        FUZZ_CHECK(shift % ArticleMarkup::markerLength == 0);
    }
    FUZZ_CHECK(t.articleLinks.size() + t.mediaLinks.size() == rows.size());
    return 0;
}
