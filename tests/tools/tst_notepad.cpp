/*
 * Each test builds a fresh Fixture: a new notes folder, a plain main widget and a Notepad whose
 * Note window is driven through menu actions found by objectName, typed keys and the clipboard.
 * FakeDialogs stands in the place of real dialogs: the test queues the buttons and save paths that
 * answer them, and reads back the messages and save requests that were raised. The checks cover
 * the window's captions, the modified marker in its title, the bytes NoteFile writes, the save and
 * close questions under each answer, characters Windows-1251 cannot hold, and the return to the
 * main window and the help signal.
 */
#include "FakeDialogs.h"
#include "formats/Cp1251.h"
#include "tools/Note.h"
#include "tools/NoteFile.h"
#include "tools/Notepad.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The two titles tell the state apart: the second, with "(*)", appears while the notes have
// unsaved changes.
const QString kPlain = QStringLiteral("Orvanta - Блокнот");
const QString kModified = QStringLiteral("Orvanta - Блокнот (*)");

// A main window, its notepad and the dialogs; notes are saved into dir.
struct Fixture {
    Fixture()
    {
        main.resize(400, 300);
        // show() creates the Note window, so note() is set as soon as a Fixture exists.
        notepad.show();
    }
    // After a close that ends the window, note() becomes null, as close() checks; the helpers
    // below assume it is open.
    Note* note() const { return notepad.window(); }
    QPlainTextEdit* t() const { return note()->textBox(); }
    void trigger(const char* item) const
    {
        // qFatal stops the whole run, since a QVERIFY here would only return from trigger and the
        // test would go on without the action.
        QAction* a = note()->findChild<QAction*>(item);
        if (!a)
            qFatal("no menu item %s", item);
        a->trigger();
    }
    QString notesPath() const { return dir.path() + "/Notes.Txt"; }
    QByteArray saved() const
    {
        QFile f(notesPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    // Members are built in declaration order: dir and main exist before notepad, which takes dir's
    // path and main as its parent, and notepad is destroyed before both.
    QTemporaryDir dir;
    FakeDialogs* dialogs = FakeDialogs::install();
    QWidget main;
    Notepad notepad{dir.path(), &main};
};

} // namespace

class TestNotepad : public QObject {
    Q_OBJECT
private slots:
    void windowAndMenus();
    void everyChangeMarksTheNotes();
    void noteFileContent_data();
    void noteFileContent();
    void save_data();
    void save();
    void charactersBeyondTheEncoding_data();
    void charactersBeyondTheEncoding();
    void close_data();
    void close();
    void clipboard();
    void editKeysDoWhatTheMenuDoes();
    void mainWindowAndHelp();
};

void TestNotepad::windowAndMenus()
{
    Fixture f;
    Note* note = f.note();
    QCOMPARE(note->objectName(), "Note");
    QCOMPARE(note->windowTitle(), kPlain);
    QVERIFY(!note->isModal());
    QCOMPARE(f.t()->objectName(), "t");
    QVERIFY(f.t()->toPlainText().isEmpty());
    // Captions keep their & accelerator marks and are matched by object name.
    const QList<QPair<const char*, QString>> items = {
        {"mnuCut", "Вы&резать"},     {"mnuCopy", "&Копировать"},
        {"mnuPaste", "&Вставить"},   {"SaveNote", "&Сохранить в файле!"},
        {"mnuQuillet", "&Orvanta!"}, {"CloseNote", "&Закрыть!"},
        {"noteHelp", "Помощь!"},
    };
    for (const auto& [name, caption] : items)
        QCOMPARE(note->findChild<QAction*>(name)->text(), caption);
    QCOMPARE(note->findChild<QAction*>("mnuCopy")->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(note->findChild<QMenu*>("mnuEdit")->title(), "&Правка");

    // A second show() brings back the same window instead of making another.
    f.notepad.show();
    QCOMPARE(f.note(), note); // one window, brought forward
}

// Typing, pasting and cutting each mark the notes; the flag is reset before each action so every
// check covers that action alone.
void TestNotepad::everyChangeMarksTheNotes()
{
    Fixture f;
    QVERIFY(!f.notepad.notesModified());
    QTest::keyClicks(f.t(), "ab");
    QVERIFY(f.notepad.notesModified());
    QCOMPARE(f.note()->windowTitle(), kModified);

    f.notepad.setNotesModified(false);
    QCOMPARE(f.note()->windowTitle(), kPlain);
    QGuiApplication::clipboard()->setText("вставка");
    f.trigger("mnuPaste");
    QVERIFY(f.notepad.notesModified());

    f.notepad.setNotesModified(false);
    f.t()->selectAll();
    f.trigger("mnuCut");
    QVERIFY(f.notepad.notesModified());
    QVERIFY(f.t()->toPlainText().isEmpty());
}

void TestNotepad::noteFileContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Empty text still gives one "\r\n": the file always ends with a line break.
    QTest::newRow("empty") << "" << QByteArray("\r\n");
    QTest::newRow("two lines") << "Щука\nрыба" << Cp1251::encode(u"Щука\r\nрыба\r\n");
    // An existing "\r\n" stays one pair, not "\r\r\n".
    QTest::newRow("CR LF not doubled") << "a\r\nb" << QByteArray("a\r\nb\r\n");
    // QChar::ParagraphSeparator, as an editor may produce, is written as "\r\n" too.
    QTest::newRow("paragraph separator")
        << QString("a") + QChar::ParagraphSeparator + "b" << QByteArray("a\r\nb\r\n");
    // A trailing "\n" yields two pairs: the text's own break and the closing one.
    QTest::newRow("trailing line break") << "a\n" << QByteArray("a\r\n\r\n");
}

void TestNotepad::noteFileContent()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(NoteFile::content(text), bytes);
}

