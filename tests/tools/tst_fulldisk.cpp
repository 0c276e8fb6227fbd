/*
 * Each test builds its own FullDisk scratch folder, writes old bytes into the file a row names,
 * fills the disk, runs the row's Write and checks that it fails, that the old bytes stay and that
 * the folder listing is unchanged. It then runs the same Write with room again and expects it to
 * succeed. The Write functions take the full disk's folder plus a folder elsewhere, so one test
 * body serves config, bookmark, note, export and picture writers alike. Two further cases cover a
 * copy cut off part way and the start-up cleanup of temporary files from writes that never
 * finished.
 */
#include "FullDisk.h"
#include "TestFiles.h"
#include "formats/AtomicFile.h"
#include "formats/ConfigFile.h"
#include "formats/ReaderSettings.h"
#include "media/PictureCopy.h"
#include "tools/BookmarkFile.h"
#include "tools/NoteFile.h"
#include "tools/RecoveredNotes.h"
#include "tools/TextExport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Every kind of file the reader writes, on a file system with no room left:
// the write reports failure, the old file keeps every byte and no temporary
// file stays behind. With room again the same write succeeds.
class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a target path relative to the disk's folder, the bytes it starts with and the
    // Write that replaces them; the test body runs that Write twice.
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void largeWriteCutOffMidway();
    void leftoversOfCutOffWrites();
};

namespace {

using Write = std::function<bool(const QString& folder, const QString& outside)>;

// The existing configuration, favourites section included; the rows that rewrite it must leave
// exactly these bytes when the disk is full.
const QByteArray kOldConfig =
    "[Config]\r\nMediaDir=/media/book\r\nFontName=Arial\r\n"
    "FontSize=12\r\n[FontFavors]\r\nFFCount=1\r\nFavor1=Arial,12 \xef\xf2\r\n";
// Existing bookmark lines as raw bytes, compared byte for byte after each bookmark row.
const QByteArray kOldBookmarks =
    "\xd9\xf3\xea\xe0~4~12\r\n\xcc\xf3\xf1\xee\xf0 \xf7\xf3\xe6\xee\xe9\r\n"
    "\xce\xec\xf3\xf2~3~15\r\n";

} // namespace

// QTest::addColumn and QFETCH need a registered metatype to carry the std::function.
Q_DECLARE_METATYPE(Write)

void TestFullDisk::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("file"); // relative to the folder
    QTest::addColumn<QByteArray>("old");
    // The second folder argument is used only by the picture row, as the source of the copy.
    QTest::addColumn<Write>("write");

    QTest::newRow("media folder setting")
        << "Quillet.cfg" << kOldConfig << Write([](const QString& d, const QString&) {
               return ConfigFile(d).writeMediaDir("/srv/media");
           });
    ReaderSettings font;
    font.textFontName = "Times New Roman";
    font.textFontSize = 14;
    QTest::newRow("font at the window close")
        << "Quillet.cfg" << kOldConfig << Write([font](const QString& d, const QString&) {
               return ConfigFile(d).writeFont(font);
           });
    QTest::newRow("configuration repair")
        << "Quillet.cfg" << QByteArray("[Config]\r\nMediaDir=/m\r\n")
        << Write([](const QString& d, const QString&) { return ConfigFile(d).repair(); });
    QTest::newRow("favourite removed from the configuration")
        << "Quillet.cfg" << kOldConfig << Write([](const QString& d, const QString&) {
               return ConfigFile(d).ini().remove("FontFavors", "Favor1");
           });
    QTest::newRow("bookmark added")
        << "RES/bookmarks.dat" << kOldBookmarks << Write([](const QString& d, const QString&) {
               return BookmarkFile(d).append({"Плес", 2, 0});
           });
    QTest::newRow("bookmark deleted")
        << "RES/bookmarks.dat" << kOldBookmarks
        << Write([](const QString& d, const QString&) { return BookmarkFile(d).remove("Омут"); });
    QTest::newRow("all bookmarks deleted, foreign line kept")
        << "RES/bookmarks.dat" << kOldBookmarks
        << Write([](const QString& d, const QString&) { return BookmarkFile(d).removeAll(); });
    QTest::newRow("notes") << "Notes.Txt" << QByteArray("old notes\r\n")
                           << Write([](const QString& d, const QString&) {
                                  return NoteFile::write(d + "/Notes.Txt", "новые заметки");
                              });
    // The row's file name must be where RecoveredNotes::path puts the file, since both checks in
    // the test body read that path.
    QTest::newRow("notes kept for the next start")
        << "recovered-notes.txt" << QByteArray("old kept notes")
        << Write([](const QString& d, const QString&) {
               return RecoveredNotes::write(RecoveredNotes::path(d), "новые заметки Ω");
           });
    QTest::newRow("text export") << "art.txt" << QByteArray("old text\r\n")
                                 << Write([](const QString& d, const QString&) {
                                        return TextExport::writeFile(
                                            d + "/art.txt", TextExport::plainFile("Текст"));
                                    });
    QTest::newRow("rich text export")
        << "art.rtf" << QByteArray("{\\rtf1 old}\r\n")
        << Write([](const QString& d, const QString&) {
               return TextExport::writeFile(d + "/art.rtf", TextExport::richFile("{\\rtf1 new}"));
           });
    // The source sits outside the full disk, so only writing the target can run out of room.
    QTest::newRow("picture save") << "MAP.GIF" << QByteArray("GIF89a old")
                                  << Write([](const QString& d, const QString& outside) {
                                         return PictureCopy::copyReplacing(outside + "/MAP.GIF",
                                                                           d + "/MAP.GIF");
                                     });
}

