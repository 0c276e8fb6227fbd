// An article's markup ("<HEADER>", "<BULLET>") and the rich text view's
// offset map over the displayed text.
// Property: the displayed text is the stored one without the markers at the
// positions listed; the view gives back the text exactly, and every book
// offset maps to the document and back.
#include "FuzzSupport.h"
#include "book/ArticleMarkup.h"
#include "book/BookOffsetMap.h"
#include "formats/Cp1251.h"

#include <QTextCursor>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::guiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::guiApplication();
    const QString stored = Cp1251::decode(QByteArrayView(data, qsizetype(size)));
    const ArticleMarkup m = ArticleMarkup::apply(stored);
    const qsizetype removed = m.headerPositions.size() + m.bulletPositions.size();
    FUZZ_CHECK(m.text.size() == stored.size() - removed * ArticleMarkup::markerLength);
    // Header places are taken before the bullets go, bullet places after.
    const qsizetype beforeBullets =
        m.text.size() + m.bulletPositions.size() * ArticleMarkup::markerLength;
    for (const ArticleMarkup::Run& run : m.headerRuns)
        FUZZ_CHECK(run.start >= 0 && run.length >= 0 && run.start + run.length <= beforeBullets);
    for (const ArticleMarkup::Run& run : m.bulletRuns)
        FUZZ_CHECK(run.start >= 0 && run.length >= 0 && run.start + run.length <= m.text.size());

    QTextDocument doc;
    BookOffsetMap map(&doc);
    map.setText(m.text);
    FUZZ_CHECK(map.text() == m.text);
    int last = 0;
    for (int offset = 0; offset <= map.length(); ++offset) {
        const int position = map.toDocument(offset);
        FUZZ_CHECK(position >= last && position <= doc.characterCount());
        last = position;
        const bool insideBreak = offset > 0 && m.text[offset - 1] == u'\r' &&
                                 offset < m.text.size() && m.text[offset] == u'\n';
        if (!insideBreak)
            FUZZ_CHECK(map.toBook(position) == offset);
    }
    // An edit in the middle keeps the text in step with a plain string.
    if (m.text.size() > 2) {
        QTextCursor c(&doc);
        c.setPosition(map.toDocument(1));
        c.setPosition(map.toDocument(m.text.size() - 1), QTextCursor::KeepAnchor);
        const int from = map.toBook(c.selectionStart());
        const int to = map.toBook(c.selectionEnd());
        QString expected = m.text;
        expected.replace(from, to - from, QStringLiteral("x\r\ny"));
        map.replace(&c, QStringLiteral("x\r\ny"));
        FUZZ_CHECK(map.text() == expected);
    }
    return 0;
}
