#include "tools/PrintLayout.h"

#include <QRegularExpression>

namespace {
bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

QString PrintLayout::wrap(const QString& text, const Advance& advance, qreal limit)
{
    const QString breakText = QStringLiteral("\r\n");
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype lineStart = 0;  // in out
    qsizetype lastSpace = -1; // in out, on the current line
    qreal x = 0;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            out += c;
            lineStart = out.size();
            lastSpace = -1;
            x = 0;
            continue;
        }
        out += c;
        x += advance(c);
        if (c == QLatin1Char(' '))
            lastSpace = out.size() - 1;
        // The break goes after the last space, or before the character that
        // overflowed when the line has none (then also when the words left
        // after a space are still too wide).
        while (x > limit && out.size() - lineStart >= 2) {
            const qsizetype at = lastSpace >= lineStart ? lastSpace + 1 : out.size() - 1;
            out.insert(at, breakText);
            lineStart = at + breakText.size();
            lastSpace = -1;
            x = 0;
            for (qsizetype i = lineStart; i < out.size(); ++i)
                x += advance(out[i]);
        }
    }
    return out;
}

QStringList PrintLayout::lines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

QList<QStringList> PrintLayout::pages(const QString& text, int linesPerPage)
{
    QList<QStringList> result;
    if (text.isEmpty())
        return result;
    const QStringList all = lines(text);
    const int perPage = qMax(linesPerPage, 1);
    for (qsizetype i = 0; i < all.size(); i += perPage)
        result << all.mid(i, perPage);
    return result;
}
