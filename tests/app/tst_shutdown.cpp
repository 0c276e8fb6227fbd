/*
 * Drives the reader's shutdown through the real ShutdownReaderHost with fake dialogs, for both the
 * exit command and the window close. Each Reader fixture writes a configuration file, changes the
 * font in memory and shows a notepad, optionally with unsaved text; the scripted button answers
 * and save-dialog results then pick a path. The checks cover which questions were asked, whether
 * the end callback ran, whether the notes were saved, the notepad's state and title, and whether
 * the configuration was rewritten, which happens only when a window close ends. The full-disk test
 * fills the disk around the close and expects a failure message while the old files stay as they
 * were.
 */
#include "FakeDialogs.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "app/Shutdown.h"
#include "app/ShutdownReaderHost.h"
#include "book/ReaderContext.h"
#include "formats/AtomicFile.h"
#include "formats/ConfigFile.h"
#include "tools/Note.h"
#include "tools/Notepad.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// The exact texts of the quit question and the unsaved-notes question, compared in full, the CRLF
// inside the second included.
const QString kQuit = QStringLiteral("Завершить работу?");
const QString kNotes = QStringLiteral("В блокноте несохраненный текст. \r\nСохранить?");
// The configuration as it lies on disk at start, with CRLF line ends; every test that expects no
// rewrite compares the file byte for byte with this.
const QByteArray kConfig = "[Config]\r\nMediaDir=/media/book\r\n"
                           "Color Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                           "FontName=MS Sans Serif\r\nFontSize = 12\r\n";

// The reader at its end: a configuration file, the font enlarged to 14 since
// the start, an open notepad, and the real host with the end recorded.
struct Reader {
    // where replaces the temporary folder; the full-disk test passes a folder on the filled disk.
    explicit Reader(bool unsavedNotes, const QString& where = QString())
        : folder(where.isEmpty() ? dir.path() : where)
    {
        QFile f(ctx.config.path());
        f.open(QIODevice::WriteOnly);
        f.write(kConfig);
        f.close();
        // The font changes only in memory, so a rewritten file differs from kConfig and an
        // untouched one does not.
        ctx.settings.textFontName = "Arial";
        ctx.settings.textFontSize = 14;
        notepad.show();
        // Typing marks the notepad's text modified, which is what raises the notes question.
        if (unsavedNotes)
            notepad.window()->textBox()->insertPlainText("заметка");
    }
    QByteArray config() const { return readFile(ctx.config.path()); }
    QString notesPath() const { return folder + "/Notes.Txt"; }
    QStringList questions() const
    {
        QStringList q;
        for (const FakeDialogs::Message& m : dialogs->messages)
            q << m.text;
        return q;
    }

    // Members are built in declaration order: dir exists before folder reads its path, the fake
    // dialogs are installed before anything is built, and ctx, main and notepad exist before host
    // and shutdown bind to them.
    QTemporaryDir dir;
    QString folder;
    FakeDialogs* dialogs = FakeDialogs::install();
    ReaderContext ctx{folder};
    QWidget main;
    Notepad notepad{folder, &main};
    // Counts calls of the end callback; every test expects 0 or 1.
    int ended = 0;
    ShutdownReaderHost host{&main, ctx, notepad, [this] { ++ended; }};
    Shutdown shutdown{host};
};

using Buttons = QList<QMessageBox::StandardButton>;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

} // namespace

class TestShutdown : public QObject {
    Q_OBJECT
private slots:
    void paths_data();
    void paths();
    void closeDiscardsNotesSoExitAsksOnce();
    void questions();
    void fullDisk_data();
    void fullDisk();
};

