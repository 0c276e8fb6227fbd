/*
 * Tests NotesRescue across a reader ended from outside, by a signal or a session logout, and
 * across the start after it. Unsaved notepad text goes to a kept file under the host's data
 * folder, the user may be asked to save or restore, and the host's end callback counts ends. Each
 * test builds a Reader over a temporary folder with fake dialogs, whose queued buttons and save
 * paths answer questions in order. It acts, then compares the questions, kept file, notes file and
 * notepad state. KeptWhileRestoring checks that restored text reaches the notepad before the kept
 * file is removed.
 */
#include "FakeDialogs.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "TypeText.h"
#include "UserInput.h"
#include "app/NotesRescue.h"
#include "app/NotesRescueReaderHost.h"
#include "tools/Note.h"
#include "tools/NoteFile.h"
#include "tools/Notepad.h"
#include "tools/RecoveredNotes.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Signal calls endSignal, Logout calls logout with an interaction callback, and Start calls
// offerKept.
enum class Event { Signal, Logout, Start };

const QString kRestore = QStringLiteral("Восстановить несохранённые заметки?");
// The question text must match exactly, including its CR LF.
const QString kSave = QStringLiteral("В блокноте несохраненный текст. \r\nСохранить?");
// The newline and trailing space check that text survives the round trip exactly.
const QString kTyped = QStringLiteral("заметка\nвторая строка ");
// Written to the notes file when each Reader is built; finding these bytes afterwards shows
// nothing was saved there.
const QByteArray kOldNotes = "old notes\r\n";

// The reader with a user's notes file saved earlier, the notepad closed or
// holding text typed since, the real host over a data folder that does not
// exist yet, and the end recorded.
struct Reader {
    // An empty `where` uses the temporary dir; fullDiskStillEnds passes the full disk's folder
    // instead.
    explicit Reader(const QString& where = QString()) : folder(where.isEmpty() ? dir.path() : where)
    {
        writeFile(notesPath(), kOldNotes);
    }
    // Opens the notepad and types into it as a user does.
    bool type(const QString& text)
    {
        notepad.show();
        QWidget* box = notepad.window()->textBox();
        // Waits for focus because typeText sends keys to the focus widget; gives false if focus
        // never arrives.
        if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
            return false;
        typeText(QApplication::focusWidget(), text);
        return notepad.notesModified();
    }
    QString notesPath() const { return folder + "/Notes.Txt"; }
    // The same data folder that the host below is given.
    QString keptPath() const { return folder + "/share/Orvanta/recovered-notes.txt"; }
    QStringList questions() const
    {
        QStringList q;
        for (const FakeDialogs::Message& m : dialogs->messages)
            q << m.text;
        return q;
    }

    // Members are initialised in declaration order, so this order is needed: folder reads dir,
    // notepad and host read folder, host takes notepad, and rescue takes host.
    QTemporaryDir dir;
    QString folder;
    FakeDialogs* dialogs = FakeDialogs::install();
    QWidget main;
    Notepad notepad{folder, &main};
    int ended = 0;
    // The end callback only counts, so tests can check how many times the reader was ended.
    NotesRescueReaderHost host{&main, notepad, folder + "/share/Orvanta", [this] { ++ended; }};
    NotesRescue rescue{host};
};

// Whether the kept file was still there each time the notepad's caption
// turned to unsaved: restored notes are in the notepad before the file goes.
class KeptWhileRestoring : public QObject {
public:
    explicit KeptWhileRestoring(QString path) : m_path(std::move(path))
    {
        qApp->installEventFilter(this);
    }
    int times = 0;
    bool keptEachTime = true;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const Note* note = qobject_cast<Note*>(watched);
        // Counts only title changes on Note windows to the modified caption.
        if (note && e->type() == QEvent::WindowTitleChange &&
            note->windowTitle() == Notepad::modifiedCaption()) {
            ++times;
            // Stays true only if the kept file existed at every such change.
            keptEachTime = keptEachTime && QFile::exists(m_path);
        }
        // Never consumes the event.
        return false;
    }

private:
    QString m_path;
};

using Buttons = QList<QMessageBox::StandardButton>;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Cancel = QMessageBox::Cancel;

} // namespace

// Registers Event so it can be a test data column.
Q_DECLARE_METATYPE(Event)

class TestNotesRescue : public QObject {
    Q_OBJECT
private slots:
    void paths_data();
    void paths();
    void savedNotesNotKept_data();
    void savedNotesNotKept();
    void damagedKeptNotes_data();
    void damagedKeptNotes();
    void fullDiskStillEnds();
};

