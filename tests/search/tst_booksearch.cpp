/*
 * Checks that the book's byte-level search, which scans the CP1251 bytes of stored articles,
 * reaches the same verdicts and offsets as the view's TextFinder on the displayed text that
 * ArticleMarkup leaves once markers are removed. The checks go bottom up: byte classes against
 * find for every pair of characters, then ByteMatcher for single bytes and for the "<" positions
 * it reports, then DisplayedBytes against the markup. After that, BookSearch is run whole on
 * fixture books with hand-written and random articles, and scan's stepping is checked last. The
 * random cases use fixed mt19937 seeds, so a failure repeats, and each failure message names the
 * text that broke.
 */
#include "FixtureBook.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "formats/Cp1251.h"
#include "search/BookSearch.h"
#include "search/ByteClasses.h"
#include "search/ByteMatcher.h"
#include "search/DisplayedBytes.h"

#include <QtTest>

#include <random>

namespace {

// Every expectation is taken from the displayed text, so the markup rules are never copied into
// this file.
QString shown(const QString& stored)
{
    return ArticleMarkup::apply(stored).text;
}

// Pieces that make marker removals, near-markers, line ends, both cases,
// word and non-word characters meet in every way.
QString randomArticle(std::mt19937& rng, int pieces)
{
    // The half markers such as "<HEAD" and "ER>" can join into whole markers or fall next to real
    // ones. The repeated "\r\n" and " " entries make line ends and spaces more frequent than the
    // other pieces.
    static const QStringList parts = {
        "<HEADER>", "<BULLET>", "<header>", "<Bullet>", "<HEAD", "ER>", "<BUL", "LET>",
        "\r\n",     "\r\n",     "\r",       "\n",       "a",     "A",   "ab",   "я",
        "Я",        "ёЁ",       " ",        " ",        "_",     "1",   "?",    "*",
        "#",        "<",        "Рыба",     "рыбА",     "ka",    "Ka"};
    QString t;
    for (int i = 0; i < pieces; ++i)
        t += parts[rng() % parts.size()];
    return t;
}

} // namespace

class TestBookSearch : public QObject {
    Q_OBJECT
private slots:
    void byteClassesAgreeWithFind_data();
    void byteClassesAgreeWithFind();
    void matcherTakesEveryByteOfAClass_data();
    void matcherTakesEveryByteOfAClass();
    void matcherSeesEveryWatchedByte();
    void displayedBytesAgreeWithMarkup();
    void markersAroundMatch_data();
    void markersAroundMatch();
    void agreesWithFindOnRandomBooks();
    void literalCharacters_data();
    void literalCharacters();
    void scanStopsAtFirstMatchAndAtDeadline();
};

void TestBookSearch::byteClassesAgreeWithFind_data()
{
    QTest::addColumn<int>("options");
    QTest::newRow("any case") << 0;
    QTest::newRow("match case") << int(TextFinder::MatchCase);
}

// Two bytes fall in one class exactly when the view's find takes their
// characters for the same.
void TestBookSearch::byteClassesAgreeWithFind()
{
    QFETCH(int, options);
    const ByteClasses& classes = ByteClasses::forOptions(options);
    // The loop compares all 65536 ordered byte pairs, so any class that is too wide or too narrow
    // fails on the first pair it gets wrong.
    for (int a = 0; a < 256; ++a) {
        const QString ca(Cp1251::toChar(uchar(a)));
        for (int b = 0; b < 256; ++b) {
            const QString cb(Cp1251::toChar(uchar(b)));
            // The two characters are taken as the same when one is found at offset 0 of the other,
            // under the row's case option.
            const bool same = TextFinder::find(ca, cb, 0, -1, options) == 0;
            if (same != (classes.key(uchar(a)) == classes.key(uchar(b))))
                QFAIL(qPrintable(QString("bytes %1 and %2").arg(a).arg(b)));
        }
        // keyOf on the decoded character must give the byte's own key, so a search text given as
        // characters picks the classes that the hay bytes fall into.
        QCOMPARE(classes.keyOf(ca[0]), int(classes.key(uchar(a))));
    }
    QCOMPARE(classes.keyOf(QChar(0x65E5)), -1); // no byte stands for it
}

