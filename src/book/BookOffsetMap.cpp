#include "book/BookOffsetMap.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Block user states: the break that ends the block. A block the program did
// not mark (-1) ends with CR LF, the book's own line end.
enum Break { CrLf = -1, Cr = 1, Lf = 2, Paragraph = 3 };

int breakOf(const QTextBlock& b)
{
    const int s = b.userState();
    return s == Cr || s == Lf || s == Paragraph ? s : CrLf;
}

int breakLength(int kind)
{
    return kind == CrLf ? 2 : 1;
}

QStringView breakText(int kind)
{
    switch (kind) {
    case Cr:
        return u"\r";
    case Lf:
        return u"\n";
    case Paragraph:
        return u"\u2029";
    default:
        return u"\r\n";
    }
}

// One line of book text and the break after it (none for the last line).
struct Line {
    QStringView text;
    int brk = 0;
    bool hasBreak = false;
};

QList<Line> splitLines(QStringView text)
{
    QList<Line> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int kind = 0;
        qsizetype next = i + 1;
        if (c == u'\r' && next < text.size() && text[next] == u'\n') {
            kind = CrLf;
            ++next;
        } else if (c == u'\r') {
            kind = Cr;
        } else if (c == u'\n') {
            kind = Lf;
        } else if (c == QChar::ParagraphSeparator) {
            kind = Paragraph;
        } else {
            continue;
        }
        lines.append({text.mid(from, i - from), kind, true});
        from = next;
        i = next - 1;
    }
    lines.append({text.mid(from), 0, false});
    return lines;
}

// The document's frame markers would start blocks of their own.
bool isFrameMark(QChar c)
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

QString withoutFrameMarks(QStringView line)
{
    QString s = line.toString();
    for (QChar& c : s) {
        if (isFrameMark(c))
            c = QChar::ReplacementCharacter;
    }
    return s;
}

} // namespace

BookOffsetMap::BookOffsetMap(QTextDocument* doc, QObject* parent) : QObject(parent), m_doc(doc)
{
    connect(doc, &QTextDocument::contentsChange, this,
            [this](int position, int, int) { contentsChanged(position); });
}

void BookOffsetMap::setText(const QString& text, const QTextCharFormat& format)
{
    const QList<Line> lines = splitLines(text);
    // The book text keeps its breaks; the document gets one separator for
    // each, and no frame marker.
    m_text = text;
    QString flat(text.size(), Qt::Uninitialized);
    QChar* out = flat.data();
    m_starts.resize(0);
    m_starts.reserve(lines.size());
    qsizetype start = 0;
    for (const Line& l : lines) {
        m_starts.append(start);
        for (qsizetype i = 0; i < l.text.size(); ++i) {
            const bool mark = isFrameMark(l.text[i]);
            if (mark)
                m_text[start + i] = QChar::ReplacementCharacter;
            *out++ = mark ? QChar::ReplacementCharacter : l.text[i];
        }
        start += l.text.size();
        if (l.hasBreak) {
            *out++ = u'\n';
            start += breakLength(l.brk);
        }
    }
    flat.truncate(out - flat.constData());
    {
        const Quiet quiet(this);
        // In one format as it goes in: formatting the whole text afterwards
        // costs a pass over every piece of it.
        m_doc->setPlainText(QString());
        QTextCursor(m_doc).insertText(flat, format);
        QTextBlock b = m_doc->firstBlock();
        for (const Line& l : lines) {
            if (!b.isValid())
                break;
            if (l.hasBreak && l.brk != CrLf)
                b.setUserState(l.brk);
            b = b.next();
        }
    }
    m_valid = int(m_starts.size());
    m_textValid = m_valid == m_doc->blockCount();
    if (!m_textValid)
        invalidateFrom(0);
}

const QString& BookOffsetMap::text() const
{
    if (m_textValid)
        return m_text;
    m_text.clear();
    m_text.reserve(m_doc->characterCount() + m_doc->blockCount());
    m_starts.resize(0);
    for (QTextBlock b = m_doc->firstBlock(); b.isValid(); b = b.next()) {
        m_starts.append(m_text.size());
        m_text += b.text();
        if (b.next().isValid())
            m_text += breakText(breakOf(b));
    }
    m_valid = int(m_starts.size());
    m_textValid = true;
    return m_text;
}

