/*
 * Tests the subject index. SubjectIndex reads sections from Index.Txt and each section's letters
 * and rows from a .qvx list file in RES. IndexLetters turns a letter line into enabled tabs and
 * finds separator rows. IndexTarget splits a row's LINK value into an article number or a media
 * path of a known kind and maps article numbers to book nodes. A final case generates the bundled
 * sample book and checks that every row of its index resolves.
 */
#include "FixtureBook.h"
#include "book/BookStore.h"
#include "bookgen/SampleBook.h"
#include "formats/BookPaths.h"
#include "search/IndexLetters.h"
#include "search/IndexTarget.h"
#include "search/SubjectIndex.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// IndexTarget::parse puts this prefix in front of the file name from a '^' target exactly as
// given, backslash included, as the parseTarget rows show.
const QString kMedia = QStringLiteral("/m\\");

// The tabs enableTabs() turns on, as a string of their letters.
QString enabledLetters(const QString& line, int count)
{
    // enabledTabs gives one flag per tab in tabLetters() order, so each set flag's index picks the
    // letter for that tab.
    const QList<bool> enabled = IndexLetters::enabledTabs(line, count);
    QString out;
    for (qsizetype i = 0; i < enabled.size(); ++i) {
        if (enabled[i])
            out += IndexLetters::tabLetters().at(i);
    }
    return out;
}

} // namespace

class TestIndex : public QObject {
    Q_OBJECT
private slots:
    void readsSectionsAndLists();
    void sectionNamesStayInRes();
    void targetValues();
    void readNumber_data();
    void readNumber();
    void enabledTabs_data();
    void enabledTabs();
    void separatorRow_data();
    void separatorRow();
    void parseTarget_data();
    void parseTarget();
    void articleNumberLookup();
    void sampleBookIndexResolves();
};

// File names differ from the section names in case, as on the authoring
// system; missing and short list files and a missing ITEM key are tolerated.
void TestIndex::readsSectionsAndLists()
{
    FixtureBook b;
    // ITEMS=4 with only three ITEM keys, a list file whose name differs from its section only in
    // case, a section with no list file, and a list file without a final line break.
    b.writeRaw("Index.Txt", "[ROOT]\r\nITEMS=4\r\nITEM1=Рыбы\r\nITEM2=Нет файла\r\nITEM3=Short\r\n"
                            "[рыбы]\r\nCOUNT=3\r\n[Short]\r\nCOUNT=5\r\n");
    b.writeRaw("res/РЫБЫ.QVX", "АБ\r\n-А-\r\nАмур\r\n-Б-\r\nБычок\r\n");
    b.writeRaw("res/short.qvx", "Ю\r\n-Ю-\r\nЮрок");

    SubjectIndex index;
    index.load(b.folder());
    const auto& s = index.sections();
    // ITEMS alone sets the number of sections, so the fourth appears even though its ITEM key is
    // missing.
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].name, QString("Рыбы"));
    QCOMPARE(s[0].count, 3);
    // The first line of a list file holds the letters; the rows follow it, and COUNT=3 keeps only
    // three of the four, so Бычок is dropped.
    QCOMPARE(s[0].letters, QString("АБ"));
    QCOMPARE(s[0].rows, QStringList({"-А-", "Амур", "-Б-"}));
    QCOMPARE(s[1].name, QString("Нет файла"));
    QVERIFY(s[1].rows.isEmpty());
    // COUNT=5 with only two rows keeps the two there are, and an unterminated last row is still
    // read.
    QCOMPARE(s[2].rows, QStringList({"-Ю-", "Юрок"}));
    // A missing ITEM key reads as "0", the same text target() returns for a missing LINK key.
    QCOMPARE(s[3].name, QString("0"));
    QCOMPARE(s[3].count, 0);

    FixtureBook none;
    // A folder with no index written leaves no sections, so a second load replaces the earlier
    // result rather than adding to it.
    index.load(none.folder());
    QVERIFY(index.sections().isEmpty());
}

// A section name is the name of a list file in RES, never a path.
void TestIndex::sectionNamesStayInRes()
{
    FixtureBook b;
    b.writeRaw("Index.Txt",
               "[ROOT]\r\nITEMS=4\r\nITEM1=..\\outside\r\nITEM2=sub\\inner\r\n"
               "ITEM3=sub/inner\r\nITEM4=Рыбы\r\n[..\\outside]\r\nCOUNT=1\r\n"
               "[sub\\inner]\r\nCOUNT=1\r\n[sub/inner]\r\nCOUNT=1\r\n[Рыбы]\r\nCOUNT=1\r\n");
    b.writeRaw("outside.qvx", "А\r\nВне книги\r\n");
    // These files do exist at the spots the first three names would reach, so empty lists below
    // show that the names were not followed as paths.
    b.writeRaw("RES/sub/inner.qvx", "А\r\nВложенный\r\n");
    b.writeRaw("RES/Рыбы.qvx", "А\r\nАмур\r\n");

    SubjectIndex index;
    index.load(b.folder());
    const auto& s = index.sections();
    QCOMPARE(s.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(s[i].rows.isEmpty(), qPrintable(s[i].name));
        QVERIFY(s[i].letters.isEmpty());
    }
    // The stored name keeps its backslash as written; only the lookup of its file is refused.
    QCOMPARE(s[1].name, "sub\\inner");
    QCOMPARE(s[3].rows, QStringList{"Амур"});
}

