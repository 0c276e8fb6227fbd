#include "FixtureBook.h"
#include "ReadOnlyTree.h"
#include "TestFiles.h"
#include "book/BookFolder.h"
#include "book/BookUserFolder.h"
#include "book/ReaderContext.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestBookFolder : public QObject {
    Q_OBJECT
private slots:
    void around_data();
    void around();
    void writableBookKeepsItsOwnFiles();
    void readOnlyBookGetsASeededFolderOnce();
    void readOnlyBookWithoutOwnFiles();
    void readOnlyBookWithoutRoomIsNeverWritten();
};

namespace {

void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Начало", "Текст.");
    f.setConfig("[Config]\r\nMediaDir=/media\r\nFontName=Arial\r\nFontSize=14\r\n");
    f.write();
    QVERIFY(writeFile(f.folder() + "/RES/bookmarks.dat", "Omut~1~0\r\n"));
    QDir(f.folder()).mkpath("media/deep");
    QDir(f.folder()).mkpath("outside");
}

} // namespace

void TestBookFolder::around_data()
{
    QTest::addColumn<QString>("relative"); // to the book folder; "<none>" for no path
    QTest::addColumn<bool>("found");
    QTest::newRow("the book folder") << "" << true;
    QTest::newRow("its RES folder") << "/RES" << true;
    QTest::newRow("the contents file") << "/RES/Resource03.Dat" << true;
    QTest::newRow("a file in another case") << "/res/RESOURCE03.DAT" << true;
    QTest::newRow("a folder in another case") << "/MEDIA/Deep" << true;
    QTest::newRow("with dots") << "/media/../RES/./Resource01.Dat" << true;
    QTest::newRow("a missing file") << "/RES/nothing.dat" << false;
    QTest::newRow("no path") << "<none>" << false;
}

void TestBookFolder::around()
{
    QFETCH(QString, relative);
    QFETCH(bool, found);
    FixtureBook f;
    writeBook(f);
    const QString book = QDir::cleanPath(f.folder());
    const QString path = relative == "<none>" ? QString() : book + relative;
    QCOMPARE(BookFolder::around(path), found ? book : QString());

    // A folder without a book above it, and one beside a book, are no book.
    QTemporaryDir plain;
    QCOMPARE(BookFolder::around(plain.path()), QString());
    QVERIFY(!BookFolder::isBook(book + "/RES"));
    QVERIFY(BookFolder::isBook(book));
}

void TestBookFolder::writableBookKeepsItsOwnFiles()
{
    FixtureBook f;
    writeBook(f);
    QTemporaryDir data;
    QVERIFY(BookUserFolder::bookIsWritable(f.folder()));
    QCOMPARE(BookUserFolder::forBook(f.folder(), data.path()), f.folder());
    QVERIFY(QDir(data.path()).isEmpty());
}

void TestBookFolder::readOnlyBookGetsASeededFolderOnce()
{
    FixtureBook f;
    writeBook(f);
    const QByteArray config = readFile(f.folder() + "/Quillet.cfg");
    QTemporaryDir data;
    ReadOnlyTree lock(f.folder());
    const QString before = ReadOnlyTree::snapshot(f.folder());
    QVERIFY(!BookUserFolder::bookIsWritable(f.folder()));

    const QString own = BookUserFolder::forBook(f.folder(), data.path());
    QCOMPARE(own, data.path() + "/books/" + BookUserFolder::nameFor(f.folder()));
    QVERIFY(
        BookUserFolder::nameFor(f.folder()).startsWith(QFileInfo(f.folder()).fileName() + " ("));
    QCOMPARE(readFile(own + "/Quillet.cfg"), config);
    QCOMPARE(readFile(own + "/RES/bookmarks.dat"), QByteArray("Omut~1~0\r\n"));
    QVERIFY(QFileInfo(own + "/Quillet.cfg").isWritable());
    // Only the seeded folder was made: no half-seeded one is left beside it.
    QCOMPARE(QDir(data.path() + "/books")
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{BookUserFolder::nameFor(f.folder())});

    // The user's changes stay: the book's files seed the folder only once.
    QVERIFY(writeFile(own + "/RES/bookmarks.dat", "Mine~1~3\r\n"));
    QCOMPARE(BookUserFolder::forBook(f.folder(), data.path()), own);
    QCOMPARE(readFile(own + "/RES/bookmarks.dat"), QByteArray("Mine~1~3\r\n"));
    QCOMPARE(ReadOnlyTree::snapshot(f.folder()), before);
}

void TestBookFolder::readOnlyBookWithoutOwnFiles()
{
    FixtureBook f;
    f.addArticle("1.", "Начало", "Текст.");
    f.write();
    // A read-only data file is what every book has; a read-only bookmarks
    // file, which the reader writes, makes the book one it may not write.
    QFile::setPermissions(f.folder() + "/RES/Resource03.Dat", QFile::ReadOwner);
    QVERIFY(BookUserFolder::bookIsWritable(f.folder()));
    QVERIFY(writeFile(f.folder() + "/RES/bookmarks.dat", "a~1~0\r\n"));
    QFile::setPermissions(f.folder() + "/RES/bookmarks.dat", QFile::ReadOwner);
    QVERIFY(!BookUserFolder::bookIsWritable(f.folder()));

    QTemporaryDir data;
    const QString own = BookUserFolder::forBook(f.folder(), data.path());
    QVERIFY(own != f.folder());
    QVERIFY(!QFileInfo::exists(own + "/Quillet.cfg"));
    QVERIFY(QFileInfo(own + "/RES").isDir());
    QFile::setPermissions(f.folder() + "/RES/bookmarks.dat", QFile::ReadOwner | QFile::WriteOwner);
}

// A home folder that is full or cannot be written: the book is read, and
// nothing is written into it, even by a user who could.
void TestBookFolder::readOnlyBookWithoutRoomIsNeverWritten()
{
    FixtureBook f;
    writeBook(f);
    ReadOnlyTree lock(f.folder());
    const QString before = ReadOnlyTree::snapshot(f.folder());
    const QString noRoom = "/dev/null/Orvanta"; // no folder can be made there
    bool saving = true;
    QCOMPARE(BookUserFolder::forBook(f.folder(), noRoom, &saving), f.folder());
    QVERIFY(!saving);
    QVERIFY(BookUserFolder::notSavingMessage(f.folder(), noRoom).contains(f.folder()));

    ReaderContext ctx(f.folder(), f.folder(), saving);
    ReaderSettings settings;
    QCOMPARE(ctx.config.load(&settings), ConfigFile::Completed); // completed in memory only
    settings.textFontSize = 20;
    QVERIFY(ctx.config.writeFont(settings));
    QVERIFY(ctx.config.writeMediaDir("/elsewhere"));
    ctx.moveToBook(f.folder(), f.folder(), false);
    QVERIFY(ctx.config.appendFavourite(2, "Arial,20 пт"));
    QCOMPARE(ReadOnlyTree::snapshot(f.folder()), before);
}

QTEST_GUILESS_MAIN(TestBookFolder)
#include "tst_bookfolder.moc"