void TestNotepad::save_data()
{
    QTest::addColumn<bool>("chooseFile");
    QTest::newRow("saved") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestNotepad::save()
{
    QFETCH(bool, chooseFile);
    Fixture f;
    f.t()->insertPlainText("Заметка о щуке\nвторая строка");
    // A std::nullopt path makes the fake save dialog report a cancel, so nothing is written and
    // the notes stay modified.
    if (chooseFile)
        f.dialogs->savePaths << f.notesPath();
    else
        f.dialogs->savePaths << std::nullopt;
    f.trigger("SaveNote");

    QCOMPARE(f.dialogs->saveRequests.size(), 1);
    const Dialogs::SaveRequest& r = f.dialogs->saveRequests[0];
    QCOMPARE(r.title, "Сохранить статью");
    QCOMPARE(r.filter, "Текстовые файлы (*.TXT)|*.txt|Все файлы (*.*)|*.*");
    QCOMPARE(r.fileName, "Notes.Txt");
    QCOMPARE(r.folder, f.dir.path());
    QVERIFY(r.confirmOverwrite);
    QVERIFY(f.dialogs->messages.isEmpty());
    QCOMPARE(f.notepad.notesModified(), !chooseFile);
    QCOMPARE(f.note()->windowTitle(), chooseFile ? kPlain : kModified);
    QCOMPARE(f.saved(), chooseFile ? Cp1251::encode(u"Заметка о щуке\r\nвторая строка\r\n")
                                   : QByteArray("<none>"));
    // Once saved and unchanged, closing raises no question, and the window is gone or hidden.
    if (chooseFile) {
        // Saved and unchanged: closing asks nothing.
        f.trigger("CloseNote");
        QVERIFY(f.dialogs->messages.isEmpty());
        QVERIFY(!f.note() || !f.note()->isVisible());
    }
}

void TestNotepad::charactersBeyondTheEncoding_data()
{
    QTest::addColumn<bool>("closing"); // through the close question, else the save command
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("save, Yes: ? in its place") << false << QMessageBox::Yes;
    QTest::newRow("save, No: back to the notes") << false << QMessageBox::No;
    QTest::newRow("close, No: the window stays") << true << QMessageBox::No;
}

void TestNotepad::charactersBeyondTheEncoding()
{
    QFETCH(bool, closing);
    QFETCH(QMessageBox::StandardButton, answer);
    Fixture f;
    f.t()->insertPlainText(QStringLiteral("вторая строка Ω中"));
    f.dialogs->savePaths << f.notesPath();
    // When closing, the first queued Yes answers the save question, so the answer under test goes
    // to the encoding question, which messages.last() then reads.
    if (closing)
        f.dialogs->buttons << QMessageBox::Yes;
    f.dialogs->buttons << answer;
    f.trigger(closing ? "CloseNote" : "SaveNote");

    const FakeDialogs::Message& m = f.dialogs->messages.last();
    QCOMPARE(m.text,
             "Символ «Ω» нельзя сохранить в кодировке Windows-1251. Сохранить с заменой на «?»?");
    QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
    const bool saved = answer == QMessageBox::Yes;
    QCOMPARE(f.saved(), saved ? Cp1251::encode(u"вторая строка ??\r\n") : QByteArray("<none>"));
    QCOMPARE(f.notepad.notesModified(), !saved);
    // The window stays in every row, and the text box keeps the original characters; only the file
    // gets the "?".
    QVERIFY(f.note()->isVisible());
    QCOMPARE(f.note()->windowTitle(), saved ? kPlain : kModified);
    QCOMPARE(f.t()->toPlainText(), "вторая строка Ω中");
}

void TestNotepad::close_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<bool>("closed");
    // Every row runs twice, through the Close menu item and through the window frame's close.
    for (bool byMenu : {true, false}) {
        const char* via = byMenu ? "menu" : "frame";
        const auto row = [via](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", via, name);
        };
        // Untouched notes close without a question.
        row("untouched") << byMenu << false << QMessageBox::NoButton << false << true;
        row("No") << byMenu << true << QMessageBox::No << false << true;
        row("Cancel") << byMenu << true << QMessageBox::Cancel << false << false;
        // Yes with a cancelled save dialog keeps the window open with its text.
        row("Yes, dialog cancelled") << byMenu << true << QMessageBox::Yes << false << false;
        row("Yes, saved") << byMenu << true << QMessageBox::Yes << true << true;
    }
}

