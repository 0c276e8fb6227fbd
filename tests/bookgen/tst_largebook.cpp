/*
 * Checks LargeBook, which generates a book from an article count, a target text size and a seed,
 * by reading the result back with BookStore and the raw resource files. The tests cover the
 * outline numbering and how text ranges chain through the text file. They also check where links
 * may lie, what they point at and the order of the link file, and that equal seeds give equal
 * files.
 */
#include "TestFiles.h"
#include "book/BookStore.h"
#include "bookgen/LargeBook.h"
#include "formats/BookPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

class TestLargeBook : public QObject {
    Q_OBJECT
private slots:
    void outlineNumbers();
    void bookIsConsistent_data();
    void bookIsConsistent();
    void sameSeedSameBook();
};

void TestLargeBook::outlineNumbers()
{
    // Numbers run depth first, and at 32000 they must still be unique and one to three levels
    // deep, each level ending in a dot.
    QCOMPARE(LargeBook::outlineNumbers(5), QStringList({"1.", "1.1.", "1.1.1.", "1.1.2.", "1.2."}));
    const QStringList many = LargeBook::outlineNumbers(32000);
    QCOMPARE(many.size(), 32000);
    QCOMPARE(QSet<QString>(many.begin(), many.end()).size(), 32000);
    for (const QString& n : many)
        QVERIFY(n.count('.') >= 1 && n.count('.') <= 3);
}

void TestLargeBook::bookIsConsistent_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<qint64>("textBytes");
    QTest::newRow("200 articles") << 200 << qint64(200 * 1500);
    // Articles far longer than a link offset can reach.
    QTest::newRow("3 long articles") << 3 << qint64(3 << 20);
}

void TestLargeBook::bookIsConsistent()
{
    QFETCH(int, articles);
    QFETCH(qint64, textBytes);
    QTemporaryDir dir;
    QString error;
    // The third field, 7, is the seed.
    QVERIFY2(LargeBook::write(dir.path(), {articles, textBytes, 7}, &error), qPrintable(error));
    BookStore book;
    QVERIFY(book.open(dir.path()));
    QCOMPARE(book.pairCount(), articles);
    QCOMPARE(book.articleCount(), articles);

    // Ranges follow one another through the whole text file.
    const QList<QByteArray> ranges = readFile(dir.filePath("RES/Resource02.Dat")).split('\n');
    // Ranges are 1-based and end-exclusive, so each start must equal the previous end, and the
    // last end minus one equals the text file size.
    qint64 expectedStart = 1;
    for (int n = 0; n < articles; ++n) {
        const QList<QByteArray> pair = ranges[n].trimmed().split(',');
        QCOMPARE(pair[0].toLongLong(), expectedStart);
        expectedStart = pair[1].toLongLong();
    }
    QCOMPARE(expectedStart - 1, QFileInfo(dir.filePath("RES/Resource01.Dat")).size());
    // The written size must land within a tenth of the request, e.g. less than 30000 bytes away
    // from 300000.
    QVERIFY(qAbs(expectedStart - 1 - textBytes) < textBytes / 10);

    QHash<QString, int> nodeOf;
    // Maps outline number to article index, so an 'A' target "#n." is checked by dropping its '#'.
    for (int n = 1; n <= articles; ++n)
        nodeOf.insert(book.outlineNumber(n), n);
    int linked = 0;
    for (int n = 1; n <= articles; ++n) {
        const QString text = book.articleText(n);
        QVERIFY(text.startsWith("<HEADER>"));
        QVERIFY(text.contains("<BULLET>") || text.size() < 3000);
        const QList<LinkRow>& rows = book.linkRows(n);
        linked += rows.isEmpty() ? 0 : 1;
        // Every seventh article must come out without links.
        if (n % 7 == 0)
            QVERIFY(rows.isEmpty());
        int previousEnd = 0;
        for (const LinkRow& r : rows) {
            QVERIFY(r.start >= previousEnd && r.start < r.end);
            // Links in the 3 MiB articles must still end within 32767.
            QVERIFY(r.end <= text.size() && r.end <= 32767);
            // A link spans a single word.
            QVERIFY(!text.mid(r.start, r.end - r.start).contains(' '));
            previousEnd = r.end;
            if (r.kind == 'A')
                QVERIFY2(nodeOf.contains(r.target.mid(1)), qPrintable(r.target));
            else
                QVERIFY(
                    QFileInfo(resolveNativePath(dir.filePath("media") + '\\' + r.target)).isFile());
        }
    }
    // Allows for the articles without links: for 200 articles, 200*5/7-1 = 141 must have some.
    QVERIFY(linked >= articles * 5 / 7 - 1);

    // The link file holds its rows in article order, so no row is lost to a reader.
    int previous = 0, rowCount = 0;
    for (const QByteArray& line : readFile(dir.filePath("RES/Resource04.Dat")).split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const int article = line.left(line.indexOf(',')).toInt();
        QVERIFY(article >= previous);
        previous = article;
        ++rowCount;
    }
    int stored = 0;
    for (int n = 1; n <= articles; ++n)
        stored += int(book.linkRows(n).size());
    // Every row in the file must reach BookStore.
    QCOMPARE(stored, rowCount);
}

void TestLargeBook::sameSeedSameBook()
{
    QTemporaryDir a, b, c;
    QVERIFY(LargeBook::write(a.path(), {50, 100000, 3}));
    QVERIFY(LargeBook::write(b.path(), {50, 100000, 3}));
    QVERIFY(LargeBook::write(c.path(), {50, 100000, 4}));
    // The same seed must give byte-identical text, contents and link files; seed 4 must change the
    // text.
    for (const char* file : {"RES/Resource01.Dat", "RES/Resource03.Dat", "RES/Resource04.Dat"})
        QCOMPARE(readFile(a.filePath(file)), readFile(b.filePath(file)));
    QVERIFY(readFile(a.filePath("RES/Resource01.Dat")) !=
            readFile(c.filePath("RES/Resource01.Dat")));
}

QTEST_MAIN(TestLargeBook)
#include "tst_largebook.moc"
