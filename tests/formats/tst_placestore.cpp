/*
 * Checks that PlaceStore keeps each book's reading place in a settings file under the user's
 * configuration folder, in a group derived from the book's folder path. Values are written through
 * one store and read back through fresh ones, so each check also covers what reaches the file.
 * Damaged entries are written straight with QSettings to see how load falls back. startArticle is
 * checked on its own inputs: the kept place, the resume switch and the article count.
 */
#include "formats/PlaceStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The places kept per book in the user's configuration, and the article a
// book opens at.
class TestPlaceStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTripPerBook();
    void sameFolderWrittenDifferently();
    void resumeSwitch();
    void damagedValues();
    void startArticle_data();
    void startArticle();

private:
    // Lives as long as the test object, so every test writes into the same temporary configuration
    // folder.
    QTemporaryDir m_config;
};

void TestPlaceStore::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Runs before any PlaceStore exists, so PlaceStore::path() resolves inside the temporary
    // folder, as the last check of roundTripPerBook confirms.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestPlaceStore::roundTripPerBook()
{
    ReadingPlace a;
    a.article = 5;
    a.scroll = 300;
    a.topOffset = 1234;
    a.topInto = 7;
    a.selStart = 12;
    a.selLength = 4;
    // Holds a zero byte and 0xff, so the round trip must keep raw bytes; the explicit length keeps
    // the zero from ending the literal.
    a.geometry = QByteArray("\x01\x02\x00\xff", 4);
    a.windowState = int(Qt::WindowMaximized);
    a.sep1 = 2500;
    a.sep2 = 6100.5;
    a.contents = false;
    a.pictures = false;
    a.toolbar = false;
    a.sectionNumbers = true;
    ReadingPlace b;
    b.article = 2;
    PlaceStore store;
    QVERIFY(store.save("/books/Рыбы", a));
    QVERIFY(store.save("/books/Птицы", b));
    QCOMPARE(store.load("/books/Рыбы"), std::optional<ReadingPlace>(a));
    QCOMPARE(store.load("/books/Птицы"), std::optional<ReadingPlace>(b));
    // A folder never saved loads as an empty optional, not a default place.
    QVERIFY(!store.load("/books/Звери"));
    // The book's own folder holds nothing of it.
    QVERIFY(QFileInfo(PlaceStore::path()).absoluteFilePath().startsWith(m_config.path()));
}

void TestPlaceStore::sameFolderWrittenDifferently()
{
    // A trailing slash, a doubled slash and a "." segment give one group, so one folder written
    // differently finds one place.
    QCOMPARE(PlaceStore::bookGroup("/a/b/"), PlaceStore::bookGroup("/a//b"));
    QCOMPARE(PlaceStore::bookGroup("/a/./b"), PlaceStore::bookGroup("/a/b"));
    QVERIFY(PlaceStore::bookGroup("/a/b") != PlaceStore::bookGroup("/a/c"));
    // QSettings reads a slash in a key as a nested group, so past its first six characters the
    // group must hold none.
    QVERIFY(!PlaceStore::bookGroup("/a/b").mid(6).contains('/'));
}

void TestPlaceStore::resumeSwitch()
{
    PlaceStore store;
    QVERIFY(store.resumeEnabled()); // on until turned off
    QVERIFY(store.setResumeEnabled(false));
    QVERIFY(!PlaceStore().resumeEnabled());
    QVERIFY(store.setResumeEnabled(true));
    QVERIFY(PlaceStore().resumeEnabled());
}

void TestPlaceStore::damagedValues()
{
    const QString folder = "/books/Испорченная";
    {
        // The inner block destroys this QSettings before load runs, so its values are in the file
        // by then.
        QSettings s(PlaceStore::path(), QSettings::IniFormat);
        s.beginGroup(PlaceStore::bookGroup(folder));
        s.setValue("Article", "7");
        s.setValue("Scroll", "много");
        s.setValue("SelStart", -5);
        s.setValue("Sep1", "x");
    }
    const std::optional<ReadingPlace> p = PlaceStore().load(folder);
    QVERIFY(p);
    // The quoted "7" parses as 7, while the unreadable Scroll, the negative SelStart and the bad
    // Sep1 fall back to 0, 0 and -1; unset switches keep their defaults.
    QCOMPARE(p->article, 7);
    QCOMPARE(p->scroll, 0);
    QCOMPARE(p->selStart, 0);
    QCOMPARE(p->sep1, -1.0);
    QVERIFY(p->contents && p->pictures && p->toolbar && !p->sectionNumbers);

    QSettings(PlaceStore::path(), QSettings::IniFormat)
        .setValue(PlaceStore::bookGroup(folder) + "/Article", "нет");
    // An unreadable Article, unlike the other fields, makes the whole place unusable.
    QVERIFY(!PlaceStore().load(folder));
}

void TestPlaceStore::startArticle_data()
{
    QTest::addColumn<int>("kept"); // 0: nothing kept
    QTest::addColumn<bool>("resume");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::newRow("kept article") << 5 << true << 10 << 5;
    QTest::newRow("switched off") << 5 << false << 10 << 1;
    QTest::newRow("nothing kept") << 0 << true << 10 << 1;
    // Article 11 in a 10-article book is out of range, so the start falls back to 1; the next row
    // shows 10 of 10 is still kept.
    QTest::newRow("book became shorter") << 11 << true << 10 << 1;
    QTest::newRow("last article") << 10 << true << 10 << 10;
}

void TestPlaceStore::startArticle()
{
    QFETCH(int, kept);
    QFETCH(bool, resume);
    QFETCH(int, count);
    QFETCH(int, start);
    std::optional<ReadingPlace> place;
    if (kept > 0) {
        place = ReadingPlace();
        place->article = kept;
    }
    QCOMPARE(PlaceStore::startArticle(place, resume, count), start);
}

// No QApplication is made, since these tests use no widgets.
QTEST_APPLESS_MAIN(TestPlaceStore)
#include "tst_placestore.moc"
