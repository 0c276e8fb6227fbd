/*
 * Tests how AtomicFile, RegularFile, readBookLines and UserSettingsFile treat paths that are not
 * plain files of their own folder. The write tests build each kind of target in a temporary book
 * folder, with a second temporary folder standing for everything outside it. They then check the
 * result, that nothing outside or beside the target changed, and that no .tmp file was left. The
 * read tests check the status RegularFile reports for each kind, and that partial reads still work
 * on regular files over the bound. FullDisk provides a disk that fills up mid-save, which shows
 * that a failed settings save keeps the earlier file.
 */
#include "FullDisk.h"
#include "TestFiles.h"
#include "formats/AtomicFile.h"
#include "formats/BookLines.h"
#include "formats/RegularFile.h"
#include "formats/UserSettingsFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// What the reader's reads and writes do with files that are not what they
// seem: links that leave their folder, FIFOs, devices, folders and files
// larger than their format allows.
class TestFileSafety : public QObject {
    Q_OBJECT
private slots:
    void writeRefusesWhatIsNoFileOfItsFolder_data();
    void writeRefusesWhatIsNoFileOfItsFolder();
    void rewriteKeepsTheFileMode_data();
    void rewriteKeepsTheFileMode();
    void readTakesRegularFilesWithinTheirBound_data();
    void readTakesRegularFilesWithinTheirBound();
    void linesEndedByCarriageReturnsAlone();
    void userSettingsRoundTripAndRefuseLinks();
    void userSettingsFailureKeepsTheOldFile();
};

namespace {

bool makeFifo(const QString& path)
{
    // Makes a named pipe with permission bits 0644; the result is true only when mkfifo succeeded.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool isFifo(const QString& path)
{
    struct stat st {};
    // lstat looks at the path itself rather than at a link's target, so a true result shows the
    // FIFO is still in place and was not replaced by a regular file.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

void TestFileSafety::writeRefusesWhatIsNoFileOfItsFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << "new" << true;
    QTest::newRow("a regular file") << "regular" << true;
    QTest::newRow("a link to a file of the same folder") << "link beside" << true;
    QTest::newRow("a link to a file elsewhere") << "link outside" << false;
    QTest::newRow("a link to a device") << "link device" << false;
    QTest::newRow("a link to nothing") << "dangling" << false;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestFileSafety::writeRefusesWhatIsNoFileOfItsFolder()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    // The victim lives in a separate folder, so any write that went through a link leaving the
    // book folder would show up as changed content there.
    QTemporaryDir book, outside;
    const QString target = book.filePath("bookmarks.dat");
    const QString victim = outside.filePath("victim");
    const QString beside = book.filePath("real.dat");
    QVERIFY(writeFile(victim, "victim"));
    QVERIFY(writeFile(beside, "beside"));
    if (kind == "regular")
        QVERIFY(writeFile(target, "old"));
    else if (kind == "link beside")
        QVERIFY(QFile::link(beside, target));
    else if (kind == "link outside")
        QVERIFY(QFile::link(victim, target));
    else if (kind == "link device")
        QVERIFY(QFile::link("/dev/null", target));
    else if (kind == "dangling")
        QVERIFY(QFile::link(outside.filePath("none"), target));
    else if (kind == "fifo")
        QVERIFY(makeFifo(target));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(target));

    QString why;
    // why must be filled exactly when the write is refused and must stay empty on success.
    QCOMPARE(AtomicFile::write(target, "new", &why), written);
    QCOMPARE(why.isEmpty(), written);
    // Nothing outside the folder changed, and no temporary file stayed.
    QCOMPARE(readFile(victim), QByteArray("victim"));
    QVERIFY(QFileInfo(victim).isFile());
    // Any leftover name containing ".tmp", hidden entries included, would mean a temporary file
    // was left behind.
    QCOMPARE(QDir(book.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".tmp"),
             QStringList());
    // A link to a file of the same folder is written through: the link stays a link, and the file
    // it points at receives the new bytes.
    if (kind == "link beside") {
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(readFile(beside), QByteArray("new"));
    } else if (written) {
        QCOMPARE(readFile(target), QByteArray("new"));
    }
    if (kind == "fifo")
        QVERIFY(isFifo(target));
    // Refused links must remain links and must not be swapped for a regular file.
    if (kind == "link device" || kind == "link outside" || kind == "dangling")
        QVERIFY(QFileInfo(target).isSymLink());
    // real.dat may change only in the "link beside" row.
    QCOMPARE(readFile(beside), kind == "link beside" ? QByteArray("new") : QByteArray("beside"));
}

void TestFileSafety::rewriteKeepsTheFileMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private notes") << 0600;
    QTest::newRow("shared with the group") << 0640;
    QTest::newRow("read by all") << 0644;
}