// From the blocks' starts: a font change asks for the length of a long
// article, whose text need not be built for it.
int BookOffsetMap::length() const
{
    if (m_textValid)
        return int(m_text.size());
    const int last = m_doc->blockCount() - 1;
    extendUntil(last, -1);
    return int(m_starts[last] + m_doc->lastBlock().length() - 1);
}

void BookOffsetMap::extendUntil(int blockNumber, qint64 offset) const
{
    if (m_valid == 0) {
        m_starts.resize(0);
        m_starts.append(0);
        m_valid = 1;
    }
    m_starts.resize(m_valid);
    QTextBlock b = m_doc->findBlockByNumber(m_valid - 1);
    while (m_valid <= blockNumber || m_starts.last() <= offset) {
        const QTextBlock next = b.next();
        if (!next.isValid())
            return;
        m_starts.append(m_starts.last() + b.length() - 1 + breakLength(breakOf(b)));
        ++m_valid;
        b = next;
    }
}

int BookOffsetMap::toDocument(qint64 offset, Round round) const
{
    offset = std::max<qint64>(offset, 0);
    extendUntil(0, offset);
    const auto end = m_starts.cbegin() + m_valid;
    const int n = int(std::upper_bound(m_starts.cbegin(), end, offset) - m_starts.cbegin()) - 1;
    const QTextBlock b = m_doc->findBlockByNumber(n);
    const qint64 column = offset - m_starts[n];
    const int textLength = b.length() - 1;
    if (column <= textLength)
        return b.position() + int(column);
    if (round == Round::Up && b.next().isValid())
        return b.position() + textLength + 1;
    return b.position() + textLength;
}

int BookOffsetMap::toBook(int position) const
{
    position = std::clamp(position, 0, std::max(m_doc->characterCount() - 1, 0));
    const QTextBlock b = m_doc->findBlock(position);
    const int n = b.blockNumber();
    extendUntil(n, -1);
    return int(m_starts[n] + (position - b.position()));
}

void BookOffsetMap::replace(QTextCursor* cursor, const QString& text)
{
    QTextCursor& c = *cursor;
    const int from = c.selectionStart();
    const int firstBlock = m_doc->findBlock(from).blockNumber();
    const QTextBlock last = m_doc->findBlock(c.selectionEnd());
    const int lastBlock = last.blockNumber();
    const int tail = breakOf(last);
    // With the whole text cached, patch it and the block starts instead of
    // reading the document again at the next call.
    const bool patch = m_textValid;
    const qint64 bookFrom = patch ? toBook(from) : 0;
    const qint64 bookTo = patch ? toBook(c.selectionEnd()) : 0;
    QString stored;
    QList<qint64> newStarts;
    {
        const Quiet quiet(this);
        c.beginEditBlock();
        c.removeSelectedText();
        // The joined block now ends with the break of the range's last block.
        c.block().setUserState(tail);
        for (const Line& l : splitLines(text)) {
            const QString line = withoutFrameMarks(l.text);
            if (!line.isEmpty())
                c.insertText(line);
            stored += line;
            if (l.hasBreak) {
                c.insertBlock();
                c.block().previous().setUserState(l.brk);
                c.block().setUserState(tail);
                stored += breakText(l.brk);
                newStarts.append(bookFrom + stored.size());
            }
        }
        c.endEditBlock();
    }
    if (!patch) {
        invalidateFrom(from);
        return;
    }
    m_text.replace(bookFrom, bookTo - bookFrom, stored);
    const qint64 delta = stored.size() - (bookTo - bookFrom);
    m_starts.remove(firstBlock + 1, lastBlock - firstBlock);
    for (qsizetype k = firstBlock + 1; k < m_starts.size(); ++k)
        m_starts[k] += delta;
    m_starts.insert(firstBlock + 1, newStarts.size(), 0);
    std::copy(newStarts.cbegin(), newStarts.cend(), m_starts.begin() + firstBlock + 1);
    m_valid = int(m_starts.size());
    if (m_valid != m_doc->blockCount())
        invalidateFrom(0);
}

void BookOffsetMap::contentsChanged(int position)
{
    if (m_quietDepth == 0)
        invalidateFrom(position);
}

void BookOffsetMap::invalidateFrom(int position)
{
    m_textValid = false;
    if (position <= 0) {
        m_valid = 0;
        return;
    }
    const QTextBlock b = m_doc->findBlock(position);
    // A block's own start does not depend on its own content.
    const int keep = b.isValid() ? b.blockNumber() + 1 : m_doc->blockCount();
    m_valid = std::min(m_valid, keep);
}
