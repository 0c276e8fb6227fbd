/*
 * Checks the reader worked from the keyboard, with the KeyboardNavigation switch on and with it
 * off. The test case points XDG_CONFIG_HOME at a private folder, and init deletes the settings
 * file there and writes a fresh four-article book with two pictures and a one-entry subject index,
 * so every test starts with the switch never set. Each test opens its own reader, sets the switch,
 * places the focus and sends keys to the focus widget, then compares the focus widget's object
 * name, the tree selection and the article shown. Modal dialogs are answered by WhenReady
 * callbacks, which also close the dialog if the keys left it open, and frontAgain brings the main
 * window back before the focus is checked.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TestImages.h"
#include "TypeText.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "formats/KeyboardSetting.h"
#include "frame/Form1.h"
#include "media/FS.h"
#include "media/PicturesPane.h"
#include "media/Thumbnail.h"
#include "search/frmFind.h"
#include "search/frmIndex.h"
#include "tools/BookmarkFile.h"
#include "tools/frmBookMark.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The reader worked by the keyboard alone, with the switch "Навигация с
// клавиатуры" on; and off, where every key still gives the focus to the article.
namespace {

using UserInput::WhenReady;

// writeBook finds the link positions by searching this text, so the text and its links always
// change together.
const QString kFish = QStringLiteral("Рыбы наших рек: щука и окунь.");

// Rows 1 "Рыбы" (links to 2 and to two pictures), 2 "Щука" and 3 "Окунь"
// under it, 4 "Птицы".
void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Рыбы", kFish);
    f.addArticle("1.1.", "Щука", "Щука - хищная рыба.");
    f.addArticle("1.2.", "Окунь", "Окунь полосатый.");
    f.addArticle("2.", "Птицы", "Птицы летают.");
    // Character offsets of the two words; each link ends at its start plus the word's length, 4
    // for "щука" and 5 for "окунь".
    const int pike = int(kFish.indexOf("щука")), perch = int(kFish.indexOf("окунь"));
    f.addLink(QStringLiteral("1,A,%1,%2,#1.1.").arg(pike).arg(pike + 4));
    f.addLink(QStringLiteral("1,M,%1,%2,pike.bmp").arg(perch).arg(perch + 5));
    f.addLink(QStringLiteral("1,M,0,4,perch.bmp"));
    f.setArticleDescription("1.1.", "Хищница рек");
    f.setMediaDescription("pike.bmp", "Щука в камышах");
    f.setMediaDescription("perch.bmp", "Окунь на мелководье");
    // The two sizes differ (40x30 and 30x40), so thumbnailOpensByEnter can tell from the opened
    // picture's size which thumbnail Enter opened.
    f.addMediaFile("pike.bmp", imageBytes(QSize(40, 30)));
    f.addMediaFile("perch.bmp", imageBytes(QSize(30, 40)));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    // Written after write(), as raw files beside the book: one index entry that leads to node 1.
    f.writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Всё\r\n[Всё]\r\nCOUNT=1\r\n"
                            "1LINK=#1.\r\n");
    f.writeRaw("RES/Всё.qvx", "Р\r\nРыбы\r\n");
}

QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    // "(none)" when nothing has the focus, so a lost focus shows up in the comparison instead of
    // crashing.
    return f ? f->objectName() : QStringLiteral("(none)");
}

void setSwitch(Form1& form, bool on)
{
    QAction* item = form.menuItem("KeyboardNavigation");
    // The item is checkable and trigger toggles it, so it is triggered only when its state differs
    // from the one wanted.
    if (item->isChecked() != on)
        item->trigger();
}

// The window in front again once another has closed, as a window manager
// makes it (this platform leaves no window active then).
bool frontAgain(QWidget* window)
{
    window->activateWindow();
    // True only once the window is active again; the focus checks that follow need that.
    return QTest::qWaitForWindowActive(window);
}

void tab(bool backward = false)
{
    // Shift+Tab arrives as Key_Backtab with Shift held.
    if (backward)
        chordToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        chordToFocus(Qt::Key_Tab, Qt::NoModifier);
}

} // namespace

class TestKeyboardNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchIsKept();
    void tabGoesRound_data();
    void tabGoesRound();
    void articleIsFramed_data();
    void articleIsFramed();
    void treeKeepsItsKeys_data();
    void treeKeepsItsKeys();
    void keysGoToArticleWhenOff_data();
    void keysGoToArticleWhenOff();
    void thumbnailOpensByEnter();
    void menuBarByKey_data();
    void menuBarByKey();
    void focusComesBack_data();
    void focusComesBack();
    void indexListEnterGoes();

private:
    // A private configuration folder shared by every test function in this case.
    QTemporaryDir m_config;
    // Made fresh in init and released in cleanup, so no test sees another's book.
    std::unique_ptr<FixtureBook> m_book;
};

void TestKeyboardNavigation::initTestCase()
{
    // The switch is kept in the user's configuration: this test keeps its own.
    QVERIFY(m_config.isValid());
    // Set before any reader opens, so the stored switch is read from and written to this folder
    // only.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestKeyboardNavigation::init()
{
    FakeDialogs::install();
    // Removing the settings file leaves the switch never set, which switchIsKept and every "off"
    // row rely on.
    QFile::remove(m_config.path() + "/Orvanta/Orvanta.ini");
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestKeyboardNavigation::cleanup()
{
    m_book.reset();
}

// Never set, the switch follows the assistive technology; once set, the
// user's word stands, in this window and the next.
void TestKeyboardNavigation::switchIsKept()
{
    // With nothing stored, enabled returns its argument as the fallback.
    QVERIFY(KeyboardSetting::enabled(true));
    QVERIFY(!KeyboardSetting::enabled(false));
    {
        auto r = openReader(*m_book);
        QVERIFY(r);
        QAction* item = r->form.menuItem("KeyboardNavigation");
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked()); // no assistive technology here
        item->trigger();
        QVERIFY(item->isChecked());
    }
    // Once stored as on, the setting wins over a fallback of false, and the next window opens with
    // the item checked.
    QVERIFY(KeyboardSetting::enabled(false));
    auto again = openReader(*m_book);
    QVERIFY(again);
    QVERIFY(again->form.menuItem("KeyboardNavigation")->isChecked());
    again->form.menuItem("KeyboardNavigation")->trigger();
    // Switched off in the second window, the stored off now wins over a fallback of true.
    QVERIFY(!KeyboardSetting::enabled(true));
}

void TestKeyboardNavigation::tabGoesRound_data()
{
    QTest::addColumn<QString>("paneOff"); // View menu item switched off first
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QStringList>("order"); // from the article on
    // Each entry is the focus name after one more press, starting from txt; the final entry shows
    // that the cycle wraps around.
    QTest::newRow("Tab") << "" << false
                         << QStringList{"IP(1)", "IP(2)", "tvFilter", "tv", "txt", "IP(1)"};
    QTest::newRow("Shift+Tab") << "" << true
                               << QStringList{"tv", "tvFilter", "IP(2)", "IP(1)", "txt", "tv"};
    // Switching off Index removes the filter and the tree from the cycle, and switching off
    // PreView removes the two thumbnails.
    QTest::newRow("no contents pane") << "Index" << false << QStringList{"IP(1)", "IP(2)", "txt"};
    QTest::newRow("no pictures pane") << "PreView" << false << QStringList{"tvFilter", "tv", "txt"};
}

// Tab and Shift+Tab go round the filter, the tree, the article and each
// thumbnail, and skip a pane that is off.
void TestKeyboardNavigation::tabGoesRound()
{
    QFETCH(QString, paneOff);
    QFETCH(bool, backward);
    QFETCH(QStringList, order);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    setSwitch(form, true);
    // Waits for both thumbnails, since without them the order would have no IP(1) or IP(2).
    QTRY_COMPARE(form.pictures()->count(), 2);
    if (!paneOff.isEmpty())
        form.menuItem(paneOff)->trigger();
    form.view()->setFocus();
    QTRY_COMPARE(focusName(), QString("txt"));
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        tab(backward);
        seen << focusName();
    }
    QCOMPARE(seen, order);
}

void TestKeyboardNavigation::articleIsFramed_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off: the article always has the focus, nothing marks it") << false;
}

// The article view, which has no focus mark of its own, is framed while it
// has the focus.
void TestKeyboardNavigation::articleIsFramed()
{
    QFETCH(bool, on);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    setSwitch(form, on);
    auto* ring = form.findChild<QWidget*>("FocusRing");
    QVERIFY(ring);
    form.tree()->setFocus();
    QTRY_COMPARE(focusName(), QString("tv"));
    // Focus in the tree: the frame stays hidden whatever the switch is.
    QVERIFY(!ring->isVisible());
    form.view()->setFocus();
    QTRY_COMPARE(focusName(), QString("txt"));
    QCOMPARE(ring->isVisible(), on);
    // The frame covers the view's own geometry even when it is hidden.
    QCOMPARE(ring->geometry(), form.view()->geometry());
    if (on) {
        // Tab moves the focus on, and the frame goes with it.
        tab();
        QVERIFY(!ring->isVisible());
    }
}

void TestKeyboardNavigation::treeKeepsItsKeys_data()
{
    // R L U D H E mean Right, Left, Up, Down, Home and End.
    QTest::addColumn<QString>("keys"); // R L U D Home End, "\n" Enter, " " Space
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("firstOpen");
    // Down from row 1 lands on 4, because 2 and 3 are folded under it.
    QTest::newRow("Down moves, shows nothing") << "D" << 4 << 1 << false;
    QTest::newRow("Right unfolds") << "R" << 1 << 1 << true;
    QTest::newRow("Right, Down into the branch") << "RD" << 2 << 1 << true;
    // Unfold, down to 2, down to 3, and Enter shows 3.
    QTest::newRow("Enter shows") << "RDD\n" << 3 << 3 << true;
    QTest::newRow("Space shows") << "RD " << 2 << 2 << true;
    QTest::newRow("Left folds") << "RL" << 1 << 1 << false;
    QTest::newRow("End, Home") << "RE" << 4 << 1 << true;
    // End reaches 4 without unfolding anything, and Home goes back to 1.
    QTest::newRow("End, then Home") << "EH" << 1 << 1 << false;
}

// With the switch on the tree keeps its keys; the article changes only on
// Enter or Space, and the focus stays in the tree.
void TestKeyboardNavigation::treeKeepsItsKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, current);
    QFETCH(int, shown);
    QFETCH(bool, firstOpen);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    setSwitch(form, true);
    ContentsTreeView* tv = form.tree();
    tv->setFocus();
    QTRY_COMPARE(focusName(), QString("tv"));
    const QHash<QChar, int> code{{'R', Qt::Key_Right},   {'L', Qt::Key_Left}, {'U', Qt::Key_Up},
                                 {'D', Qt::Key_Down},    {'H', Qt::Key_Home}, {'E', Qt::Key_End},
                                 {'\n', Qt::Key_Return}, {' ', Qt::Key_Space}};
    for (const QChar c : keys)
        UserInput::key(code.value(c));
    QCOMPARE(tv->selectedIndex(), current);
    // The article stays at 1 unless Enter or Space was pressed.
    QCOMPARE(form.display().shownArticle(), shown);
    QCOMPARE(tv->isNodeExpanded(1), firstOpen);
    QCOMPARE(focusName(), QString("tv"));
}

void TestKeyboardNavigation::keysGoToArticleWhenOff_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("current");
    // Off: Down sends the focus to the article, and the tree selection stays on row 1.
    QTest::newRow("off: Down scrolls the article") << false << "txt" << 1;
    QTest::newRow("on: Down moves in the tree") << true << "tv" << 4;
}

void TestKeyboardNavigation::keysGoToArticleWhenOff()
{
    QFETCH(bool, on);
    QFETCH(QString, focus);
    QFETCH(int, current);
    auto r = openReader(*m_book);
    QVERIFY(r);
    setSwitch(r->form, on);
    r->form.tree()->setFocus();
    QTRY_COMPARE(focusName(), QString("tv"));
    UserInput::key(Qt::Key_Down);
    QCOMPARE(focusName(), focus);
    QCOMPARE(r->form.tree()->selectedIndex(), current);
}

// A thumbnail reached by Tab opens by Enter as a click opens it.
void TestKeyboardNavigation::thumbnailOpensByEnter()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    setSwitch(form, true);
    QTRY_COMPARE(form.pictures()->count(), 2);
    form.view()->setFocus();
    // From the article, two Tabs reach IP(2), as in the Tab order.
    tab();
    tab();
    QCOMPARE(focusName(), QString("IP(2)"));
    // The size of the second picture's pixmap, which the opened window must match.
    const QSize second = form.pictures()->pixmap(2).size();
    QSize opened;
    // Reads the size of the opened picture from the window's first label, then presses Escape and
    // closes the window itself if it is still open.
    WhenReady close([] { return activeModal<FS>() != nullptr; },
                    [&] {
                        FS* fs = activeModal<FS>();
                        if (const auto* picture = fs->findChild<QLabel*>())
                            opened = picture->pixmap().size();
                        QTest::keyClick(fs, Qt::Key_Escape);
                        if (activeModal<FS>() == fs)
                            fs->close();
                    });
    UserInput::key(Qt::Key_Return);
    QTRY_VERIFY(close.fired());
    QTRY_VERIFY(!activeModal<FS>());
    QCOMPARE(opened, second);
    QVERIFY(frontAgain(&form));
    QTRY_COMPARE(focusName(), QString("IP(2)")); // and back where it was
}

void TestKeyboardNavigation::menuBarByKey_data()
{
    QTest::addColumn<bool>("f10"); // else Alt pressed and released alone
    QTest::newRow("F10") << true;
    QTest::newRow("Alt") << false;
}

void TestKeyboardNavigation::menuBarByKey()
{
    QFETCH(bool, f10);
    auto r = openReader(*m_book);
    QVERIFY(r);
    setSwitch(r->form, true);
    r->form.tree()->setFocus();
    QTRY_COMPARE(focusName(), QString("tv"));
    if (f10) {
        UserInput::key(Qt::Key_F10);
    } else {
        // Alt is pressed with its own modifier and released with none, as a lone Alt tap arrives.
        keyToFocus(true, Qt::Key_Alt, Qt::AltModifier);
        keyToFocus(false, Qt::Key_Alt, Qt::NoModifier);
    }
    QTRY_VERIFY(activeMenu());
    QCOMPARE(activeMenu(), r->form.popupMenu("File"));
    // Closed so that the test ends with no menu open.
    activeMenu()->close();
}

void TestKeyboardNavigation::focusComesBack_data()
{
    QTest::addColumn<int>("key");
    // "add" presses "Новая >>", types the name and confirms it with Enter.
    QTest::addColumn<QString>("answer"); // "esc", or "add": "Новая >>", Enter in the name
    QTest::newRow("find window") << int(Qt::Key_F7) << "esc";
    QTest::newRow("subject index") << int(Qt::Key_F6) << "esc";
    QTest::newRow("bookmarks") << int(Qt::Key_F8) << "esc";
    QTest::newRow("a bookmark added by Enter") << int(Qt::Key_F8) << "add";
}

// After a dialog closes the focus is where it was before it opened.
void TestKeyboardNavigation::focusComesBack()
{
    QFETCH(int, key);
    QFETCH(QString, answer);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    setSwitch(form, true);
    // The filter is the starting point, so the focus must come back to this exact widget and not
    // to the tree or the article.
    auto* filter = form.findChild<QLineEdit*>("tvFilter");
    filter->setFocus();
    QTRY_COMPARE(focusName(), QString("tvFilter"));
    QString bookmarks;
    WhenReady act([] { return QApplication::activeModalWidget() != nullptr; },
                  [&] {
                      QWidget* dialog = QApplication::activeModalWidget();
                      if (answer == "add") {
                          dialog->findChild<QPushButton*>("NewM")->click();
                          auto* name = dialog->findChild<QLineEdit*>("TextM");
                          // The name field is selected first, so typing replaces whatever it
                          // already held.
                          name->selectAll();
                          typeText(name, "Моя");
                          QTest::keyClick(name, Qt::Key_Return);
                      } else {
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                      }
                      if (QApplication::activeModalWidget() == dialog)
                          dialog->close(); // the test fails, not hangs
                  });
    UserInput::key(key);
    QTRY_VERIFY(act.fired());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(frontAgain(&form));
    QTRY_COMPARE(focusName(), QString("tvFilter"));
    // The added bookmark must be stored in the user folder under the typed name.
    if (answer == "add")
        QVERIFY(BookmarkFile(r->ctx.userFolder).names().contains("Моя"));
}

// Enter in the index's list does what "Перейти" does.
void TestKeyboardNavigation::indexListEnterGoes()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    // Article 4 is shown first, so the jump to 1 can be seen.
    r->form.followToNode(4);
    QCOMPARE(r->form.display().shownArticle(), 4);
    WhenReady pick([] { return activeModal<frmIndex>() != nullptr; },
                   [] {
                       frmIndex* w = activeModal<frmIndex>();
                       auto* list = w->findChild<QListWidget*>("IdxList(0)");
                       list->setFocus();
                       QTest::keyClick(list, Qt::Key_Home); // "Рыбы"
                       // Enter in the list must jump just as "Перейти" does; if the window stays
                       // open, it is closed so the test fails instead of hanging.
                       QTest::keyClick(list, Qt::Key_Return);
                       if (activeModal<frmIndex>() == w)
                           w->close();
                   });
    UserInput::key(Qt::Key_F6);
    QTRY_VERIFY(pick.fired());
    QTRY_COMPARE(r->form.display().shownArticle(), 1);
}

QTEST_MAIN(TestKeyboardNavigation)
#include "tst_keyboardnavigation.moc"