// The rename puts a new file in place: it takes the old one's permissions.
void TestFileSafety::rewriteKeepsTheFileMode()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("Notes.txt");
    QVERIFY(writeFile(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    QVERIFY(AtomicFile::write(path, "new"));
    QCOMPARE(readFile(path), "new");
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
    // sticky bits, so a file set to 0640 must read back as 0640 after the rewrite.
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TestFileSafety::readTakesRegularFilesWithinTheirBound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("within the bound") << "small" << int(RegularFile::Ok) << QByteArray("12345");
    // The bound passed to read is 10, so 10 bytes is Ok and 11 bytes is TooLarge.
    QTest::newRow("exactly the bound") << "bound" << int(RegularFile::Ok) << QByteArray(10, 'b');
    QTest::newRow("one byte beyond") << "beyond" << int(RegularFile::TooLarge) << QByteArray();
    // The resize gives a reported size of 2^30 bytes while almost nothing is written, and that
    // size alone, far above the bound of 10, must give TooLarge.
    QTest::newRow("a sparse gigabyte") << "sparse" << int(RegularFile::TooLarge) << QByteArray();
    QTest::newRow("missing") << "missing" << int(RegularFile::Missing) << QByteArray();
    QTest::newRow("a FIFO") << "fifo" << int(RegularFile::NotRegular) << QByteArray();
    QTest::newRow("a link to /dev/zero") << "zero" << int(RegularFile::NotRegular) << QByteArray();
    QTest::newRow("a folder") << "folder" << int(RegularFile::NotRegular) << QByteArray();
    QTest::newRow("a link to a file") << "link" << int(RegularFile::Ok) << QByteArray("12345");
    if (::geteuid() != 0) // the superuser reads every file
        QTest::newRow("no access") << "locked" << int(RegularFile::NoAccess) << QByteArray();
}

void TestFileSafety::readTakesRegularFilesWithinTheirBound()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("Resource02.Dat");
    const QString other = dir.filePath("other");
    QVERIFY(writeFile(other, "12345"));
    if (kind == "small" || kind == "locked")
        QVERIFY(writeFile(path, "12345"));
    else if (kind == "bound")
        QVERIFY(writeFile(path, QByteArray(10, 'b')));
    else if (kind == "beyond")
        QVERIFY(writeFile(path, QByteArray(11, 'b')));
    else if (kind == "sparse")
        QVERIFY(writeFile(path, "") && QFile(path).resize(qint64(1) << 30));
    else if (kind == "fifo")
        QVERIFY(makeFifo(path));
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "link")
        QVERIFY(QFile::link(other, path));
    if (kind == "locked")
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    const RegularFile::Read r = RegularFile::read(path, 10);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.bytes, bytes);
    // A piece of a regular file is read whatever the file's size; nothing of the others.
    const RegularFile::Read piece = RegularFile::readAt(path, 1, 3, 2);
    const bool regular = status == RegularFile::Ok || status == RegularFile::TooLarge;
    // A file refused as not regular, missing or locked gives its piece the same status as the
    // whole read; from "12345" the expected piece is "23".
    QCOMPARE(int(piece.status), regular ? int(RegularFile::Ok) : status);
    if (kind == "small" || kind == "link")
        QCOMPARE(piece.bytes, QByteArray("23"));
    // check reports Ok for exactly the regular files, including the one that is too large to read
    // whole.
    QCOMPARE(RegularFile::check(path) == RegularFile::Ok, regular);
}