void TestBookSearch::matcherTakesEveryByteOfAClass_data()
{
    byteClassesAgreeWithFind_data();
}

// Each byte of a class is found where the vector scan looks at it: past its
// first block of sixteen, before the last. A letter's two cases mostly
// differ in one bit; those that differ in more ("Ў" and "ў") take a test of
// their own.
void TestBookSearch::matcherTakesEveryByteOfAClass()
{
    QFETCH(int, options);
    const ByteClasses& classes = ByteClasses::forOptions(options);
    for (int a = 0; a < 256; ++a) {
        const QString what(Cp1251::toChar(uchar(a)));
        const ByteMatcher matcher(what, classes);
        for (int b = 0; b < 256; ++b) {
            QByteArray hay(64, '.');
            hay[37] = char(b);
            // The expected offset is 37, or -1, and it comes from find on the decoded hay rather
            // than from a byte comparison.
            const qsizetype expected = TextFinder::find(Cp1251::decode(hay), what, 0, -1, options);
            if (matcher.indexIn(hay) != expected)
                QFAIL(qPrintable(QString("text byte %1, hay byte %2").arg(a).arg(b)));
        }
    }
}

// The scan for the text also gives every "<" up to the end when the text is
// not found, wherever the anchors of the text fall and however long the hay.
void TestBookSearch::matcherSeesEveryWatchedByte()
{
    std::mt19937 rng(5);
    // Each of these characters encodes to a single CP1251 byte, so the QString offsets of "<"
    // computed below are also byte offsets in the hay.
    const QString letters = QStringLiteral("<abqzоеЖ");
    const ByteClasses& classes = ByteClasses::forOptions(0);
    QList<qsizetype> stops;
    for (int round = 0; round < 3000; ++round) {
        QString what;
        // The search text is drawn from index 1 onward, so it never holds "<" and cannot match
        // over a watched byte.
        for (int i = 1 + int(rng() % 20); i > 0; --i)
            what += letters[1 + rng() % (letters.size() - 1)];
        QString text;
        for (int i = int(rng() % 120); i > 0; --i)
            text += letters[rng() % letters.size()];
        const QByteArray hay = Cp1251::encode(text);
        const ByteMatcher matcher(what, classes);
        const qsizetype from = rng() % 3;
        stops.clear();
        // The call with a watched byte and a stop list must not change the result. If the text is
        // not found, every "<" from the start offset to the end has to be reported, in order and
        // only once.
        const qsizetype found = matcher.indexIn(hay, from, '<', &stops);
        QCOMPARE(found, matcher.indexIn(hay, from));
        if (found >= 0)
            continue;
        QList<qsizetype> expected;
        // With from between 0 and 2, the expected list leaves out any "<" that lies before the
        // start, just as the scan must.
        for (qsizetype i = text.indexOf('<', from); i >= 0; i = text.indexOf('<', i + 1))
            expected << i;
        if (stops != expected)
            QFAIL(qPrintable(QString("text \"%1\" in \"%2\" from %3").arg(what, text).arg(from)));
    }
}

void TestBookSearch::displayedBytesAgreeWithMarkup()
{
    std::mt19937 rng(7);
    DisplayedBytes displayed;
    for (int i = 0; i < 3000; ++i) {
        // Articles run from 1 to 14 pieces, so one case may hold only a marker fragment or a bare
        // line end.
        const QString stored = randomArticle(rng, 1 + int(rng() % 14));
        const QByteArray bytes = Cp1251::encode(stored);
        // The byte filter is checked through decoding, so it must give the displayed text byte for
        // byte, not just the same length.
        const QString mine = Cp1251::decode(displayed.of(bytes));
        if (mine != shown(stored))
            QFAIL(
                qPrintable("stored: " + QString(stored).replace("\r", "\\r").replace("\n", "\\n")));
    }
}

