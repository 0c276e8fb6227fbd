/*
 * Checks BookmarkFile, which keeps bookmarks as "name~article~position" lines in RES/bookmarks.dat
 * under a program folder, encoded in Windows-1251. Lines that don't parse stay in the file but are
 * never listed. Each test writes the raw file through Folder and runs one operation. It then
 * compares either the parsed bookmarks or the exact file text afterwards.
 */
#include "formats/Cp1251.h"
#include "tools/BookmarkFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets std::optional<Bookmark> travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(std::optional<Bookmark>)

namespace {

// A program folder with an empty RES folder; file contents are given as text
// and stored in Windows-1251.
struct Folder {
    // Only RES is made, never the file, so each test decides whether bookmarks.dat exists.
    Folder() { QDir(dir.path()).mkdir("RES"); }
    QString path() const { return dir.path() + "/RES/bookmarks.dat"; }
    void put(const QString& text) const
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(Cp1251::encode(text));
    }
    QString content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? Cp1251::decode(f.readAll()) : QStringLiteral("<none>");
    }
    QTemporaryDir dir;
};

} // namespace

class TestBookmarkFile : public QObject {
    Q_OBJECT
private slots:
    void parseLine_data();
    void parseLine();
    void namesSortedWithoutRegardToCase();
    void lookupByNameExactOrAnyCase();
    void append_data();
    void append();
    void removeKeepsEveryOtherLineAsItWas_data();
    void removeKeepsEveryOtherLineAsItWas();
    void removeAll_data();
    void removeAll();
    void folderThatCannotBeWritten();
};

void TestBookmarkFile::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<Bookmark>>("expected");
    const std::optional<Bookmark> none;
    // A valid line has exactly three fields. The name may be empty and keeps its blanks, the
    // article must be a number of at least 1, and the position a number of at least 0.
    // "99999999999" is rejected like a missing number.
    QTest::newRow("bookmark") << "Щука~4~12" << std::optional(Bookmark{"Щука", 4, 12});
    QTest::newRow("empty name") << "~2~0" << std::optional(Bookmark{"", 2, 0});
    QTest::newRow("blanks kept in name") << " Река ~1~3" << std::optional(Bookmark{" Река ", 1, 3});
    QTest::newRow("no tilde") << "просто строка" << none;
    QTest::newRow("empty line") << "" << none;
    QTest::newRow("two fields") << "a~3" << none;
    QTest::newRow("four fields") << "a~3~4~5" << none;
    QTest::newRow("article not a number") << "a~x~1" << none;
    QTest::newRow("article zero") << "a~0~1" << none;
    QTest::newRow("negative position") << "a~1~-3" << none;
    QTest::newRow("position missing") << "a~1~" << none;
    QTest::newRow("number too large") << "a~1~99999999999" << none;
}

void TestBookmarkFile::parseLine()
{
    QFETCH(QString, line);
    QFETCH(std::optional<Bookmark>, expected);
    QCOMPARE(BookmarkFile::parseLine(line), expected);
    // Every valid line must come back unchanged from lineText, so parsing and writing round-trip.
    if (expected)
        QCOMPARE(BookmarkFile::lineText(*expected), line);
}

void TestBookmarkFile::namesSortedWithoutRegardToCase()
{
    Folder f;
    f.put("Щука~4~12\r\nабв~1~0\r\nЁж~2~5\r\nсломанная строка\r\nБор~3~1\r\nёлка~2~1\r\n"
          "Zander~1~1\r\nЕль~1~1\r\nabc~1~1\r\n");
    // The constructor takes the program folder, not RES.
    BookmarkFile file(f.dir.path());
    // Nine lines, one of them broken, give eight names. They are sorted without regard to letter
    // case, with Latin before Cyrillic and "ёлка" ahead of "Ель".
    QCOMPARE(file.names(),
             QStringList({"abc", "Zander", "абв", "Бор", "Ёж", "ёлка", "Ель", "Щука"}));
    // read() keeps file order, so the first bookmark is the first line.
    QCOMPARE(file.read().size(), 8);
    QCOMPARE(file.read().first(), Bookmark({"Щука", 4, 12}));
}

void TestBookmarkFile::lookupByNameExactOrAnyCase()
{
    Folder f;
    // The first line ends in LF only and still parses, and two lines share the exact name Щука.
    f.put("Плёс~2~7\nЩука~4~12\r\nщука~3~1\r\nЩука~1~1\r\n");
    BookmarkFile file(f.dir.path());
    // find wants the exact name and returns the first such line, 4~12 rather than 1~1.
    QCOMPARE(file.find("Щука"), std::optional(Bookmark{"Щука", 4, 12}));
    QCOMPARE(file.find("щука"), std::optional(Bookmark{"щука", 3, 1}));
    QVERIFY(!file.find("ЩУКА"));
    // hasName ignores letter case, Ё against ё included, but Ё and Е stay different letters.
    QVERIFY(file.hasName("ЩУКА"));
    QVERIFY(file.hasName("плЁс"));
    QVERIFY(!file.hasName("Плес"));
}