void TestFileSafety::linesEndedByCarriageReturnsAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Resource03.Dat");
    // Four lines ended by lone CRs must split into four lines, and the CRs must be removed.
    QVERIFY(writeFile(path, "1.\rПервая\r2.\rВторая\r"));
    QCOMPARE(readBookLines(path).size(), 4);
    QCOMPARE(readBookLines(path).at(2), QByteArray("2."));
    // A lone CR among CR LF lines stays inside its line, as before.
    QVERIFY(writeFile(path, "1.\r\nA\rB\r\n"));
    QCOMPARE(readBookLines(path), QList<QByteArray>({"1.", "A\rB"}));
}

void TestFileSafety::userSettingsRoundTripAndRefuseLinks()
{
    QTemporaryDir config, outside;
    const QString path = config.filePath("Orvanta/Orvanta.ini");
    {
        UserSettingsFile f(path);
        // Binary bytes including 0x00 and 0xff check that raw byte values survive a save and a
        // reload.
        f.settings().setValue("Books/a/Geometry", QByteArray("\x01\x00\xff", 3));
        f.settings().setValue("Reading/OpenWhereLeft", false);
        // QVERIFY2 prints the file's error text when the save fails.
        QVERIFY2(f.save(), qPrintable(f.errorString()));
    }
    // The block scope has already destroyed f, so this second object reads only what the first one
    // saved to disk.
    UserSettingsFile again(path);
    QCOMPARE(again.settings().value("Books/a/Geometry").toByteArray(),
             QByteArray("\x01\x00\xff", 3));
    QCOMPARE(again.settings().value("Reading/OpenWhereLeft").toBool(), false);

    // A link out of the folder is never written through.
    const QString victim = outside.filePath("victim");
    QVERIFY(writeFile(victim, "victim"));
    QVERIFY(QFile::remove(path) && QFile::link(victim, path));
    UserSettingsFile linked(path);
    QVERIFY(!linked.settings().contains("Reading/OpenWhereLeft")); // not taken for settings
    linked.settings().setValue("x", 1);
    QVERIFY(!linked.save());
    QVERIFY(!linked.errorString().isEmpty());
    QCOMPARE(readFile(victim), QByteArray("victim"));
    QVERIFY(QFileInfo(path).isSymLink());

    // Nor a FIFO, which is never opened either.
    QVERIFY(QFile::remove(path) && makeFifo(path));
    UserSettingsFile fifo(path);
    fifo.settings().setValue("x", 1);
    // The save fails, and the check afterwards shows the path is still a FIFO and was not
    // replaced.
    QVERIFY(!fifo.save());
    QVERIFY(isFifo(path));
}

void TestFileSafety::userSettingsFailureKeepsTheOldFile()
{
    FullDisk disk;
    const QString path = disk.path() + "/Orvanta.conf";
    {
        UserSettingsFile f(path);
        f.settings().setValue("RecentBooks/folders", QStringList{"/books/old"});
        QVERIFY(f.save());
    }
    const QByteArray before = readFile(path);
    // After fill leaves no free space, the save of a value grown by a 4000-character entry must
    // fail.
    disk.fill();
    UserSettingsFile f(path);
    f.settings().setValue("RecentBooks/folders", QStringList{"/books/new", QString(4000, 'x')});
    QVERIFY(!f.save());
    QVERIFY(!f.errorString().isEmpty());
    disk.release();
    // Once the space is freed, the file holds exactly the bytes it held before the failed save.
    QCOMPARE(readFile(path), before);
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