void TestFullDisk::failedWriteKeepsOldFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, old);
    QFETCH(Write, write);

    QTemporaryDir outside; // the picture's source, on a disk with room
    // The new picture is 311 bytes ("GIF89a new " is 11, plus 300), unlike the 10-byte old one, so
    // the success check that the file changed can hold.
    QVERIFY(
        writeFile(outside.path() + "/MAP.GIF", QByteArray("GIF89a new ") + QByteArray(300, 'p')));

    FullDisk disk;
    // The test goes on either way; largeWriteCutOffMidway is the case that skips without a tmpfs.
    if (!disk.isTmpfs())
        qInfo("no tmpfs here: a file size limit stands for the full disk");
    // Made before anything is written, so the bookmark rows have their folder; the other rows
    // leave it empty.
    QDir(disk.path()).mkdir("RES");
    const QString path = disk.path() + "/" + file;
    QVERIFY(writeFile(path, old));
    // For "RES/bookmarks.dat" this gives "/RES", so the listing watched is the folder where a
    // temporary file of that write would appear.
    const QString sub = file.contains('/') ? "/RES" : "";
    // Taken before fill(), so any file the failed write leaves behind shows up as a difference.
    const QStringList before = disk.entries(sub);

    // The result is kept and release() runs before any check, so an early return from a failed
    // QVERIFY happens only once the room is back.
    disk.fill();
    const bool written = write(disk.path(), outside.path());
    disk.release();
    QVERIFY(!written);
    QCOMPARE(readFile(path), old);
    QCOMPARE(disk.entries(sub), before);

    // Same Write, now with room: it must succeed and change the file, still without a stray entry.
    QVERIFY(write(disk.path(), outside.path()));
    QVERIFY(readFile(path) != old);
    QCOMPARE(disk.entries(sub), before);
}

// A copy larger than the room left fails part way through its pieces.
void TestFullDisk::largeWriteCutOffMidway()
{
    FullDisk disk;
    if (!disk.isTmpfs())
        QSKIP("needs a tmpfs of its own");
    QTemporaryDir outside;
    // 1 MiB, 1048576 bytes, written outside the full disk.
    const QByteArray big(1024 * 1024, 'v');
    QVERIFY(writeFile(outside.path() + "/clip.avi", big));
    const QString target = disk.path() + "/clip.avi";
    QVERIFY(writeFile(target, "old clip"));
    // The copy fails, and the target still holds "old clip" while clip.avi is the folder's only
    // entry, so no partial piece stays.
    QVERIFY(!PictureCopy::copyReplacing(outside.path() + "/clip.avi", target));
    QCOMPARE(readFile(target), QByteArray("old clip"));
    QCOMPARE(disk.entries(), QStringList{"clip.avi"});
}

// A write killed before its rename leaves its temporary file: the start
// removes those of processes that are gone, and nothing else.
void TestFullDisk::leftoversOfCutOffWrites()
{
    QTemporaryDir dir;
    const qint64 self = QCoreApplication::applicationPid();
    // Each kept name misses the leftover pattern in one way: no .tmp suffix, a five-letter tag, no
    // process number, or this process's own number.
    const QStringList kept = {
        "bookmarks.dat",
        "bookmarks.dat.SnTXLd",                                 // not ours
        "bookmarks.dat.orvanta-12-Ab3dE.tmp",                   // five letters: not ours
        "notes.orvanta-x-Ab3dEf.tmp",                           // no process number
        QString("Quillet.cfg.orvanta-%1-Ab3dEf.tmp").arg(self), // a write in progress
    };
    // The large process numbers here are expected to belong to no running process, so both files
    // count as leftovers.
    const QStringList removed = {
        "bookmarks.dat.orvanta-2147483646-SnTXLd.tmp",
        "Quillet.cfg.orvanta-999999999-q1W2e3.tmp",
    };
    for (const QString& name : kept + removed)
        QVERIFY(writeFile(dir.filePath(name), "x"));
    // The return value counts removed files, here 2.
    QCOMPARE(AtomicFile::removeLeftovers(dir.path()), int(removed.size()));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = kept;
    // Both lists are sorted because entryList's order need not match the order given above.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

// The file writers need no widgets, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
