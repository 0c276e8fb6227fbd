#include "appearance/ArticleBreaker.h"

#include "appearance/Hyphenation.h"

namespace {

constexpr qsizetype kShortestSplitWord = 4;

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

ArticleBreaker::Result ArticleBreaker::rebreak(const QString& text, double limit,
                                               const Measure& measure)
{
    ArticleBreaker b(limit, measure);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype blank = text.indexOf(u' ', pos);
        qsizetype end = blank < 0 ? text.size() : blank;
        QChar separator = u' ';
        const qsizetype dash = QStringView(text).mid(pos, end - pos).indexOf(u'-');
        if (dash >= 0) {
            end = pos + dash;
            separator = u'-';
        }
        b.placeWord(text.mid(pos, end - pos), separator);
        b.placeSeparator(separator, end == text.size());
        pos = end + 1;
    }
    return {b.m_out, b.m_map};
}

// A piece that may end a line is measured with the "-" that would end it
// then: the hyphen of a split, or the word's own "-" separator. A blank
// at a line's end takes no room.
void ArticleBreaker::placeWord(const QString& word, QChar separator)
{
    const QString ownDash = separator == u'-' ? QStringLiteral("-") : QString();
    const QStringList parts = word.size() < kShortestSplitWord ? QStringList{word} : partsOf(word);
    if (parts.size() < 2) {
        placeTail(word, ownDash);
        return;
    }
    for (qsizetype j = 0; j < parts.size(); ++j) {
        const bool last = j == parts.size() - 1;
        placePart(parts[j], j > 0, last ? ownDash : QStringLiteral("-"));
    }
}

// Words repeat through an article: each is split once.
QStringList ArticleBreaker::partsOf(const QString& word)
{
    const auto known = m_parts.constFind(word);
    if (known != m_parts.constEnd())
        return *known;
    return *m_parts.insert(word, Hyphenation::HyphenateWord(word));
}

void ArticleBreaker::placePart(const QString& part, bool continuesWord, const QString& lineEnd)
{
    if (!fits(part, lineEnd))
        breakLine(continuesWord);
    append(part);
}

void ArticleBreaker::placeTail(const QString& tail, const QString& lineEnd)
{
    if (!tail.isEmpty() && !fits(tail, lineEnd))
        breakLine(lineNeedsHyphen());
    append(tail);
}

void ArticleBreaker::placeSeparator(QChar separator, bool inserted)
{
    if (inserted)
        m_map.add(inputPosition(), 1);
    append(QString(separator));
}

// An empty line gains nothing from a break: what is wider than the limit
// overflows its own line. The line is measured piece by piece: a line's
// width is the sum of its pieces' widths, each piece measured once.
bool ArticleBreaker::fits(const QString& piece, const QString& lineEnd) const
{
    if (m_line.isEmpty())
        return true;
    const QStringView first = firstLine(piece);
    double width = m_lineWidth + widthOf(first);
    if (first.size() == piece.size())
        width += widthOf(lineEnd);
    return width <= m_limit;
}

double ArticleBreaker::widthOf(QStringView piece) const
{
    if (piece.isEmpty())
        return 0;
    const QString s = piece.toString();
    const auto known = m_widths.constFind(s);
    if (known != m_widths.constEnd())
        return *known;
    const double w = m_measure(s);
    m_widths.insert(s, w);
    return w;
}

// A line ending in a word's own "-" already shows that the word goes on.
bool ArticleBreaker::lineNeedsHyphen() const
{
    return !m_line.endsWith(u' ') && !m_line.endsWith(u'-');
}

void ArticleBreaker::breakLine(bool hyphen)
{
    const QString inserted = hyphen ? QStringLiteral("-\r\n") : QStringLiteral("\r\n");
    m_map.add(inputPosition(), int(inserted.size()));
    m_out += inserted;
    m_line.clear();
    m_lineWidth = 0;
}

void ArticleBreaker::append(const QString& piece)
{
    m_out += piece;
    qsizetype lastEnd = -1;
    for (qsizetype i = piece.size() - 1; i >= 0 && lastEnd < 0; --i) {
        if (isLineEnd(piece[i]))
            lastEnd = i;
    }
    if (lastEnd < 0) {
        m_line += piece;
        m_lineWidth += widthOf(piece);
    } else {
        m_line = piece.mid(lastEnd + 1);
        m_lineWidth = widthOf(m_line);
    }
}