void TestShutdown::paths_data()
{
    QTest::addColumn<bool>("windowClose");
    QTest::addColumn<bool>("unsavedNotes");
    QTest::addColumn<Buttons>("answers");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("ends");
    // chooseFile says whether the save dialog returns the notes path or nullopt; notepadUnloaded
    // means the notepad's window is gone afterwards.
    QTest::addColumn<bool>("notesSaved");
    QTest::addColumn<bool>("notesModifiedAfter");
    QTest::addColumn<bool>("notepadUnloaded");

    // Exit command: never writes the configuration.
    QTest::newRow("exit, no notes, Yes")
        << false << false << Buttons{Yes} << false << true << false << false << true;
    // No to the quit question on the exit command stops there, so the notes question never comes
    // and only one message is recorded.
    QTest::newRow("exit, No") << false << true << Buttons{No} << false << false << false << true
                              << false;
    // No to the notes question ends without saving, and the text stays modified.
    QTest::newRow("exit, notes, No: ends without saving")
        << false << true << Buttons{Yes, No} << false << true << false << true << false;
    QTest::newRow("exit, notes, Cancel")
        << false << true << Buttons{Yes, Cancel} << false << false << false << true << false;
    QTest::newRow("exit, notes, Yes, dialog cancelled")
        << false << true << Buttons{Yes, Yes} << false << false << false << true << false;
    QTest::newRow("exit, notes, Yes, saved")
        << false << true << Buttons{Yes, Yes} << true << true << true << false << true;

    // Window close: the notepad question comes even after No to the first.
    QTest::newRow("close, no notes, Yes")
        << true << false << Buttons{Yes} << false << true << false << false << false;
    QTest::newRow("close, no notes, No")
        << true << false << Buttons{No} << false << false << false << false << false;
    // After No to quitting, a window close still asks about the notes: No discards them, so they
    // are no longer modified, and Yes saves them; neither answer ends the program.
    QTest::newRow("close, No, notes, No: discarded, goes on")
        << true << true << Buttons{No, No} << false << false << false << false << false;
    QTest::newRow("close, No, notes, Yes: saved, goes on")
        << true << true << Buttons{No, Yes} << true << false << true << false << false;
    QTest::newRow("close, No, notes, Cancel")
        << true << true << Buttons{No, Cancel} << false << false << false << true << false;
    QTest::newRow("close, notes, Yes, dialog cancelled")
        << true << true << Buttons{Yes, Yes} << false << false << false << true << false;
    QTest::newRow("close, notes, Cancel")
        << true << true << Buttons{Yes, Cancel} << false << false << false << true << false;
    QTest::newRow("close, notes, No: ends without saving")
        << true << true << Buttons{Yes, No} << false << true << false << false << false;
    QTest::newRow("close, notes, Yes, saved")
        << true << true << Buttons{Yes, Yes} << true << true << true << false << false;
}

void TestShutdown::paths()
{
    QFETCH(bool, windowClose);
    QFETCH(bool, unsavedNotes);
    QFETCH(Buttons, answers);
    QFETCH(bool, chooseFile);
    QFETCH(bool, ends);
    QFETCH(bool, notesSaved);
    QFETCH(bool, notesModifiedAfter);
    QFETCH(bool, notepadUnloaded);
    Reader r(unsavedNotes);
    r.dialogs->buttons = answers;
    // One scripted result for the save dialog: the notes path, or nullopt, which cancels it.
    r.dialogs->savePaths << (chooseFile ? std::optional(r.notesPath()) : std::nullopt);

    // windowClose returns whether the program ends; exitCommand returns nothing, so its end is
    // seen only through ended.
    if (windowClose)
        QCOMPARE(r.shutdown.windowClose(), ends);
    else
        r.shutdown.exitCommand();

    // One message per scripted answer shows that no question was skipped or added.
    QCOMPARE(r.dialogs->messages.size(), answers.size());
    QCOMPARE(r.ended, ends ? 1 : 0);
    QCOMPARE(QFile::exists(r.notesPath()), notesSaved);
    QCOMPARE(r.notepad.notesModified(), notesModifiedAfter);
    QCOMPARE(r.notepad.window() == nullptr, notepadUnloaded);
    if (!notepadUnloaded)
        QCOMPARE(r.notepad.window()->windowTitle(),
                 notesModifiedAfter ? "Orvanta - Блокнот (*)" : "Orvanta - Блокнот");

    // Only a window close that ends writes the configuration; a fresh ConfigFile load reads back
    // the font set in memory, 14 instead of the file's 12.
    if (windowClose && ends) {
        ReaderSettings next; // what the next start reads
        QCOMPARE(ConfigFile(r.dir.path()).load(&next), ConfigFile::Loaded);
        QCOMPARE(next.textFontName, "Arial");
        QCOMPARE(next.textFontSize, 14);
        QVERIFY(r.config().contains("Fontsize=14\r\n"));
    } else {
        QCOMPARE(r.config(), kConfig);
    }
}

