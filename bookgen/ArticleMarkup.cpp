/*
 * Turns an article's marked-up source into its stored text and link rows in one left-to-right
 * pass; line ends are normalised first, so each row's offsets count the CR LF pairs of the final
 * text.
 */
#include "bookgen/ArticleMarkup.h"

namespace {

// CR LF pairs are collapsed to LF before every LF is widened, so "a\r\nb" stays "a\r\nb" rather
// than becoming "a\r\r\nb"; a lone CR is kept as it is.
QString withCrLf(const QString& source)
{
    QString s = source;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace('\n', QLatin1String("\r\n"));
    return s;
}

} // namespace

namespace ArticleMarkup {

ParsedArticle parse(const QString& source, int article)
{
    const QString s = withCrLf(source);
    ParsedArticle out;
    out.text.reserve(s.size());
    qsizetype pos = 0;
    while (pos < s.size()) {
        const qsizetype open = s.indexOf(QLatin1String("[["), pos);
        const qsizetype close = open < 0 ? -1 : s.indexOf(QLatin1String("]]"), open + 2);
        const qsizetype bar = close < 0 ? -1 : s.indexOf('|', open + 2);
        // A mark needs a kind character after the bar: "[[a|]]" has close - bar = 1 and is copied
        // as plain text, while "[[a|B]]" passes with kind 'B' and an empty target. A rejected "[["
        // is copied and the scan resumes just past it.
        if (open < 0 || close < 0 || bar < 0 || bar > close || close - bar < 2) {
            out.text += QStringView(s).mid(pos, open < 0 ? -1 : open + 2 - pos);
            pos = open < 0 ? s.size() : open + 2;
            continue;
        }
        out.text += QStringView(s).mid(pos, open - pos);
        LinkRow row;
        row.article = article;
        row.kind = s.at(bar + 1);
        row.start = int(out.text.size());
        out.text += QStringView(s).mid(open + 2, bar - open - 2);
        row.end = int(out.text.size());
        const qsizetype targetFrom = s.at(bar + 2) == ':' ? bar + 3 : bar + 2;
        row.target = s.mid(targetFrom, close - targetFrom);
        out.links.append(row);
        pos = close + 2;
    }
    return out;
}

} // namespace ArticleMarkup
