/*
 * Tests how the reader starts on a book and how it switches books: from a folder argument, with no
 * argument (asking, or reopening the last book), through Ctrl+O, and from the recent books menu.
 * Each test writes fixture books to disk and starts a ReaderSession with an executable folder. It
 * then drives the main window by keys and mouse while FakeDialogs, installed in init, answers
 * folder and message dialogs from queued answers and counts the requests. Helpers that work inside
 * a modal window register a WhenReady action before pressing the key, since the action has to act
 * while that window is up. main points the configuration and data roots at a temporary home before
 * QApplication exists.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "ReadOnlyTree.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "UserInput.h"
#include "app/ReaderSession.h"
#include "app/RecentBooks.h"
#include "app/StartupLogic.h"
#include "book/BookUserFolder.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "check/frmCheck.h"
#include "formats/UserSettingsFile.h"
#include "frame/Form1.h"
#include "media/PicturesPane.h"
#include "tools/Notepad.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// Two books that share nothing: the fish book has a picture and an index,
// the river book has neither.
void writeFishBook(FixtureBook& f)
{
    f.addArticle("1.", "Рыбы", "Рыбы наших рек. Рисунок щуки.");
    f.addArticle("2.", "Щука", "Щука - хищная рыба.");
    // The one picture link; the pictures pane lists one entry once the book is shown.
    f.addLink("1,M,16,28,pike.bmp");
    f.addLink("1,M,0,4,gone.avi"); // a video the checker finds missing
    // A real 16×12 image, unlike the river book's media file.
    f.addMediaFile("pike.bmp", imageBytes(QSize(16, 12)));
    // MediaDir names the fixture's media folder, and no media folder is asked for at start; when
    // that folder is gone, a start asks for one (see the reopen test).
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() +
                "\r\nColor Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                "FontName=MS Sans Serif\r\nFontSize = 12\r\n");
    f.write();
    // Written raw after write(); with this index the RealIndex item is enabled, while the river
    // book, without one, leaves it disabled.
    f.writeRaw("Index.Txt", "[Разделы]\r\nРыбы=1\r\n");
}

void writeRiverBook(FixtureBook& f)
{
    // Three numbered articles; the tree lists them in this order as Река, Плёс, Омут.
    f.addArticle("1.", "Река", "Река течёт.");
    f.addArticle("1.1.", "Плёс", "Плёс - тихое место.");
    f.addArticle("1.2.", "Омут", "Омут - глубокое место.");
    // No link points at this file, so the pictures pane is empty on this book.
    f.addMediaFile("x.txt");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() +
                "\r\nColor Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                "FontName=MS Sans Serif\r\nFontSize = 12\r\n");
    f.write();
}

QString caption(const FixtureBook& f, const QString& firstTitle)
{
    // The separator holds two spaces; callers compare the whole window title to this string.
    return StartupLogic::bookTitle(f.folder()) + " -  " + firstTitle;
}

QStringList treeTexts(Form1& form)
{
    QStringList out;
    // Node indices run from 1 to nodeCount inclusive; texts are trimmed so comparisons don't
    // depend on surrounding spaces.
    for (int k = 1; k <= form.tree()->nodeCount(); ++k)
        out << form.tree()->nodeText(k).trimmed();
    return out;
}

// A key to the main window, made the active window first as a user's click
// on it would (a closed dialog leaves no active window offscreen).
void press(Form1& form, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, key, mods);
}

// The modal window of that name whose loop runs, or null.
QWidget* modalNamed(const char* name)
{
    // Only the active modal widget is looked at, so a window of that name that is open but not
    // modal yields null.
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String(name) ? w : nullptr;
}

// F8, then in the bookmarks window: a new bookmark by that name, or only
// the names listed (the window closed with Escape). Null when the window
// never came.
std::optional<QStringList> bookmarksThroughF8(Form1& form, const QString& newName)
{
    QStringList names;
    // The condition is polled until the bookmarks window is the active modal widget; the action
    // then runs once, filling names by reference.
    WhenReady act([] { return modalNamed("frmBookMark") != nullptr; },
                  [&] {
                      QWidget* w = modalNamed("frmBookMark");
                      auto* list = w->findChild<QListWidget*>("BMarks");
                      // The list is read before anything is added, so the result holds bookmarks
                      // from earlier runs only, never the one being added.
                      for (int i = 0; i < list->count(); ++i)
                          names << list->item(i)->text();
                      // An empty name only lists and closes.
                      if (newName.isEmpty()) {
                          QTest::keyClick(w, Qt::Key_Escape);
                          return;
                      }
                      w->findChild<QPushButton*>("NewM")->click();
                      w->findChild<QLineEdit*>("TextM")->setText(newName);
                      w->findChild<QPushButton*>("AddM")->click();
                  });
    press(form, Qt::Key_F8);
    // An action that never fired gives nullopt, so a missing window is told apart from an empty
    // list.
    if (!act.fired())
        return std::nullopt;
    return names;
}

// F7, then in the find window: the text it opened with; then `typed`
// typed in and the window closed (it keeps its fields while hidden). Null
// when the window never came.
std::optional<QString> findTextThroughF7(Form1& form, const QString& typed)
{
    QString was;
    WhenReady act([] { return modalNamed("frmFind") != nullptr; },
                  [&] {
                      QWidget* w = modalNamed("frmFind");
                      auto* text = w->findChild<QLineEdit*>("Text1");
                      // Read before being overwritten: the result is what the window opened with,
                      // and the text typed here shows up in the next call.
                      was = text->text();
                      text->setText(typed);
                      QTest::keyClick(w, Qt::Key_Escape);
                  });
    press(form, Qt::Key_F7);
    if (!act.fired())
        return std::nullopt;
    return was;
}

bool shown(Form1& form, const FixtureBook& f, const QString& firstTitle)
{
    // All three must hold at once; false if they don't within qWaitFor's default timeout.
    return QTest::qWaitFor([&] {
        return form.tree()->selectedIndex() == 1 && form.windowTitle() == caption(f, firstTitle) &&
               form.view()->isVisible();
    });
}

// Calls back with each widget as it is shown, while it lives.
class ShowWatch : public QObject {
public:
    // Installed on the application, so Show events of every object pass through; deleting the
    // watcher removes the filter.
    explicit ShowWatch(std::function<void(QWidget*)> shown) : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType())
            m_shown(static_cast<QWidget*>(o));
        // False lets every event go on to its widget unchanged.
        return false;
    }

private:
    std::function<void(QWidget*)> m_shown;
};

// The windows other than the main window that are on screen.
QStringList otherWindows(Form1& form)
{
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups are skipped so an open menu does not count as a window.
        if (w != &form && w->isVisible() && w->windowType() != Qt::Popup)
            names << w->objectName();
    }
    return names;
}

// "Проверить книгу...", waited on until its report is listed.
frmCheck* checkBook(Form1& form)
{
    // The report window is looked up among the visible top-level windows after the trigger; if
    // several match, the last one wins.
    form.menuItem("CheckBook")->trigger();
    frmCheck* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* c = qobject_cast<frmCheck*>(top); c && c->isVisible())
            w = c;
    }
    // Null if no report window came, or if it was still running when the wait ended.
    if (w && !QTest::qWaitFor([w] { return !w->isRunning(); }))
        return nullptr;
    return w;
}

// The fish book on screen, started by its folder; the river book beside it.
struct OnFish {
    explicit OnFish(const QString& executableFolder)
    {
        writeFishBook(fish);
        writeRiverBook(river);
        // Only the fish book is started; the river folder waits for Ctrl+O or a dialog answer.
        session = ReaderSession::start({fish.folder()}, executableFolder);
    }
    Form1& form() { return session->form(); }
    FixtureBook fish, river;
    // Null when start failed, so tests check it before calling form().
    std::unique_ptr<ReaderSession> session;
};

} // namespace

class TestOpenBook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startsOnTheBookNamed_data();
    void startsOnTheBookNamed();
    void startWithoutABook_data();
    void startWithoutABook();
    void noArgumentReopensTheLastBook();
    void hiddenWordBesideABook();
    void openBookReplacesEverythingOfTheFirst();
    void openBookClosesTheWindowsOfTheFirst_data();
    void openBookClosesTheWindowsOfTheFirst();
    void cancelledNotesKeepTheBook();
    void recentBooksMenu();
    void readOnlyBookKeepsBookmarksInTheUsersFolder();

private:
    FakeDialogs* m_dialogs = nullptr;
    // An empty folder, so no book lies beside the executable.
    QTemporaryDir m_noBook; // where an installed executable lies
};

void TestOpenBook::init()
{
    // Each test compares absolute counts and queues, read from the fakes installed here.
    m_dialogs = FakeDialogs::install();
    // No recent list is carried from one test to the next; a start without an argument would
    // otherwise reopen an earlier test's book.
    QFile::remove(UserSettingsFile::recentPath());
}

void TestOpenBook::startsOnTheBookNamed_data()
{
    QTest::addColumn<QString>("argument"); // under the book folder; "<ask>": no argument
    // Every row must lead to the same book folder: the folder, a trailing slash, a file deep
    // inside with its case changed, or a media file.
    QTest::newRow("book folder") << "";
    QTest::newRow("book folder with a slash") << "/";
    QTest::newRow("file inside, other case") << "/res/RESOURCE03.DAT";
    QTest::newRow("media file inside") << "/MEDIA/Pike.BMP";
    QTest::newRow("no argument: Открыть книгу") << "<ask>";
}

void TestOpenBook::startsOnTheBookNamed()
{
    QFETCH(QString, argument);
    FixtureBook fish;
    writeFishBook(fish);
    QStringList args;
    if (argument == "<ask>")
        m_dialogs->bookFolders << fish.folder() + "/RES";
    else
        args << fish.folder() + argument;

    // What the File menu offers at the moment the window first shows.
    bool openOfferedAtShow = false;
    // Records whether Open is enabled at the first Show of the main window, not later.
    ShowWatch watch([&](QWidget* w) {
        if (w->objectName() == "Form1")
            openOfferedAtShow = w->findChild<QAction*>("OpenBook")->isEnabled();
    });
    auto session = ReaderSession::start(args, m_noBook.path());
    QVERIFY(session);
    Form1& form = session->form();
    QVERIFY(shown(form, fish, "Рыбы"));
    QVERIFY(openOfferedAtShow);
    QCOMPARE(form.view()->text(), "Рыбы наших рек. Рисунок щуки.");
    QCOMPARE(m_dialogs->bookFolderRequests, argument == "<ask>" ? 1 : 0);
    QCOMPARE(m_dialogs->mediaFolderRequests, 0);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(session->context().programFolder, QDir::cleanPath(fish.folder()));
    // A book opened from a writable folder with the executable elsewhere keeps its user data in
    // its own folder.
    QCOMPARE(session->context().userFolder, session->context().programFolder);
}

void TestOpenBook::startWithoutABook_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("answers"); // folders chosen in "Открыть книгу"; "-" cancels
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("messages"); // titles
    QTest::addColumn<bool>("opens");
    // "-" cancels the only question: no session and no message.
    QTest::newRow("cancel ends quietly")
        << QStringList() << QStringList{"-"} << 1 << QStringList() << false;
    // The hidden word with no book beside the executable shows only the dedication and ends
    // without asking.
    QTest::newRow("hidden word without a book")
        << QStringList{"oV"} << QStringList() << 0 << QStringList{"Посвящение"} << false;
    // A folder that is no book brings an error and the question again.
    QTest::newRow("a folder that is no book, then the book")
        << QStringList() << QStringList{"<plain>", "<book>"} << 2 << QStringList{"Ошибка"} << true;
    QTest::newRow("an argument that is no book, then the book")
        << QStringList{"<plain>"} << QStringList{"<book>"} << 1 << QStringList{"Ошибка"} << true;
    // A word that is neither hidden nor a folder is asked about without an error.
    QTest::newRow("any other word: asked")
        << QStringList{"word"} << QStringList{"<book>"} << 1 << QStringList() << true;
}

void TestOpenBook::startWithoutABook()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, answers);
    QFETCH(int, asked);
    QFETCH(QStringList, messages);
    QFETCH(bool, opens);
    FixtureBook river;
    writeRiverBook(river);
    QTemporaryDir plain;
    auto place = [&](QString s) {
        // s is a copy, so replace changes only the returned string.
        return s.replace("<plain>", plain.path()).replace("<book>", river.folder());
    };
    for (QString& a : args)
        a = place(a);
    for (const QString& a : answers)
        m_dialogs->bookFolders << (a == "-" ? std::nullopt : std::optional<QString>(place(a)));

    auto session = ReaderSession::start(args, m_noBook.path());
    QCOMPARE(bool(session), opens);
    QCOMPARE(m_dialogs->bookFolderRequests, asked);
    QStringList titles;
    for (const FakeDialogs::Message& m : m_dialogs->messages)
        titles << m.title;
    QCOMPARE(titles, messages);
    if (asked > 0) // no book read before: the home folder
        QCOMPARE(m_dialogs->bookFolderStarts.first(), QDir::homePath());
    if (opens)
        QVERIFY(shown(session->form(), river, "Река"));
}

void TestOpenBook::noArgumentReopensTheLastBook()
{
    FixtureBook fish, river;
    writeFishBook(fish);
    writeRiverBook(river);
    // The session is dropped at once; the start only puts the river book in the recent list,
    // before fish.
    QVERIFY(ReaderSession::start({river.folder()}, m_noBook.path()));
    {
        auto session = ReaderSession::start({fish.folder()}, m_noBook.path());
        QVERIFY(session);
        QVERIFY(shown(session->form(), fish, "Рыбы"));
        // One step forward, to Щука.
        session->form().stepArticle(1);
        QVERIFY(QTest::qWaitFor(
            [&] { return session->form().windowTitle() == caption(fish, "Щука"); }));
        // The scope end destroys the session, so the place is stored here and the next start finds
        // it.
        session->form().savePlace(); // as the end of the program does
    }
    // Started from the desktop's menu: the last book, where it was left.
    {
        // No argument: the newest book in the list, at the stored article.
        auto session = ReaderSession::start({}, m_noBook.path());
        QVERIFY(session);
        QVERIFY(QTest::qWaitFor(
            [&] { return session->form().windowTitle() == caption(fish, "Щука"); }));
        QCOMPARE(m_dialogs->bookFolderRequests, 0);
    }
    // Its media folder gone and the question cancelled: another book is asked
    // for, beside it, and opened.
    QVERIFY(QDir(fish.mediaFolder()).removeRecursively());
    m_dialogs->mediaFolders << std::nullopt;
    m_dialogs->bookFolders << river.folder();
    {
        auto session = ReaderSession::start({}, m_noBook.path());
        QVERIFY(session);
        QVERIFY(shown(session->form(), river, "Река"));
        QCOMPARE(m_dialogs->mediaFolderRequests, 1);
        // The dialog opens in the parent folder of the book that failed.
        QCOMPARE(m_dialogs->bookFolderStarts, QStringList{QFileInfo(fish.folder()).absolutePath()});
    }
    // The last book gone: the one before it.
    QFile::remove(river.folder() + "/RES/Resource03.Dat");
    QVERIFY(QDir().mkpath(fish.mediaFolder()));
    QVERIFY(writeFile(fish.mediaFolder() + "/pike.bmp", imageBytes(QSize(16, 12))));
    {
        auto session = ReaderSession::start({}, m_noBook.path());
        QVERIFY(session);
        QVERIFY(QTest::qWaitFor(
            [&] { return session->form().windowTitle() == caption(fish, "Щука"); }));
        // Still one request from before: the older book was opened without asking.
        QCOMPARE(m_dialogs->bookFolderRequests, 1);
    }
    QVERIFY(QDir(fish.folder()).removeRecursively());
    m_dialogs->bookFolders << std::nullopt;
    // Nothing left and the question cancelled: start gives no session.
    QVERIFY(!ReaderSession::start({}, m_noBook.path()));
    QCOMPARE(m_dialogs->bookFolderRequests, 2);
    // None left: asked, beside the newest (its folder is there, the book not).
    QCOMPARE(m_dialogs->bookFolderStarts.last(), QFileInfo(river.folder()).absolutePath());
}

void TestOpenBook::hiddenWordBesideABook()
{
    // The executable in the book's folder: the word still shows
    // the dedication and ends the program.
    FixtureBook fish;
    writeFishBook(fish);
    // A different case from the "oV" row, and the dedication still shows; the word is matched
    // regardless of case.
    QVERIFY(!ReaderSession::start({"Ov"}, fish.folder()));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].title, StartupLogic::dedicationTitle());
    QCOMPARE(m_dialogs->bookFolderRequests, 0);

    // Without an argument the book beside it opens.
    auto session = ReaderSession::start({}, fish.folder());
    QVERIFY(session);
    QVERIFY(shown(session->form(), fish, "Рыбы"));
}

void TestOpenBook::openBookReplacesEverythingOfTheFirst()
{
    OnFish books(m_noBook.path());
    QVERIFY(books.session && shown(books.form(), books.fish, "Рыбы"));
    Form1& form = books.form();
    const FixtureBook& river = books.river;
    // State of the fish book that the switch must discard: a picture, the index, history and find
    // text.
    QCOMPARE(form.pictures()->count(), 1);
    QVERIFY(form.menuItem("RealIndex")->isEnabled());
    form.stepArticle(1);
    QVERIFY(form.menuItem("Back")->isEnabled());
    QCOMPARE(findTextThroughF7(form, "Щука"), std::optional<QString>(QString()));
    // The second F7 shows what the first typed, so the find window keeps its field between
    // openings.
    QCOMPARE(findTextThroughF7(form, "Щука"), std::optional<QString>("Щука"));

    m_dialogs->bookFolders << river.folder();
    // Ctrl+O asks for a folder; the fake answers with the river book.
    press(form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_dialogs->bookFolderRequests, 1);
    QVERIFY(shown(form, river, "Река"));
    QCOMPARE(form.view()->text(), "Река течёт.");
    QCOMPARE(treeTexts(form), QStringList({"Река", "Плёс", "Омут"}));
    QCOMPARE(form.pictures()->count(), 0);
    QVERIFY(!form.menuItem("Back")->isEnabled());
    QVERIFY(!form.menuItem("RealIndex")->isEnabled());
    // The find text typed in the fish book is gone.
    QCOMPARE(findTextThroughF7(form, QString()), std::optional<QString>(QString()));
    QCOMPARE(books.session->context().config.path(), river.folder() + "/Quillet.cfg");
    // The media folder is stored with a trailing backslash.
    QCOMPARE(books.session->context().mediaFolder, river.mediaFolder() + "\\");
    QVERIFY(m_dialogs->messages.isEmpty());
    // The history starts afresh in the new book: Back walks it only.
    form.stepArticle(1);
    QVERIFY(form.menuItem("Back")->isEnabled());
    form.menuItem("Back")->trigger();
    QCOMPARE(form.windowTitle(), caption(river, "Река"));
}

void TestOpenBook::openBookClosesTheWindowsOfTheFirst_data()
{
    // The windows that stay open beside the main window; the others are
    // modal, so that Ctrl+O cannot be pressed while they are up.
    QTest::addColumn<QString>("window");
    QTest::newRow("checker's report") << "frmCheck";
    QTest::newRow("video player") << "AVIShow";
    QTest::newRow("notepad") << "Note";
}

void TestOpenBook::openBookClosesTheWindowsOfTheFirst()
{
    QFETCH(QString, window);
    OnFish books(m_noBook.path());
    QVERIFY(books.session && shown(books.form(), books.fish, "Рыбы"));
    Form1& form = books.form();
    if (window == "frmCheck") {
        frmCheck* check = checkBook(form);
        QVERIFY(check);
        // The fish book's missing video gives the report at least one problem.
        QVERIFY(check->findChild<QTreeWidget*>("lstProblems")->topLevelItemCount() > 0);
    } else if (window == "AVIShow") {
        const QPoint at = form.view()->offsetRect(1).center();
        // Two clicks at the centre of offsetRect(1) open the video player.
        UserInput::click(form.view()->viewport(), at);
        UserInput::click(form.view()->viewport(), at);
    } else {
        press(form, Qt::Key_N, Qt::ControlModifier);
    }
    // Exactly the one window is on screen, besides the main window.
    QTRY_COMPARE(otherWindows(form), QStringList{window});

    // Back to the main window, as a click on it makes it the active one.
    form.activateWindow();
    // Waits until the main window takes input again before Ctrl+O.
    QTRY_VERIFY(form.isEnabled());
    m_dialogs->bookFolders << books.river.folder();
    press(form, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(shown(form, books.river, "Река"));
    // Every window of the first book is closed by the switch.
    QTRY_COMPARE(otherWindows(form), QStringList());
    QVERIFY(form.isEnabled());

    // The checker reads the book on screen: the river book has no fault.
    frmCheck* check = checkBook(form);
    QVERIFY(check);
    // The river book has no faults, so the report is empty and shows the checker reads the new
    // book.
    QCOMPARE(check->findChild<QTreeWidget*>("lstProblems")->topLevelItemCount(), 0);
    QCOMPARE(otherWindows(form), QStringList{"frmCheck"});
}

void TestOpenBook::cancelledNotesKeepTheBook()
{
    OnFish books(m_noBook.path());
    QVERIFY(books.session && shown(books.form(), books.fish, "Рыбы"));
    Form1& form = books.form();
    const FixtureBook &fish = books.fish, &river = books.river;
    // Marks the notes modified without typing anything.
    form.notepad().setNotesModified(true);

    m_dialogs->bookFolders << river.folder();
    // Cancel to the save question keeps the fish book: its title and its two nodes.
    m_dialogs->buttons << QMessageBox::Cancel;
    press(form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text, Notepad::saveQuestion());
    QCOMPARE(form.windowTitle(), caption(fish, "Рыбы"));
    QCOMPARE(form.tree()->nodeCount(), 2);
    QVERIFY(form.notepad().notesModified());

    // Answered No, the notes go and the other book comes.
    m_dialogs->bookFolders << river.folder();
    m_dialogs->buttons << QMessageBox::No;
    press(form, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(shown(form, river, "Река"));
    // No discards the notes, and their modified mark is cleared.
    QVERIFY(!form.notepad().notesModified());
}

void TestOpenBook::recentBooksMenu()
{
    FixtureBook fish, river;
    writeFishBook(fish);
    writeRiverBook(river);
    {
        auto first = ReaderSession::start({fish.folder()}, m_noBook.path());
        QVERIFY(first);
        m_dialogs->bookFolders << river.folder();
        // Fish and then river are opened, so both enter the recent list.
        press(first->form(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(shown(first->form(), river, "Река"));
    }
    // The next start lists both, the last one first; a gone book is disabled.
    FixtureBook gone;
    writeRiverBook(gone);
    {
        // Started once so it enters the list; its resource file is then removed, leaving it listed
        // but disabled.
        auto s = ReaderSession::start({gone.folder()}, m_noBook.path());
        QVERIFY(s);
    }
    QFile::remove(gone.folder() + "/RES/Resource03.Dat");
    auto session = ReaderSession::start({fish.folder()}, m_noBook.path());
    QVERIFY(session);
    Form1& form = session->form();
    QVERIFY(shown(form, fish, "Рыбы"));

    QMenu* file = form.findChild<QMenu*>("File");
    QMenu* recent = form.findChild<QMenu*>("RecentBooks");
    // File, then "Недавние книги", opened with the mouse; its items listed.
    const auto openRecent = [&] {
        QTest::mouseClick(form.menuBar(), Qt::LeftButton, {},
                          form.menuBar()->actionGeometry(file->menuAction()).center());
        if (!QTest::qWaitFor([&] { return file->isVisible(); }))
            return QStringList{"File menu not shown"};
        QTest::mouseClick(file, Qt::LeftButton, {},
                          file->actionGeometry(recent->menuAction()).center());
        if (!QTest::qWaitFor([&] { return recent->isVisible(); }))
            return QStringList{"Recent books menu not shown"};
        QStringList items;
        for (QAction* a : recent->actions()) {
            if (!a->isSeparator())
                items << QStringLiteral("%1 %2").arg(a->text(), a->isEnabled() ? "on" : "off");
        }
        return items;
    };
    // QVERIFY inside this void lambda returns from the lambda only; the failure is recorded and
    // the test goes on.
    const auto choose = [&](const QString& objectName) {
        QAction* item = recent->findChild<QAction*>(objectName);
        QVERIFY(item);
        QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(item).center());
        QTRY_VERIFY(!file->isVisible());
    };
    const auto item = [](int i, const FixtureBook& f, const char* state) {
        // Items read "&N title — folder", with N as the mnemonic.
        return QStringLiteral("&%1 %2 — %3 %4")
            .arg(i)
            .arg(StartupLogic::bookTitle(f.folder()), f.folder(), state);
    };
    const QString removeGone = "&Убрать отсутствующие книги", clear = "&Очистить список";
    // Newest first: fish, started last, heads the list once rather than twice; the gone book is
    // off.
    QCOMPARE(openRecent(), QStringList({item(1, fish, "on"), item(2, gone, "off"),
                                        item(3, river, "on"), removeGone + " on", clear + " on"}));
    // The third item is river; opening it moves river to the top.
    choose("RecentBook(3)");
    QVERIFY(shown(form, river, "Река"));
    QVERIFY(m_dialogs->messages.isEmpty());

    QCOMPARE(openRecent(), QStringList({item(1, river, "on"), item(2, fish, "on"),
                                        item(3, gone, "off"), removeGone + " on", clear + " on"}));
    choose("RemoveGoneBooks");
    // Only the gone book is dropped from the stored list; afterwards the remove item is off.
    QCOMPARE(RecentBooks(UserSettingsFile::recentPath()).folders(),
             QStringList({river.folder(), fish.folder()}));
    QCOMPARE(openRecent(), QStringList({item(1, river, "on"), item(2, fish, "on"),
                                        removeGone + " off", clear + " on"}));
    choose("ClearRecentBooks");
    QCOMPARE(RecentBooks(UserSettingsFile::recentPath()).folders(), QStringList());
    // An empty list shows a disabled "(нет)", and both commands are off.
    QCOMPARE(openRecent(), QStringList({"(нет) off", removeGone + " off", clear + " off"}));
    // The menus are closed so none stays open after the test.
    recent->close();
    file->close();
}

void TestOpenBook::readOnlyBookKeepsBookmarksInTheUsersFolder()
{
    FixtureBook fish;
    writeFishBook(fish);
    ReadOnlyTree lock(fish.folder());
    // Compared at the end: nothing in the locked book folder may change over both runs.
    const QString before = ReadOnlyTree::snapshot(fish.folder());
    const QString own =
        ReaderSession::dataRoot() + "/books/" + BookUserFolder::nameFor(fish.folder());

    // Writes cut off by a kill in an earlier run, in the user's own folders.
    const QStringList leftovers{own + "/RES/bookmarks.dat.orvanta-999999999-q1W2e3.tmp",
                                own + "/Quillet.cfg.orvanta-999999999-a1B2c3.tmp",
                                UserSettingsFile::placesPath() + ".orvanta-999999999-z9Y8x7.tmp"};
    // Run 1 adds a bookmark; run 2 plants leftover files before starting, lists the bookmark and
    // closes the window.
    for (int run = 1; run <= 2; ++run) {
        if (run == 2) {
            for (const QString& path : leftovers)
                QVERIFY(QDir().mkpath(QFileInfo(path).path()) && writeFile(path, "cut off"));
        }
        auto session = ReaderSession::start({fish.folder()}, m_noBook.path());
        QVERIFY(session);
        // Run 1 checks this too, where the files were never made; in run 2, the start has removed
        // them.
        for (const QString& path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        Form1& form = session->form();
        QVERIFY(shown(form, fish, "Рыбы"));
        QCOMPARE(session->context().userFolder, own);
        const auto names = bookmarksThroughF8(form, run == 1 ? "Щука" : QString());
        // The bookmark added in run 1 is listed in run 2, kept in the user's own folder.
        QCOMPARE(names, std::optional<QStringList>(run == 1 ? QStringList() : QStringList{"Щука"}));
        if (run == 2) {
            // The window close stores the font where the configuration lives.
            m_dialogs->buttons << QMessageBox::Yes;
            // Closing asks the quit question, answered Yes by the fake.
            form.close();
        }
    }
    // Across both runs the quit question was the only message.
    QCOMPARE(m_dialogs->messages.size(), 1); // the quit question, nothing else
    QCOMPARE(ReadOnlyTree::snapshot(fish.folder()), before);
    // The font is written to the user's copy of the configuration, not to the book.
    QVERIFY(readFile(own + "/Quillet.cfg").contains("Fontsize=12"));
}

int main(int argc, char** argv)
{
    // The user's own configuration and data folders, fresh for this run.
    QTemporaryDir home;
    // Set before QApplication, so the standard paths resolve into this temporary home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    // The application name is part of the per-application folders Qt derives under these roots.
    QApplication::setApplicationName("Orvanta");
    TestOpenBook test;
    // qExec is called from main so the environment above is in place before the tests run.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openbook.moc"
