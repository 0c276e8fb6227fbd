/*
 * Tests LegacyPathLink against folders whose names are Windows-1251 bytes. reachable takes such a
 * path as raw bytes and returns a path through a link under m_links. The link is named after the
 * folder in readable form followed by a parenthesised part, and anything after the folder in the
 * path is kept after the link. Asking twice for the same folder gives the same link, different
 * folders get different links, and a link of that name that points elsewhere is repointed.
 * arguments turns argv into strings and leaves options, UTF-8 paths and paths naming nothing as
 * they are.
 */
#include "formats/LegacyPathLink.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kFish = "\xD0\xFB\xE1\xFB";  // "Рыбы" in Windows-1251
const QByteArray kRiver = "\xD0\xE5\xEA\xE0"; // "Река"
} // namespace

// Folders named in Windows-1251 bytes, reached through links named in UTF-8.
class TestLegacyPathLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void reachesTheFolderAndWhatIsInside_data();
    void reachesTheFolderAndWhatIsInside();
    void sameFolderSameLinkOthersApart();
    void argumentsLeftAsTheyAre_data();
    void argumentsLeftAsTheyAre();

private:
    // One temporary root is shared by all test functions; init runs before each of them.
    QTemporaryDir m_root;
    QByteArray m_base; // the root as bytes
    QString m_links;
};

void TestLegacyPathLink::init()
{
    // The root is kept as raw bytes so that byte names can be appended and passed to mkdir
    // unchanged.
    m_base = QFile::encodeName(m_root.path());
    m_links = m_root.filePath("links");
    for (const QByteArray& name : {kFish, kRiver}) {
        // init runs again before every test function, so a folder that already exists from an
        // earlier run is accepted through EEXIST.
        QVERIFY(::mkdir(m_base + '/' + name, 0700) == 0 || errno == EEXIST);
        QVERIFY(::mkdir(m_base + '/' + name + "/RES", 0700) == 0 || errno == EEXIST);
    }
}

// Names a QString cannot carry are removed by their bytes.
void TestLegacyPathLink::cleanupTestCase()
{
    // RES is removed before its parent, since rmdir only removes empty folders.
    for (const QByteArray& name : {kFish, kRiver}) {
        ::rmdir(m_base + '/' + name + "/RES");
        ::rmdir(m_base + '/' + name);
    }
}

void TestLegacyPathLink::reachesTheFolderAndWhatIsInside_data()
{
    QTest::addColumn<QByteArray>("tail"); // after the root
    QTest::addColumn<QString>("under");   // after the link
    QTest::addColumn<bool>("folder");
    // The under column is what must follow the closing parenthesis: nothing for the folder itself,
    // "/RES" for a folder inside it, and a trailing slash is kept.
    QTest::newRow("the folder") << "/" + kFish << "" << true;
    QTest::newRow("a folder inside") << "/" + kFish + "/RES"
                                     << "/RES" << true;
    QTest::newRow("with a slash") << "/" + kFish + "/"
                                  << "/" << true;
}

void TestLegacyPathLink::reachesTheFolderAndWhatIsInside()
{
    QFETCH(QByteArray, tail);
    QFETCH(QString, under);
    QFETCH(bool, folder);
    const QString path = LegacyPathLink::reachable(m_base + tail, m_links);
    // QVERIFY2 shows the returned path when the check fails.
    QVERIFY2(path.startsWith(m_links + "/Рыбы ("), qPrintable(path));
    QVERIFY(path.endsWith(")" + under));
    QCOMPARE(QFileInfo(path).isDir(), folder);
    QVERIFY(QDir(path).exists());
}

void TestLegacyPathLink::sameFolderSameLinkOthersApart()
{
    const QString fish = LegacyPathLink::reachable(m_base + '/' + kFish, m_links);
    QCOMPARE(LegacyPathLink::reachable(m_base + '/' + kFish, m_links), fish);
    const QString river = LegacyPathLink::reachable(m_base + '/' + kRiver, m_links);
    QVERIFY(river != fish);
    QVERIFY(river.startsWith(m_links + "/Река ("));
    QVERIFY(QDir(river).exists("RES"));
    // A link of that name that points elsewhere is put right.
    QVERIFY(QFile::remove(fish));
    // The link is replaced by one to the root, which has no RES, so the next call must repoint it.
    QVERIFY(QFile::link(m_root.path(), fish));
    QVERIFY(!QDir(fish).exists("RES"));
    QCOMPARE(LegacyPathLink::reachable(m_base + '/' + kFish, m_links), fish);
    QVERIFY(QDir(fish).exists("RES"));
}

void TestLegacyPathLink::argumentsLeftAsTheyAre_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("expected");
    QTest::newRow("an option") << QByteArray("--check") << "--check";
    QTest::newRow("a UTF-8 path") << QByteArray("/книги/рыбы") << "/книги/рыбы";
    QTest::newRow("bytes that name nothing")
        << "/nowhere/" + kFish << QString::fromUtf8("/nowhere/" + kFish);
}

void TestLegacyPathLink::argumentsLeftAsTheyAre()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, expected);
    QByteArray program = "orvanta";
    // argv holds the program name and then one argument; the expected one-entry list shows that
    // arguments leaves out the program name.
    char* argv[] = {program.data(), argument.data()};
    QCOMPARE(LegacyPathLink::arguments(2, argv, m_links), QStringList{expected});
    // No link is made at the bare folder name while the arguments are converted.
    QVERIFY(!QFileInfo::exists(m_links + "/Рыбы"));
}

QTEST_GUILESS_MAIN(TestLegacyPathLink)
#include "tst_legacypathlink.moc"