void TestBookSearch::markersAroundMatch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expected"); // offset in the displayed text

    const int word = TextFinder::WholeWord;
    // The expected offset counts in the displayed text. In "x ab<HEADER>cd" the marker is removed
    // from the middle of the line, which leaves "x abcd", and so "bc" starts at 3.
    QTest::newRow("header removed before") << "<HEADER>Title\r\nText"
                                           << "title" << 0 << 0;
    QTest::newRow("marker text gone") << "<HEADER>Title"
                                      << "<header>" << 0 << -1;
    QTest::newRow("tail of removed marker") << "<HEADER>Title"
                                            << "ER>T" << 0 << -1;
    QTest::newRow("joined across bullet") << "ab<BULLET>cd\r\n"
                                          << "abcd" << 0 << 0;
    QTest::newRow("joined across header") << "x ab<HEADER>cd"
                                          << "bc" << 0 << 3;
    QTest::newRow("joined across line and bullet") << "<HEADER>x\r\n<BULLET>y"
                                                   << "x\r\ny" << 0 << 0;
    QTest::newRow("lower-case marker removed") << "ab<bullet>cd"
                                               << "abcd" << 0 << 0;
    QTest::newRow("kept bullet before header") << "<BULLET>a\r\n<HEADER>B\r\n<BULLET>c"
                                               << "<bullet>a" << 0 << 0;
    QTest::newRow("kept marker then removed one") << "<BULLET>a\r\n<HEADER>B\r\n<BULLET>c"
                                                  << "LET>a\r\nB\r\nc" << 0 << 4;
    QTest::newRow("two removals in one match") << "q<BULLET>x\r\ny<BULLET>z"
                                               << "qx\r\nyz" << 0 << 0;
    QTest::newRow("empty bullet line keeps the next marker") << "q\r\n<BULLET>\r\n<BULLET>w"
                                                             << "q\r\n\r\n<bullet>w" << 0 << 0;
    QTest::newRow("whole word after marker") << "ab <BULLET>cd"
                                             << "cd" << word << 3;
    // The marker removal leaves "abcd", so "cd" has a letter before it and fails the whole-word
    // test.
    QTest::newRow("marker joins words") << "ab<HEADER>cd"
                                        << "cd" << word << -1;
    QTest::newRow("joined word whole") << "ab<HEADER>cd ef"
                                       << "abcd" << word << 0;
    QTest::newRow("match case across marker") << "Ры<BULLET>ба рыба"
                                              << "рыба" << int(TextFinder::MatchCase) << 5;
    QTest::newRow("any case across marker") << "Ры<BULLET>ба рыба"
                                            << "РЫБА" << 0 << 0;
    // Markers seen by the scan for the text: in the bytes before its first
    // block of sixteen, in its blocks, and (48 bytes before) as the first
    // byte after its last block; each tried with the bytes on its sides.
    const QString dots(40, '.');
    QTest::newRow("across a marker in the first bytes")
        << "a<BULLET>bcdefghijklmnopqrstuvwxyz" + dots << "abcdefghijklmnopqrst" << 0 << 0;
    QTest::newRow("across a marker amid a long line")
        << dots + "ab<BULLET>cd" + dots << "abcd" << 0 << 40;
    QTest::newRow("across a marker in the last bytes") << QString(48, '.') + "abcdefghij<BULLET>k"
                                                       << "abcdefghijk" << 0 << 48;
    QTest::newRow("one byte before the marker") << "xa<BULLET>bcd"
                                                << "abcd" << 0 << 1;
    QTest::newRow("one byte after the marker") << "abc<BULLET>dx"
                                               << "abcd" << 0 << 0;
    QTest::newRow("marker after the article's first byte") << "a<BULLET>bcd"
                                                           << "abcd" << 0 << 0;
    QTest::newRow("marker before the article's last byte") << "abc<BULLET>d"
                                                           << "abcd" << 0 << 0;
    // Article 3 starts with "cd". The match must not carry on from the end of article 2 into the
    // next article's bytes.
    QTest::newRow("marker ends the article, the next goes on") << "x ab<BULLET>"
                                                               << "abcd" << 0 << -1;
    QTest::newRow("match ends the article after a marker") << "x ab<BULLET>c"
                                                           << "abc" << 0 << 2;
    QTest::newRow("a lone \"<\" before the marker") << "a < b<BULLET>cd"
                                                    << "bcd" << 0 << 4;
    QTest::newRow("second bullet of a line kept") << "a<BULLET>b<BULLET>c"
                                                  << "bc" << 0 << -1;
    QTest::newRow("markers a text's length less one apart") << "q<BULLET>x\r\n<BULLET>z"
                                                            << "x\r\nz" << 0 << 1;
    QTest::newRow("cases two bits apart across marker") << "xґ<BULLET>Ґy"
                                                        << "Ґґ" << 0 << 1;
    QTest::newRow("ё and Ё across marker") << "ё<BULLET>Ё"
                                           << "Ёё" << 0 << 0;
}