// Each way a reader ends from outside, and the start after it. A null
// `keptBefore` / `keptAfter` is no kept file; a null `notepadText` is the
// notepad closed.
void TestNotesRescue::paths_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("keptBefore");
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<Buttons>("answers");
    QTest::addColumn<bool>("chooseFile");
    // What follows
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("interactionAsked");
    // logout's return value is compared against this column.
    QTest::addColumn<bool>("goesOn"); // the logout is not cancelled
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QByteArray>("keptAfter");
    QTest::addColumn<QByteArray>("notesFile");
    QTest::addColumn<QString>("notepadText");
    QTest::addColumn<bool>("modifiedAfter");

    // A null array means no kept file, unlike QByteArray("") in the last row, which is an empty
    // file.
    const QByteArray none;
    const QByteArray typedUtf8 = kTyped.toUtf8();
    // The bytes expected in the notes file after Yes and a chosen save path.
    const QByteArray saved = NoteFile::content(kTyped);
    const QString closed;
    // Non-Latin letters, a blank line and leading spaces; the kept file must hold their UTF-8
    // bytes exactly.
    const QString beyond = QStringLiteral("Ω ≠ 中\n\n  конец\n");

    QTest::newRow("signal, nothing unsaved")
        << Event::Signal << QString() << none << false << Buttons{} << false << QStringList{}
        << false << true << true << none << kOldNotes << closed << false;
    // The signal asks nothing and ends once. The kept file holds the typed UTF-8, the notes file
    // is untouched, and the notepad still shows the text as modified.
    QTest::newRow("signal, unsaved notes kept")
        << Event::Signal << kTyped << none << false << Buttons{} << false << QStringList{} << false
        << true << true << typedUtf8 << kOldNotes << kTyped << true;
    QTest::newRow("signal, letters beyond Windows-1251 kept exactly")
        << Event::Signal << beyond << none << false << Buttons{} << false << QStringList{} << false
        << true << true << beyond.toUtf8() << kOldNotes << beyond << true;

    QTest::newRow("logout, nothing unsaved: no interaction asked for")
        << Event::Logout << QString() << none << true << Buttons{} << false << QStringList{}
        << false << true << false << none << kOldNotes << closed << false;
    QTest::newRow("logout, asked, Yes, saved")
        << Event::Logout << kTyped << none << true << Buttons{Yes} << true << QStringList{kSave}
        << true << true << false << none << saved << kTyped << false;
    // Yes with no save path chosen: logout returns false, nothing is written, and the text stays
    // modified.
    QTest::newRow("logout, asked, Yes, save dialog cancelled")
        << Event::Logout << kTyped << none << true << Buttons{Yes} << false << QStringList{kSave}
        << true << false << false << none << kOldNotes << kTyped << true;
    QTest::newRow("logout, asked, No: discarded")
        << Event::Logout << kTyped << none << true << Buttons{No} << false << QStringList{kSave}
        << true << true << false << none << kOldNotes << kTyped << false;
    QTest::newRow("logout, asked, Cancel")
        << Event::Logout << kTyped << none << true << Buttons{Cancel} << false << QStringList{kSave}
        << true << false << false << none << kOldNotes << kTyped << true;
    // With interaction refused, nothing is asked: the notes are kept, logout goes on, and the
    // reader is not ended.
    QTest::newRow("logout, no interaction: kept, still unsaved")
        << Event::Logout << kTyped << none << false << Buttons{} << false << QStringList{} << true
        << true << false << typedUtf8 << kOldNotes << kTyped << true;

    QTest::newRow("start, nothing kept")
        << Event::Start << QString() << none << false << Buttons{} << false << QStringList{}
        << false << true << false << none << kOldNotes << closed << false;
    QTest::newRow("start, kept, Yes: restored unsaved")
        << Event::Start << QString() << beyond.toUtf8() << false << Buttons{Yes} << false
        << QStringList{kRestore} << false << true << false << none << kOldNotes << beyond << true;
    QTest::newRow("start, kept, No: dropped")
        << Event::Start << QString() << typedUtf8 << false << Buttons{No} << false
        << QStringList{kRestore} << false << true << false << none << kOldNotes << closed << false;
    // An empty kept file is removed without a question.
    QTest::newRow("start, kept file empty: dropped unasked")
        << Event::Start << QString() << QByteArray("") << false << Buttons{} << false
        << QStringList{} << false << true << false << none << kOldNotes << closed << false;
}