void TestNotepad::close()
{
    QFETCH(bool, byMenu);
    QFETCH(bool, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, chooseFile);
    QFETCH(bool, closed);
    Fixture f;
    if (typed)
        f.t()->insertPlainText("текст");
    f.dialogs->buttons << answer;
    f.dialogs->savePaths << (chooseFile ? std::optional(f.notesPath()) : std::nullopt);
    if (byMenu)
        f.trigger("CloseNote");
    else
        f.note()->close();

    // The question comes only when text was typed.
    QCOMPARE(f.dialogs->messages.size(), typed ? 1 : 0);
    if (typed) {
        const FakeDialogs::Message& m = f.dialogs->messages[0];
        QCOMPARE(m.text, "В блокноте несохраненный текст. \r\nСохранить?");
        QCOMPARE(m.title, "Orvanta");
        QCOMPARE(m.icon, QMessageBox::Question);
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // A file exists exactly when the save dialog returned a path.
    QCOMPARE(f.saved() != "<none>", chooseFile);
    QCOMPARE(f.notepad.notesModified(), !closed);
    if (!closed) {
        QVERIFY(f.note()->isVisible());
        QCOMPARE(f.t()->toPlainText(), "текст");
        QCOMPARE(f.note()->windowTitle(), kModified);
        return;
    }
    // QTRY_VERIFY polls, since the window may go away only after close returns.
    QTRY_VERIFY(!f.note());
    // Reopening gives empty notes and the plain title: closing dropped the text.
    f.notepad.show();
    QVERIFY(f.t()->toPlainText().isEmpty());
    QCOMPARE(f.note()->windowTitle(), kPlain);
}

void TestNotepad::clipboard()
{
    Fixture f;
    QClipboard* cb = QGuiApplication::clipboard();
    f.t()->insertPlainText("первая\nвторая");
    cb->setText("старое");
    f.trigger("mnuCopy");
    // Copy with nothing selected leaves an empty clipboard instead of keeping "старое".
    QCOMPARE(cb->text(), ""); // nothing selected

    f.t()->selectAll();
    f.trigger("mnuCopy");
    QCOMPARE(cb->text(), "первая\nвторая");

    QTextCursor c = f.t()->textCursor();
    c.setPosition(0);
    // Positions 0 to 6 cover the six letters of "первая".
    c.setPosition(6, QTextCursor::KeepAnchor);
    f.t()->setTextCursor(c);
    f.trigger("mnuCut");
    QCOMPARE(cb->text(), "первая");
    QCOMPARE(f.t()->toPlainText(), "\nвторая");

    // On "\nвторая", positions 1 to 7 cover "вторая", which the paste replaces with the
    // clipboard's "первая".
    c.setPosition(1);
    c.setPosition(7, QTextCursor::KeepAnchor);
    f.t()->setTextCursor(c);
    f.trigger("mnuPaste");
    QCOMPARE(f.t()->toPlainText(), "\nпервая");

    // Pasting an empty clipboard leaves the text and selection as they were.
    cb->clear();
    f.t()->selectAll();
    f.trigger("mnuPaste");
    QCOMPARE(f.t()->toPlainText(), "\nпервая");
}

void TestNotepad::editKeysDoWhatTheMenuDoes()
{
    Fixture f;
    // The window must be active for the key clicks to reach the focused text box.
    QVERIFY(QTest::qWaitForWindowActive(f.note()));
    f.t()->setFocus();
    f.t()->insertPlainText("слово");
    QClipboard* cb = QGuiApplication::clipboard();
    cb->setText("старое");
    QTest::keyClick(f.t(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(cb->text(), "");
    f.t()->selectAll();
    QTest::keyClick(f.t(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cb->text(), "слово");
    QVERIFY(f.t()->toPlainText().isEmpty());
    // Each Ctrl+V pastes "слово" once more, so two give "словослово".
    QTest::keyClick(f.t(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.t(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.t()->toPlainText(), "словослово");
}

void TestNotepad::mainWindowAndHelp()
{
    Fixture f;
    f.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.main));
    f.notepad.show();
    QVERIFY(QTest::qWaitForWindowActive(f.note()));
    // The item activates the main window but leaves the notepad open.
    f.trigger("mnuQuillet");
    QTRY_VERIFY(f.main.isActiveWindow());
    QVERIFY(f.note()->isVisible());

    QSignalSpy help(&f.notepad, &Notepad::helpRequested);
    f.trigger("noteHelp");
    QCOMPARE(help.size(), 1);
}

QTEST_MAIN(TestNotepad)
#include "tst_notepad.moc"