// The offsets and verdicts are those of the view's find on the displayed
// text, whatever markers stand inside or next to the match.
void TestBookSearch::markersAroundMatch()
{
    QFETCH(QString, stored);
    QFETCH(QString, what);
    QFETCH(int, options);
    QFETCH(int, expected);
    QCOMPARE(TextFinder::find(shown(stored), what, 0, -1, options), expected);

    FixtureBook fixture;
    fixture.addArticle("1.", "Один", "nothing here");
    fixture.addArticle("2.", "Два", stored);
    // The row's text sits between an article with no match and one that starts with "cd". This way
    // a scan has to pass over article 1, and a match cannot borrow bytes from article 3.
    fixture.addArticle("3.", "Три", "cd, the next article");
    fixture.write();
    BookStore book;
    QVERIFY(book.open(fixture.folder()));
    BookSearch search(book);
    search.setPattern(what, options);
    QCOMPARE(search.findInArticle(2), qsizetype(expected));
    QCOMPARE(search.hasMatch(2), expected >= 0);
    // value(0, -1) turns an empty list of offsets into -1, so a single comparison covers both the
    // found and the not-found rows.
    QCOMPARE(search.matchesInArticle(2).offsets.value(0, -1), qsizetype(expected));
    // The found field of scan holds the article number of the first hit in the range, or 0 when
    // there is none.
    QCOMPARE(search.scan(1, 2).found, expected >= 0 ? 2 : 0);
}

void TestBookSearch::agreesWithFindOnRandomBooks()
{
    std::mt19937 rng(11);
    FixtureBook fixture;
    QStringList texts;
    for (int i = 1; i <= 80; ++i) {
        texts << randomArticle(rng, int(rng() % 40));
        fixture.addArticle(QString::number(i) + '.', "T", texts.last());
    }
    fixture.write();
    BookStore book;
    QVERIFY(book.open(fixture.folder()));
    BookSearch search(book);

    for (int round = 0; round < 400; ++round) {
        // A piece of some article's displayed text, its case partly changed.
        const QString source = shown(texts[rng() % texts.size()]);
        if (source.isEmpty())
            continue;
        // The piece is cut from the displayed text, so at least one article is sure to hold it
        // before the case change. It can be shorter than asked for near the end of the text.
        const qsizetype at = rng() % source.size();
        QString what = source.mid(at, 1 + rng() % 20);
        for (QChar& c : what) {
            if (rng() % 3 == 0)
                c = c.isUpper() ? c.toLower() : c.toUpper();
        }
        // Only the even values 0, 2, 4 and 6 are drawn, and each one is a flag combination that is
        // passed unchanged to both searches.
        const int options = int(rng() % 4) * 2;
        search.setPattern(what, options);
        int firstExpected = 0;
        for (int n = 1; n <= texts.size(); ++n) {
            const qsizetype expected = TextFinder::find(shown(texts[n - 1]), what, 0, -1, options);
            if (search.hasMatch(n) != (expected >= 0))
                QFAIL(qPrintable(
                    QString("article %1, text \"%2\", options %3").arg(n).arg(what).arg(options)));
            // The loop runs in article order, so firstExpected ends up as the lowest article
            // number with a match, or stays 0 when no article has one.
            if (expected >= 0 && !firstExpected)
                firstExpected = n;
            // "Найти все": every match, each find going on from the last one's end.
            QList<qsizetype> all;
            const QString text = shown(texts[n - 1]);
            // Each find starts again at the end of the last match, so matches never overlap. For
            // example, "aa" in "aaa" gives only offset 0.
            for (qsizetype p = expected; p >= 0;
                 p = TextFinder::find(text, what, p + what.size(), -1, options))
                all << p;
            if (search.matchesInArticle(n).offsets != all)
                QFAIL(qPrintable(QString("all matches: article %1, text \"%2\", options %3")
                                     .arg(n)
                                     .arg(what)
                                     .arg(options)));
        }
        QCOMPARE(search.scan(1, int(texts.size())).found, firstExpected);
    }
}