void TestShutdown::closeDiscardsNotesSoExitAsksOnce()
{
    // The close discards the notes, so the later exit finds nothing unsaved and the third question
    // is the quit question again; the configuration is never rewritten because only the exit ends.
    Reader r(true);
    r.dialogs->buttons = {No, No, Yes};
    QVERIFY(!r.shutdown.windowClose());
    QCOMPARE(r.ended, 0);
    r.shutdown.exitCommand();
    QCOMPARE(r.questions(), QStringList({kQuit, kNotes, kQuit}));
    QCOMPARE(r.ended, 1);
    QCOMPARE(r.config(), kConfig);
}

void TestShutdown::questions()
{
    Reader r(true);
    r.dialogs->buttons = {Yes, Yes};
    // The save dialog is cancelled, so exactly one save request is recorded.
    r.dialogs->savePaths << std::nullopt;
    r.shutdown.exitCommand();
    QCOMPARE(r.questions(), QStringList({kQuit, kNotes}));
    const FakeDialogs::Message& quit = r.dialogs->messages[0];
    QCOMPARE(quit.title, "Orvanta");
    QCOMPARE(quit.icon, QMessageBox::Question);
    QCOMPARE(quit.buttons, QMessageBox::Yes | QMessageBox::No);
    const FakeDialogs::Message& notes = r.dialogs->messages[1];
    QCOMPARE(notes.title, "Orvanta");
    QCOMPARE(notes.icon, QMessageBox::Question);
    QCOMPARE(notes.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(r.dialogs->saveRequests.size(), 1);
    // The save dialog proposes the notes file name inside the book folder.
    QCOMPARE(r.dialogs->saveRequests[0].title, "Сохранить статью");
    QCOMPARE(r.dialogs->saveRequests[0].fileName, "Notes.Txt");
    QCOMPARE(r.dialogs->saveRequests[0].folder, r.dir.path());
}

// No room left on the disk: the close shows a message naming the file that
// could not be written and keeps the old one.
void TestShutdown::fullDisk_data()
{
    QTest::addColumn<bool>("unsavedNotes");
    QTest::addColumn<Buttons>("answers");
    QTest::addColumn<QString>("failedFile");
    QTest::addColumn<bool>("ends");
    // A configuration write failure at the close still ends the program; a notes write failure
    // does not.
    QTest::newRow("configuration at the close") << false << Buttons{Yes} << "Quillet.cfg" << true;
    QTest::newRow("notes at the close") << true << Buttons{Yes, Yes} << "Notes.Txt" << false;
}

void TestShutdown::fullDisk()
{
    QFETCH(bool, unsavedNotes);
    QFETCH(Buttons, answers);
    QFETCH(QString, failedFile);
    QFETCH(bool, ends);
    FullDisk disk;
    Reader r(unsavedNotes, disk.path());
    // Written before the disk is filled, so its old content can be checked after the failed save.
    QVERIFY(writeFile(r.notesPath(), "old notes\r\n"));
    r.dialogs->buttons = answers;
    r.dialogs->savePaths << r.notesPath();

    // The disk is full only around the close and is released before the files are read back.
    disk.fill();
    QCOMPARE(r.shutdown.windowClose(), ends);
    disk.release();

    QCOMPARE(r.ended, ends ? 1 : 0);
    QCOMPARE(r.config(), kConfig);
    QCOMPARE(readFile(r.notesPath()), QByteArray("old notes\r\n"));
    // One message beyond the answered questions: the write-failure report.
    QCOMPARE(r.dialogs->messages.size(), answers.size() + 1);
    const FakeDialogs::Message& failure = r.dialogs->messages.last();
    QCOMPARE(failure.icon, QMessageBox::Critical);
    QCOMPARE(failure.title, Dialogs::writeFailureTitle());
    // The expected reason depends on the file system: ENOSPC when it is tmpfs, EFBIG otherwise, as
    // local-encoding strerror text.
    const QString reason = QString::fromLocal8Bit(strerror(disk.isTmpfs() ? ENOSPC : EFBIG));
    QCOMPARE(failure.text, AtomicFile::failureMessage(r.folder + "/" + failedFile, reason));
    // A failed notes save leaves the text modified, so nothing typed is lost.
    if (unsavedNotes)
        QVERIFY(r.notepad.notesModified());
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