void TestIndex::targetValues()
{
    FixtureBook b;
    // 121 characters, longer than the 99 that target() keeps.
    const QString longValue = "#" + QString(120, '1');
    b.writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Т\r\n[Т]\r\nCOUNT=3\r\n1LINK=^a.wav\r\n"
                            "3LINK=" +
                                longValue + "\r\n");
    SubjectIndex index;
    index.load(b.folder());
    QCOMPARE(index.target(0, 1), QString("^a.wav"));
    // Row 2 has no LINK key, and sections past the end or below zero are not an error; each of
    // these gives the same "0".
    QCOMPARE(index.target(0, 2), QString("0"));
    QCOMPARE(index.target(0, 3), longValue.left(99));
    QCOMPARE(index.target(1, 1), QString("0"));
    QCOMPARE(index.target(-1, 1), QString("0"));
}

void TestIndex::readNumber_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("blanks") << "  7 " << 7;
    QTest::newRow("digits then text") << "6 tabs" << 6;
    // Only leading digits count, after blanks are skipped; text that does not start with a digit
    // gives 0.
    QTest::newRow("text") << "many" << 0;
    QTest::newRow("missing") << "0" << 0;
    // A sign, a value of 40000 and a number too long even for 64 bits are all rejected as 0 rather
    // than clipped.
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("beyond 16 bits") << "40000" << 0;
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << 0;
}

void TestIndex::readNumber()
{
    QFETCH(QString, value);
    QFETCH(int, number);
    QCOMPARE(SubjectIndex::readNumber(value), number);
}

void TestIndex::enabledTabs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("enabled");
    // Letters turn on their tabs in tab order, upper or lower case alike; a repeated letter is
    // allowed.
    QTest::newRow("repeated letter") << "ААБ" << 3 << "АБ";
    QTest::newRow("lower case") << "ааб" << 3 << "АБ";
    // Only the first count characters of the line are read, so with count 1 the Б is never
    // reached.
    QTest::newRow("count limits the repeats") << "ААБ" << 1 << "А";
    // Б enables its tab; А then comes before Б in tab order, so reading stops and В is never
    // enabled.
    QTest::newRow("out of order stops the rest") << "БАВ" << 3 << "Б";
    // Ё has no tab of its own, which also stops reading; the Latin A row stops at its first
    // character for the same reason.
    QTest::newRow("letter without a tab") << "АЁБ" << 3 << "А";
    // Tabs between the given letters may be skipped, as long as the order only moves forward.
    QTest::newRow("skipped tabs") << "ВЭЮЯ" << 4 << "ВЭЮЯ";
    QTest::newRow("count zero") << "АБ" << 0 << "";
    QTest::newRow("empty line") << "" << 5 << "";
    QTest::newRow("latin A") << "AБ" << 2 << "";
}

void TestIndex::enabledTabs()
{
    QFETCH(QString, line);
    QFETCH(int, count);
    QFETCH(QString, enabled);
    // The result always has 28 flags, one per tab, even for an empty line or a count of zero.
    QCOMPARE(IndexLetters::enabledTabs(line, count).size(), 28);
    QCOMPARE(enabledLetters(line, count), enabled);
}

void TestIndex::separatorRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("row");
    // A separator is exactly dash, letter, dash, in either case. When two rows match, the last
    // wins, so "-Б-x" must not count or Б would give row 4.
    const QStringList rows{"-А-", "Амур", "-б-", "Бычок", "-Б-x", "-В-"};
    QTest::newRow("first") << rows << "А" << 0;
    QTest::newRow("lower-case row") << rows << "Б" << 2;
    QTest::newRow("last row") << rows << "В" << 5;
    QTest::newRow("none") << rows << "Я" << -1;
    QTest::newRow("the last of two") << QStringList{"-Г-", "Гольян", "-г-"} << "Г" << 2;
}

void TestIndex::separatorRow()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, letter);
    QFETCH(int, row);
    QCOMPARE(IndexLetters::separatorRow(rows, letter.at(0)), row);
}