void TestNotesRescue::paths()
{
    QFETCH(Event, event);
    QFETCH(QString, typed);
    QFETCH(QByteArray, keptBefore);
    QFETCH(bool, interaction);
    QFETCH(Buttons, answers);
    QFETCH(bool, chooseFile);
    QFETCH(QStringList, questions);
    QFETCH(bool, interactionAsked);
    QFETCH(bool, goesOn);
    QFETCH(bool, ends);
    QFETCH(QByteArray, keptAfter);
    QFETCH(QByteArray, notesFile);
    QFETCH(QString, notepadText);
    QFETCH(bool, modifiedAfter);
    Reader r;
    // An empty `typed` leaves the notepad closed.
    if (!typed.isEmpty())
        QVERIFY(r.type(typed));
    // isNull, not isEmpty, so an empty kept file is still written.
    if (!keptBefore.isNull()) {
        QVERIFY(QDir().mkpath(r.folder + "/share/Orvanta"));
        QVERIFY(writeFile(r.keptPath(), keptBefore));
    }
    r.dialogs->buttons = answers;
    // Exactly one save answer is queued; nullopt stands for the save dialog being cancelled.
    r.dialogs->savePaths << (chooseFile ? std::optional(r.notesPath()) : std::nullopt);
    int asked = 0;
    // Created before the event, so it sees the title changes the restore makes.
    KeptWhileRestoring restoring(r.keptPath());

    switch (event) {
    case Event::Signal:
        r.rescue.endSignal();
        break;
    case Event::Logout:
        // The callback counts how often interaction is requested and answers with the row's
        // `interaction`.
        QCOMPARE(r.rescue.logout([&] {
            ++asked;
            return interaction;
        }),
                 goesOn);
        break;
    case Event::Start:
        r.rescue.offerKept();
        break;
    }

    QCOMPARE(r.questions(), questions);
    QCOMPARE(asked, interactionAsked ? 1 : 0);
    QCOMPARE(r.ended, ends ? 1 : 0);
    // Existence and content are checked separately, because readFile gives an empty array for a
    // missing file too.
    QCOMPARE(QFile::exists(r.keptPath()), !keptAfter.isNull());
    QCOMPARE(readFile(r.keptPath()), keptAfter.isNull() ? QByteArray() : keptAfter);
    QCOMPARE(readFile(r.notesPath()), notesFile);
    QCOMPARE(r.notepad.window() != nullptr, !notepadText.isNull());
    QCOMPARE(r.notepad.notesModified(), modifiedAfter);
    if (r.notepad.window()) {
        QCOMPARE(r.notepad.window()->text(), notepadText);
        QCOMPARE(r.notepad.window()->windowTitle(),
                 modifiedAfter ? Notepad::modifiedCaption() : Notepad::plainCaption());
    }
    // Only a start that opened the notepad restored anything, so only then must the title have
    // changed with the file still present.
    if (event == Event::Start && r.notepad.window()) {
        QVERIFY(restoring.times > 0);
        QVERIFY(restoring.keptEachTime);
    }
    if (!questions.isEmpty()) {
        const FakeDialogs::Message& m = r.dialogs->messages.first();
        QCOMPARE(m.title, "Orvanta");
        QCOMPARE(m.icon, QMessageBox::Question);
        // The restore question offers Yes and No; the ending question adds Cancel.
        QCOMPARE(m.buttons, event == Event::Start
                                ? QMessageBox::Yes | QMessageBox::No
                                : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
}

// Notes saved from the notepad's menu before the end are not unsaved notes:
// nothing is kept and nothing asked, though the notepad still shows them.
void TestNotesRescue::savedNotesNotKept_data()
{
    QTest::addColumn<Event>("event");
    QTest::newRow("signal") << Event::Signal;
    QTest::newRow("logout without interaction") << Event::Logout;
}

void TestNotesRescue::savedNotesNotKept()
{
    QFETCH(Event, event);
    Reader r;
    QVERIFY(r.type(kTyped));
    // The path the save dialog answers with when SaveNote is clicked.
    r.dialogs->savePaths << r.notesPath();
    QMenuBar* menu = r.notepad.window()->menuBar();
    QAction* save = r.notepad.window()->findChild<QAction*>("SaveNote");
    // Clicks the SaveNote action inside the menu bar, as a user would.
    UserInput::click(menu, menu->actionGeometry(save).center());
    // QTRY keeps processing events until the save has cleared the modified flag.
    QTRY_VERIFY(!r.notepad.notesModified());
    QCOMPARE(readFile(r.notesPath()), NoteFile::content(kTyped));

    if (event == Event::Signal)
        r.rescue.endSignal();
    else
        QVERIFY(r.rescue.logout([] { return false; }));

    QVERIFY(!QFile::exists(r.keptPath()));
    QCOMPARE(r.dialogs->messages.size(), 0);
    // A signal ends the reader once; a logout never ends it here.
    QCOMPARE(r.ended, event == Event::Signal ? 1 : 0);
}

// Whatever lies at the kept name, the start neither waits nor crashes; what
// can be read is offered, and goes once answered.
void TestNotesRescue::damagedKeptNotes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("restored"); // null: nothing offered
    QTest::addColumn<bool>("left");        // the thing at the name is still there
    // The expected text has each invalid byte replaced by U+FFFD.
    QTest::newRow("not UTF-8") << "bytes" << QStringLiteral("a\uFFFD\uFFFDb\nв") << false;
    QString cut; // the first kMaxBytes, in lines the notepad lays out quickly
    // Builds the expected text: kMaxBytes of 'x' in lines of at most kMaxLine, joined by newlines.
    // With kMaxBytes 10 and kMaxLine 4 this gives "xxxx\nxxxx\nxx".
    for (qsizetype left = RecoveredNotes::kMaxBytes; left > 0; left -= RecoveredNotes::kMaxLine)
        cut += (cut.isEmpty() ? "" : "\n") + QString(qMin(left, RecoveredNotes::kMaxLine), u'x');
    QTest::newRow("far too long, one line") << "long" << cut << false;
    // A folder or a pipe is offered nothing and stays in place; the pipe also checks that the
    // start does not block on it.
    QTest::newRow("a folder") << "folder" << QString() << true;
    QTest::newRow("a pipe") << "pipe" << QString() << true;
}

void TestNotesRescue::damagedKeptNotes()
{
    QFETCH(QString, kind);
    QFETCH(QString, restored);
    QFETCH(bool, left);
    Reader r;
    QVERIFY(QDir().mkpath(r.folder + "/share/Orvanta"));
    const QByteArray path = QFile::encodeName(r.keptPath());
    if (kind == "bytes")
        QVERIFY(writeFile(r.keptPath(), "a\xff\xfe"
                                        "b\n\xd0\xb2"));
    if (kind == "long")
        QVERIFY(writeFile(r.keptPath(), QByteArray(10 * 1024 * 1024, 'x')));
    if (kind == "folder")
        QVERIFY(QDir().mkpath(r.keptPath()));
    if (kind == "pipe")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    // One Yes, used only if a restore question is asked.
    r.dialogs->buttons = {Yes};

    r.rescue.offerKept();

    QCOMPARE(r.dialogs->messages.size(), restored.isNull() ? 0 : 1);
    QCOMPARE(r.notepad.window() != nullptr, !restored.isNull());
    if (r.notepad.window()) {
        QCOMPARE(r.notepad.window()->text(), restored);
        QVERIFY(r.notepad.notesModified());
    }
    // QFileInfo::exists is true for a folder or pipe as well as a file.
    QCOMPARE(QFileInfo::exists(r.keptPath()), left);
    QCOMPARE(readFile(r.notesPath()), kOldNotes);
}

// No room for the kept notes: the signal still ends the reader, nothing is
// half written and the user's notes file keeps its bytes.
void TestNotesRescue::fullDiskStillEnds()
{
    FullDisk disk;
    Reader r(disk.path());
    QVERIFY(QDir().mkpath(r.folder + "/share/Orvanta"));
    QVERIFY(r.type(kTyped));
    // Filled only after typing, so that writing the kept notes is what meets the full disk.
    disk.fill();
    r.rescue.endSignal();
    disk.release();
    QCOMPARE(r.ended, 1);
    // No entry at all, not even a partly written file.
    QCOMPARE(disk.entries("/share/Orvanta"), QStringList());
    QCOMPARE(readFile(r.notesPath()), kOldNotes);
    // Since nothing was kept, the notepad still counts its text as unsaved.
    QVERIFY(r.notepad.notesModified());
}

QTEST_MAIN(TestNotesRescue)
#include "tst_notesrescue.moc"
