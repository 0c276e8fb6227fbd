#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

// Book offsets over a QTextDocument. In the book a line break is CR LF (two
// characters) or a lone CR or LF (one); in the document each of them is one
// block separator. The kind of every break is kept in its block's user state,
// so text() gives back exactly what was put in.
//   map.setText("ab\r\ncd"); map.toDocument(4) == 3; map.toBook(3) == 4
// The text and the block starts in book offsets are cached: replace() patches
// them, other changes drop them from the first changed block on, and
// formatting inside a FormatScope leaves them alone.
class BookOffsetMap : public QObject {
public:
    explicit BookOffsetMap(QTextDocument* doc, QObject* parent = nullptr);

    // Replaces the content and every format of the document; the text and its
    // line separators take the one character format given.
    void setText(const QString& text, const QTextCharFormat& format = QTextCharFormat());
    // The plain text in book form, cached until the content changes.
    const QString& text() const;
    int length() const;

    // An offset between the CR and the LF of a break maps to the separator
    // (Down) or past it (Up); offsets out of range are clamped.
    enum class Round { Down, Up };
    int toDocument(qint64 offset, Round round = Round::Down) const;
    int toBook(int position) const;

    // Replaces the cursor's selection by book text, keeping its breaks as
    // given; the cursor ends after the new text.
    void replace(QTextCursor* cursor, const QString& text);

    // Open while only formats change (colours, fonts, lists).
    class FormatScope {
    public:
        explicit FormatScope(BookOffsetMap& map) : m_map(map) { ++m_map.m_quietDepth; }
        ~FormatScope() { --m_map.m_quietDepth; }
        FormatScope(const FormatScope&) = delete;
        FormatScope& operator=(const FormatScope&) = delete;

    private:
        BookOffsetMap& m_map;
    };

private:
    // Changes the map accounts for itself.
    struct Quiet {
        explicit Quiet(BookOffsetMap* map) : m(map) { ++m->m_quietDepth; }
        ~Quiet() { --m->m_quietDepth; }
        BookOffsetMap* m;
    };

    void contentsChanged(int position);
    void invalidateFrom(int position);
    void extendUntil(int blockNumber, qint64 offset) const;

    QTextDocument* m_doc;
    int m_quietDepth = 0;
    // m_starts[n] is the book offset of block n, valid for n < m_valid.
    mutable QList<qint64> m_starts;
    mutable int m_valid = 0;
    mutable QString m_text;
    mutable bool m_textValid = false;
};
