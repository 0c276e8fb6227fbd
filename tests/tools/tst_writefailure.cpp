/*
 * Drives each user command that saves a file through the reader's main window while the book's
 * folder and the user's configuration folder lie on a disk that FullDisk fills. Each data row
 * names the file the command writes and a Command that starts it. Commands answer file and colour
 * requests through FakeDialogs and handle modal windows through WhenReady callbacks set up before
 * the triggering call. The test body builds a book, points XDG_CONFIG_HOME at the full disk, fills
 * the disk, runs the command and frees the space. It then requires exactly one critical message
 * matching what Dialogs and AtomicFile produce for that path and reason.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "FullDisk.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "UserInput.h"
#include "formats/AtomicFile.h"
#include "frame/Form1.h"
#include "tools/Note.h"
#include "tools/Notepad.h"
#include "tools/frmBookMark.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>

// Every command that writes a user's file, run from the main window onto a
// full disk: the failure is told with the one title and a text that names
// the file and gives the system's reason.
namespace {

using UserInput::WhenReady;

// The test body builds one Setting per row, so every command gets the open reader, the fake
// dialogs and the full path it is expected to fail on.
struct Setting {
    Reader& reader;
    FakeDialogs& dialogs;
    QString target; // a file on the full disk
};
using Command = std::function<void(const Setting&)>;

// QVERIFY2 returns from this helper only, so a missing button marks the test failed and skips the
// click, but the caller carries on.
void clickButton(QWidget* window, const char* name)
{
    auto* b = window->findChild<QPushButton*>(name);
    QVERIFY2(b, name);
    UserInput::click(b, b->rect().center());
}

} // namespace

// Registering Command lets QTest::addColumn hold the lambdas as a data column.
Q_DECLARE_METATYPE(Command)

class TestWriteFailure : public QObject {
    Q_OBJECT
private slots:
    void toldWithTitlePathAndReason_data();
    void toldWithTitlePathAndReason();
};

void TestWriteFailure::toldWithTitlePathAndReason_data()
{
    QTest::addColumn<QString>("file"); // in the book's folder
    QTest::addColumn<Command>("command");

    QTest::newRow("article saved") << "article.txt" << Command([](const Setting& s) {
        // The save path is queued before trigger(), which asks the fake dialogs for it.
        s.dialogs.savePaths << s.target;
        s.reader.form.menuItem("SaveToFile")->trigger();
    });
    QTest::newRow("notes saved") << "Notes.Txt" << Command([](const Setting& s) {
        // The notepad is opened first; the path is queued afterwards, before the notepad's own
        // SaveNote action asks for it.
        s.reader.form.menuItem("OpenNote")->trigger();
        s.dialogs.savePaths << s.target;
        s.reader.form.notepad().window()->findChild<QAction*>("SaveNote")->trigger();
    });
    QTest::newRow("bookmark added") << "RES/bookmarks.dat" << Command([](const Setting& s) {
        // WhenReady is set up before trigger() because the bookmark dialog runs modally inside
        // that call and blocks it until closed.
        WhenReady add([] { return activeModal<frmBookMark>() != nullptr; },
                      [] {
                          frmBookMark* dlg = activeModal<frmBookMark>();
                          clickButton(dlg, "NewM");
                          clickButton(dlg, "AddM");
                          dlg->reject(); // a failed add keeps it open
                      });
        s.reader.form.menuItem("BookMark")->trigger();
        QVERIFY(add.fired());
    });
    QTest::newRow("settings kept") << "Quillet.cfg" << Command([](const Setting& s) {
        // The queued colour answers the colour request made by the button clicked below, so the
        // settings change and must be written.
        s.dialogs.colors << QColor(Qt::darkRed);
        WhenReady ok(
            [] {
                QWidget* w = QApplication::activeModalWidget();
                return w && w->objectName() == "SetUpWindow";
            },
            [] {
                QWidget* w = QApplication::activeModalWidget();
                clickButton(w, "SSCommand1(2)");
                clickButton(w, "OK");
                if (w->isVisible())
                    w->close(); // never left open: the test fails, not hangs
            });
        s.reader.form.menuItem("SetUp")->trigger();
        QVERIFY(ok.fired());
    });
    // The user's own configuration, not the book's.
    QTest::newRow("reading option kept")
        << "config/Orvanta/Orvanta.ini" << Command([](const Setting& s) {
               WhenReady ok(
                   [] {
                       QWidget* w = QApplication::activeModalWidget();
                       return w && w->objectName() == "SetUpWindow";
                   },
                   [] {
                       QWidget* w = QApplication::activeModalWidget();
                       // Any change of state will do; the click flips whatever the box held.
                       auto* resume = w->findChild<QCheckBox*>("chkResume");
                       UserInput::click(resume, resume->rect().center());
                       clickButton(w, "OK");
                       if (w->isVisible())
                           w->close();
                   });
               s.reader.form.menuItem("SetUp")->trigger();
               QVERIFY(ok.fired());
           });
}

void TestWriteFailure::toldWithTitlePathAndReason()
{
    QFETCH(QString, file);
    QFETCH(Command, command);
    // The fake dialogs are installed before the reader opens, so every message of the run is
    // recorded.
    FakeDialogs* dialogs = FakeDialogs::install();
    FixtureBook book;
    book.addArticle("1.", "Щука", "Щука караулит добычу в траве.");
    book.setConfig("[Config]\r\nMediaDir=" + book.mediaFolder() + "\r\n");
    book.write();
    // The bookmarks file exists before the disk fills, so the bookmark command writes over a file
    // already there.
    QVERIFY(writeFile(book.folder() + "/RES/bookmarks.dat", ""));
    // The whole book on the disk that fills: its own files are written there.
    FullDisk disk(book.folder());
    // The user's configuration on the same disk.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The guard puts the old value back however the test ends, including an early return from a
    // failed QVERIFY.
    const auto restore = qScopeGuard([&config] { qputenv("XDG_CONFIG_HOME", config); });
    QVERIFY(QDir().mkpath(disk.path() + "/config/Orvanta"));
    // This is set before openReader(), so the configuration path the reader uses lies on the full
    // disk.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path() + "/config"));
    auto r = openReader(book);
    QVERIFY(r);
    const QString target = disk.path() + "/" + file;
    // On tmpfs the fill ends in ENOSPC, otherwise in EFBIG; strerror gives the text that the
    // message must quote.
    const QString reason =
        QString::fromLocal8Bit(strerror(disk.isTmpfs() ? ENOSPC : EFBIG)); // as FullDisk fills

    // The disk is full only while the command runs; release() frees it before the checks so
    // nothing later fails for lack of space.
    disk.fill();
    command({*r, *dialogs, target});
    disk.release();

    QList<FakeDialogs::Message> critical;
    // Messages with other icons are left out, so a command may show other boxes on the way.
    for (const FakeDialogs::Message& m : dialogs->messages) {
        if (m.icon == QMessageBox::Critical)
            critical << m;
    }
    // A failure reported twice, or not at all, fails the row.
    QCOMPARE(critical.size(), 1);
    QCOMPARE(critical[0].title, Dialogs::writeFailureTitle());
    QCOMPARE(critical[0].text, AtomicFile::failureMessage(target, reason));
    // Beyond matching failureMessage, the text itself must show the native path and the reason, so
    // a change made to both sides at once cannot hide them.
    QVERIFY2(critical[0].text.contains(QDir::toNativeSeparators(target)) &&
                 critical[0].text.contains(reason),
             qPrintable(critical[0].text));
}

QTEST_MAIN(TestWriteFailure)
#include "tst_writefailure.moc"
