/*
 * Checks the recent-books list in two layers: the pure withFront rule that puts a folder first,
 * removes its duplicate and caps the length, and the RecentBooks object that keeps the list in an
 * INI settings file. The settings test writes twelve folders through one object and reads them
 * through a fresh one, so only the file carries them across. The last test shows addLater entries
 * listed at once in memory but written only by flush, by a later add, or when the object is
 * destroyed.
 */
#include "app/RecentBooks.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestRecentBooks : public QObject {
    Q_OBJECT
private slots:
    void withFront_data();
    void withFront();
    void keptInTheSettingsFile();
    void addedLaterIsListedAtOnceAndWrittenByTheEnd();
};

void TestRecentBooks::withFront_data()
{
    // Each row gives the list before, the folder added and the list expected after.
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first book") << QStringList() << "/a" << QStringList{"/a"};
    QTest::newRow("new one in front")
        << QStringList{"/a", "/b"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("known one moves up, once")
        << QStringList{"/a", "/b", "/c"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("the same again") << QStringList{"/a", "/b"} << "/a" << QStringList{"/a", "/b"};
    // Nine entries plus a new tenth exceed the capacity, so the last one, /9, is dropped;
    // re-adding /9 only moves it and the count stays nine.
    const QStringList nine{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"};
    QTest::newRow("the tenth drops the oldest")
        << nine << "/new" << QStringList{"/new", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
    QTest::newRow("a known one of nine drops none")
        << nine << "/9" << QStringList{"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
}

void TestRecentBooks::withFront()
{
    QFETCH(QStringList, list);
    QFETCH(QString, folder);
    QFETCH(QStringList, expected);
    QCOMPARE(RecentBooks::withFront(list, folder), expected);
}

void TestRecentBooks::keptInTheSettingsFile()
{
    QTemporaryDir dir;
    // Twelve adds against a capacity of nine keep /books/12 down to /books/4 (12 − 4 + 1 = 9); the
    // comma in each name checks that a folder is read back whole, not split.
    const QString file = dir.path() + "/Orvanta.conf";
    {
        // The inner scope destroys this object before the file is read again by a new one.
        RecentBooks recent(file);
        for (int i = 1; i <= 12; ++i)
            recent.add(QStringLiteral("/books/%1, with a comma").arg(i));
    }
    const QStringList folders = RecentBooks(file).folders();
    QCOMPARE(folders.size(), RecentBooks::capacity);
    QCOMPARE(folders.first(), "/books/12, with a comma");
    QCOMPARE(folders.last(), "/books/4, with a comma");
}

// The book started with is written after start-up; until then it is listed
// in front all the same, and a book opened meanwhile comes before it.
void TestRecentBooks::addedLaterIsListedAtOnceAndWrittenByTheEnd()
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/Orvanta.conf";
    // Reads the list straight from the file under RecentBooks/folders, without going through the
    // object.
    const auto written = [&file] {
        return QSettings(file, QSettings::IniFormat).value("RecentBooks/folders").toStringList();
    };
    {
        RecentBooks recent(file);
        recent.add("/old");
        recent.addLater("/started");
        QCOMPARE(recent.folders(), QStringList({"/started", "/old"}));
        QCOMPARE(written(), QStringList{"/old"});
        recent.flush();
        QCOMPARE(written(), QStringList({"/started", "/old"}));

        recent.addLater("/again");
        // The add writes at once and carries the pending /again with it, so both land in the file
        // ahead of the older entries.
        recent.add("/opened");
        QCOMPARE(written(), QStringList({"/opened", "/again", "/started", "/old"}));
        recent.addLater("/last");
    }
    // No flush or add follows /last, so only the destructor can have written it.
    QCOMPARE(written().value(0), "/last");
}

QTEST_GUILESS_MAIN(TestRecentBooks)
#include "tst_recentbooks.moc"