void TestIndex::parseTarget_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pathOrNumber");
    // A '#' value is an article number with the marker dropped. A '^' value with a known extension
    // becomes a media path under kMedia.
    QTest::newRow("article") << "#3.1." << int(IndexTarget::Article) << "3.1.";
    QTest::newRow("audio lower case") << "^bell.wav" << int(IndexTarget::Audio) << "/m\\bell.wav";
    QTest::newRow("video in a folder")
        << "^VIDEO\\bite.Avi" << int(IndexTarget::Video) << "/m\\VIDEO\\bite.Avi";
    QTest::newRow("program") << "^calc.EXE" << int(IndexTarget::Program) << "/m\\calc.EXE";
    QTest::newRow("bmp") << "^a.bmp" << int(IndexTarget::Picture) << "/m\\a.bmp";
    QTest::newRow("jpg") << "^a.JPG" << int(IndexTarget::Picture) << "/m\\a.JPG";
    QTest::newRow("gif") << "^a.gif" << int(IndexTarget::Picture) << "/m\\a.gif";
    // A name ending in two known extensions is checked for video before audio and for a program
    // before a picture, whatever the order in the name.
    QTest::newRow("video before audio")
        << "^x.wav.avi" << int(IndexTarget::Video) << "/m\\x.wav.avi";
    QTest::newRow("program before picture")
        << "^x.bmp.exe" << int(IndexTarget::Program) << "/m\\x.bmp.exe";
    // A '^' value without a known media extension falls back to an article number.
    QTest::newRow("file without a known extension")
        << "^4.2." << int(IndexTarget::Article) << "4.2.";
    QTest::newRow("extension without ^") << "#clip.wav" << int(IndexTarget::Article) << "clip.wav";
    // A caret anywhere in the value makes it a media target, and the path is everything after the
    // first character.
    QTest::newRow("caret after the marker")
        << "#a^b.gif" << int(IndexTarget::Picture) << "/m\\a^b.gif";
    // The "0" that target() gives for a missing key, a bare marker and an empty value all give
    // None.
    QTest::newRow("missing key") << "0" << int(IndexTarget::None) << "";
    QTest::newRow("marker only") << "^" << int(IndexTarget::None) << "";
    QTest::newRow("empty") << "" << int(IndexTarget::None) << "";
    // A path that climbs above the media folder gives None. One that goes down and back up stays
    // inside, keeps its ".." text and is accepted.
    QTest::newRow("program up and out")
        << "^..\\..\\..\\..\\usr\\bin\\xterm.exe" << int(IndexTarget::None) << "";
    QTest::newRow("picture up and out") << "^sub\\..\\..\\a.bmp" << int(IndexTarget::None) << "";
    QTest::newRow("down and up inside")
        << "^sub\\..\\a.bmp" << int(IndexTarget::Picture) << "/m\\sub\\..\\a.bmp";
}

void TestIndex::parseTarget()
{
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(QString, pathOrNumber);
    const IndexTarget t = IndexTarget::parse(value, kMedia);
    QCOMPARE(int(t.kind()), kind);
    // Articles are compared by number, all other kinds by path; None rows expect an empty path.
    QCOMPARE(kind == IndexTarget::Article ? t.number() : t.path(), pathOrNumber);
}

void TestIndex::articleNumberLookup()
{
    FixtureBook b;
    b.addArticle("1.", "Один", "a");
    b.addArticle("1.1.", "Два", "b");
    b.addArticle("1.1.", "Повтор", "c");
    b.write();
    BookStore book;
    QVERIFY(book.open(b.folder()));
    QCOMPARE(IndexTarget::nodeOfNumber(book, "1."), 1);
    // With "1.1." added twice, the earlier article, node 2, is found.
    QCOMPARE(IndexTarget::nodeOfNumber(book, "1.1."), 2);
    // A number must match exactly: without its final dot or with the '#' marker still on, nothing
    // is found and the result is 0.
    QCOMPARE(IndexTarget::nodeOfNumber(book, "1"), 0);
    QCOMPARE(IndexTarget::nodeOfNumber(book, "#1."), 0);
}

// The bundled book's index: six tabs, every list filled, every target an
// article of the book or a media file that exists.
void TestIndex::sampleBookIndexResolves()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY2(SampleBook::write(dir.path(), &error), qPrintable(error));
    BookStore book;
    QVERIFY(book.open(dir.path()));
    SubjectIndex index;
    index.load(dir.path());
    QCOMPARE(index.sections().size(), 6);
    // The same media prefix, slash then backslash, that the index window's host builds from the
    // book folder.
    const QString media = dir.path() + "/media\\";
    for (int i = 0; i < 6; ++i) {
        const SubjectIndex::Section& s = index.sections()[i];
        QVERIFY2(!s.rows.isEmpty(), qPrintable(s.name));
        // Every section's list must hold exactly COUNT rows, so none was cut short or padded.
        QCOMPARE(s.rows.size(), s.count);
        QVERIFY(IndexLetters::enabledTabs(s.letters, s.count).contains(true));
        // Rows are numbered from 1 in target(), while the row list is indexed from 0.
        for (int r = 1; r <= s.rows.size(); ++r) {
            const IndexTarget t = IndexTarget::parse(index.target(i, r), media);
            const QString where = s.name + ' ' + s.rows[r - 1];
            // Separator rows carry no target. Article targets must name a node of the book, and
            // media targets must exist once resolveNativePath has turned them into a real path.
            if (s.rows[r - 1].startsWith('-'))
                QVERIFY2(t.kind() == IndexTarget::None, qPrintable(where));
            else if (t.kind() == IndexTarget::Article)
                QVERIFY2(IndexTarget::nodeOfNumber(book, t.number()) > 0, qPrintable(where));
            else
                QVERIFY2(QFileInfo::exists(resolveNativePath(t.path())), qPrintable(where));
        }
    }
}

QTEST_MAIN(TestIndex)
#include "tst_index.moc"