void TestBookmarkFile::append_data()
{
    QTest::addColumn<QString>("before"); // "<none>": no file
    QTest::addColumn<QString>("after");
    // New lines always end in CR LF and earlier bytes are left as they were. A line end is added
    // first only when the last line has none, and a lone CR counts as a line end.
    QTest::newRow("creates the file") << "<none>"
                                      << "Омут~3~15\r\n";
    QTest::newRow("empty file") << ""
                                << "Омут~3~15\r\n";
    QTest::newRow("after the last line") << "Щука~4~12\r\nмусор\r\n"
                                         << "Щука~4~12\r\nмусор\r\nОмут~3~15\r\n";
    QTest::newRow("last line without its end") << "Щука~4~12\r\nмусор"
                                               << "Щука~4~12\r\nмусор\r\nОмут~3~15\r\n";
    QTest::newRow("LF lines stay") << "a~1~1\nb~2~2\n"
                                   << "a~1~1\nb~2~2\nОмут~3~15\r\n";
    QTest::newRow("last line ends in a lone CR") << "Щука~4~12\r"
                                                 << "Щука~4~12\rОмут~3~15\r\n";
    QTest::newRow("lone CR between lines") << "a~1~1\rb~2~2\r\n"
                                           << "a~1~1\rb~2~2\r\nОмут~3~15\r\n";
}

void TestBookmarkFile::append()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Folder f;
    if (before != "<none>")
        f.put(before);
    BookmarkFile file(f.dir.path());
    // The expected list is the old one, read before the write, with the new bookmark last.
    QList<Bookmark> expected = file.read();
    expected.append({"Омут", 3, 15});
    QVERIFY(file.append({"Омут", 3, 15}));
    QCOMPARE(f.content(), after);
    // No old bookmark leaves the list.
    QCOMPARE(file.read(), expected);
}

void TestBookmarkFile::removeKeepsEveryOtherLineAsItWas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    // Holds a line with no tilde, an LF line, a damaged x~y~z and a last line without an end;
    // removal must leave each of them byte for byte.
    const QString before =
        "Щука~4~12\r\nбез разделителя\r\nОмут~3~15\nЩука~1~1\r\nx~y~z\r\nпоследняя";
    QTest::newRow("first of two with the name")
        << "Щука"
        << "без разделителя\r\nОмут~3~15\nЩука~1~1\r\nx~y~z\r\nпоследняя";
    QTest::newRow("LF line") << "Омут"
                             << "Щука~4~12\r\nбез разделителя\r\nЩука~1~1\r\nx~y~z\r\nпоследняя";
    // Nothing matches, yet remove still reports success.
    QTest::newRow("other letter case is another name") << "щука" << before;
    // x~y~z does not parse, so it is no bookmark named x.
    QTest::newRow("a damaged line is no bookmark") << "x" << before;
}

void TestBookmarkFile::removeKeepsEveryOtherLineAsItWas()
{
    QFETCH(QString, name);
    QFETCH(QString, after);
    Folder f;
    f.put("Щука~4~12\r\nбез разделителя\r\nОмут~3~15\nЩука~1~1\r\nx~y~z\r\nпоследняя");
    QVERIFY(BookmarkFile(f.dir.path()).remove(name));
    QCOMPARE(f.content(), after);
}

void TestBookmarkFile::removeAll_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // When nothing is left the file is deleted rather than left empty; blank and whitespace-only
    // lines count as nothing.
    QTest::newRow("bookmarks only") << "Щука~4~12\r\nОмут~3~15\r\n"
                                    << "<none>";
    QTest::newRow("blank lines go too") << "Щука~4~12\r\n\r\n  \r\n"
                                        << "<none>";
    // Unparsable lines survive, and the last keeps its missing line end.
    QTest::newRow("damaged lines stay") << "Щука~4~12\r\nбез разделителя\r\nОмут~3~15\r\nx~y~z"
                                        << "без разделителя\r\nx~y~z";
    QTest::newRow("no file") << "<none>"
                             << "<none>";
}

void TestBookmarkFile::removeAll()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Folder f;
    if (before != "<none>")
        f.put(before);
    BookmarkFile file(f.dir.path());
    // removeAll also succeeds when there is no file.
    QVERIFY(file.removeAll());
    QCOMPARE(f.content(), after);
    QVERIFY(file.names().isEmpty());
}

// A book whose RES folder is missing (or read-only media): the writes fail
// and say so.
void TestBookmarkFile::folderThatCannotBeWritten()
{
    // This folder has no RES, so bookmarks.dat cannot be created.
    QTemporaryDir dir;
    BookmarkFile file(dir.path());
    QVERIFY(file.names().isEmpty());
    QVERIFY(!file.append({"Омут", 3, 15}));
    // A failed append leaves no file behind.
    QVERIFY(!file.exists());
}

QTEST_GUILESS_MAIN(TestBookmarkFile)
#include "tst_bookmarkfile.moc"