void TestBookSearch::literalCharacters_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    // ?, * and # are literal as in the finder's table; here what the byte
    // matcher could take for patterns of its own.
    QTest::newRow("[]") << "[abc]" << 20;
    QTest::newRow("[!]") << "[!a]" << 26;
    QTest::newRow("no wildcard meaning") << "a?" << 8;
    // If "#" stood for any digit, "12" at the end would match. A literal "1#" does not occur in
    // the article, so the result is -1.
    QTest::newRow("digit is not #") << "1#" << -1;
}

void TestBookSearch::literalCharacters()
{
    QFETCH(QString, what);
    QFETCH(int, expected);
    FixtureBook fixture;
    fixture.addArticle("1.", "Один", "abc a1c a?c a*c a#c [abc] [!a] 12");
    fixture.write();
    BookStore book;
    QVERIFY(book.open(fixture.folder()));
    BookSearch search(book);
    search.setPattern(what, 0);
    QCOMPARE(search.findInArticle(1), qsizetype(expected));
    QCOMPARE(search.hasMatch(1), expected >= 0);
}

void TestBookSearch::scanStopsAtFirstMatchAndAtDeadline()
{
    FixtureBook fixture;
    // Only articles 4 and 6 hold "рыба", and the all-capital pattern searched without case finds
    // it, which tells a first hit apart from a later one.
    for (int i = 1; i <= 6; ++i)
        fixture.addArticle(QString::number(i) + '.', "T", i == 4 || i == 6 ? "есть рыба" : "нет");
    fixture.write();
    BookStore book;
    QVERIFY(book.open(fixture.folder()));
    BookSearch search(book);
    search.setPattern("РЫБА", 0);

    // The next field is one past the article that matched, so a caller can resume from there, and
    // scan(5, 6) then finds article 6.
    const BookSearch::Step all = search.scan(1, 6);
    QCOMPARE(all.found, 4);
    QCOMPARE(all.next, 5);
    QCOMPARE(search.scan(5, 6).found, 6);
    QCOMPARE(search.scan(1, 3).found, 0);
    // When no article in the range matches, next is one past the end of the range.
    QCOMPARE(search.scan(1, 3).next, 4);

    // A passed deadline still searches one article.
    const BookSearch::Step one = search.scan(2, 6, QDeadlineTimer(0));
    QCOMPARE(one.found, 0);
    QCOMPARE(one.next, 3);

    // An empty pattern matches nothing, and the scan runs to the end of the range, leaving next at
    // 7.
    search.setPattern(QString(), 0);
    QCOMPARE(search.scan(1, 6).found, 0);
    QCOMPARE(search.scan(1, 6).next, 7);
}

QTEST_GUILESS_MAIN(TestBookSearch)
#include "tst_booksearch.moc"
