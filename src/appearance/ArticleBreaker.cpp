#include "appearance/ArticleBreaker.h"

#include "appearance/Hyphenation.h"

namespace {

constexpr qsizetype kShortestSplitWord = 4;
constexpr QStringView kHyphen = u"-";

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

QStringView firstLine(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isLineEnd(s[i]))
            return s.left(i);
    }
    return s;
}

} // namespace

ArticleBreaker::ArticleBreaker(double limit, const Measure& measure)
    : m_limit(limit), m_measure(measure), m_widths(0x10000, -1.0)
{
}

ArticleBreaker::Result ArticleBreaker::rebreak(const QString& text, double limit,
                                               const Measure& measure)
{
    ArticleBreaker b(limit, measure);
    b.m_out.reserve(text.size() + text.size() / 8);
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype blank = all.indexOf(u' ', pos);
        qsizetype end = blank < 0 ? all.size() : blank;
        QChar separator = u' ';
        const qsizetype dash = all.sliced(pos, end - pos).indexOf(u'-');
        if (dash >= 0) {
            end = pos + dash;
            separator = u'-';
        }
        b.placeWord(all.sliced(pos, end - pos), separator);
        b.placeSeparator(separator, end == all.size());
        pos = end + 1;
    }
    return {b.m_out, b.m_map};
}

// A piece that may end a line is measured with the "-" that would end it
// then: the hyphen of a split, or the word's own "-" separator. A blank
// at a line's end takes no room.
void ArticleBreaker::placeWord(QStringView word, QChar separator)
{
    const QStringView ownDash = separator == u'-' ? kHyphen : QStringView();
    int lengths[Hyphenation::maxParts];
    const int n = word.size() < kShortestSplitWord ? 1 : Hyphenation::partLengths(word, lengths);
    if (n < 2) {
        placeTail(word, ownDash);
        return;
    }
    qsizetype at = 0;
    for (int j = 0; j < n; ++j) {
        const bool last = j == n - 1;
        placePart(word.sliced(at, lengths[j]), j > 0, last ? ownDash : kHyphen);
        at += lengths[j];
    }
}

void ArticleBreaker::placePart(QStringView part, bool continuesWord, QStringView lineEnd)
{
    if (!fits(part, lineEnd))
        breakLine(continuesWord);
    append(part);
}

void ArticleBreaker::placeTail(QStringView tail, QStringView lineEnd)
{
    if (!tail.isEmpty() && !fits(tail, lineEnd))
        breakLine(lineNeedsHyphen());
    append(tail);
}

void ArticleBreaker::placeSeparator(QChar separator, bool inserted)
{
    if (inserted)
        m_map.add(inputPosition(), 1);
    append(QStringView(&separator, 1));
}

// An empty line gains nothing from a break: what is wider than the limit
// overflows its own line. A line's width is the sum of its characters'.
bool ArticleBreaker::fits(QStringView piece, QStringView lineEnd) const
{
    if (m_lineLength == 0)
        return true;
    const QStringView first = firstLine(piece);
    double width = m_lineWidth + widthOf(first);
    if (first.size() == piece.size())
        width += widthOf(lineEnd);
    return width <= m_limit;
}

double ArticleBreaker::widthOf(QStringView piece) const
{
    double w = 0;
    for (QChar c : piece)
        w += widthOf(c);
    return w;
}

// Each character is measured once, in the one measuring font.
double ArticleBreaker::widthOf(QChar c) const
{
    double& w = m_widths[c.unicode()];
    if (w < 0)
        w = m_measure(QString(c));
    return w;
}

// A line ending in a word's own "-" already shows that the word goes on.
bool ArticleBreaker::lineNeedsHyphen() const
{
    return m_lineLength == 0 || (m_lineLast != u' ' && m_lineLast != u'-');
}

void ArticleBreaker::breakLine(bool hyphen)
{
    const QStringView inserted = hyphen ? QStringView(u"-\r\n") : QStringView(u"\r\n");
    m_map.add(inputPosition(), int(inserted.size()));
    m_out += inserted;
    m_lineLength = 0;
    m_lineWidth = 0;
}

void ArticleBreaker::append(QStringView piece)
{
    m_out += piece;
    qsizetype lastEnd = -1;
    for (qsizetype i = piece.size() - 1; i >= 0 && lastEnd < 0; --i) {
        if (isLineEnd(piece[i]))
            lastEnd = i;
    }
    const QStringView rest = piece.sliced(lastEnd + 1);
    if (lastEnd >= 0) {
        m_lineLength = 0;
        m_lineWidth = 0;
    }
    m_lineLength += rest.size();
    m_lineWidth += widthOf(rest);
    if (!rest.isEmpty())
        m_lineLast = rest.back();
}
