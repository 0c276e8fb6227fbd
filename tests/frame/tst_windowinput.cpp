/*
 * Tests the reader's main window through simulated mouse and keys on a three-article book that
 * init writes anew for each test. The tests cover: panes meeting the status bar across frame
 * changes, toolbar hints in the help line, command chords and where the focus goes, the article
 * buttons, the tree's context menu, dragging Sep1, the About box's modality and the help file.
 * Helpers find toolbar buttons by index, tree rows by node number and the boundary between the
 * panes and the status bar. WhenReady pairs a condition with an action that closes a modal window
 * or menu once it appears, and fired() tells whether the action ran.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TypeText.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "frame/Form1.h"
#include "window/HelpFile.h"
#include "search/frmFind.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The main window driven as a user drives it: moves and clicks go to the
// window at the point, which hands them to the widget there (a toolbar
// button, the status bar's panel, a tree row); keys go to the focus window.
namespace {

using UserInput::WhenReady;

void writeBook(FixtureBook& f)
{
    // Article 1 has two lines, so Down and End in keysGoToTheText can move the caret without
    // leaving the article.
    f.addArticle("1.", "Первая", "Текст первой статьи.\r\nВторая строка.");
    f.addArticle("2.", "Вторая", "Текст второй статьи.");
    f.addArticle("3.", "Третья", "Текст третьей статьи.");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

QWidget* buttonWidget(Form1& form, int i)
{
    // toolButton(i) gives the i-th toolbar action, and widgetForAction gives the widget the
    // toolbar draws for it, which the mouse is then sent to.
    return form.findChild<QToolBar*>("TBr")->widgetForAction(form.toolButton(i));
}

QPoint rowCentre(Form1& form, int k)
{
    return form.tree()->visualRect(form.tree()->nodeIndex(k)).center();
}

// Where the panes end, and where the status bar begins, in the window.
int panesBottom(Form1& form)
{
    // The bottom edge of the view in window coordinates. It is equal to the status bar's top when
    // the panes leave neither a gap nor an overlap.
    return form.view()->mapTo(&form, QPoint(0, form.view()->height())).y();
}

int statusBarTop(Form1& form)
{
    // The status bar is a child of the main window, so its geometry is already in the same
    // coordinates as panesBottom.
    return form.findChild<QStatusBar*>("SBr")->geometry().top();
}

} // namespace

class TestWindowInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void panesReachStatusBarWhenFrameChanges();
    void toolBarHintUnderTheMouse_data();
    void toolBarHintUnderTheMouse();
    void statusBarBringsReadyMessage();
    void commandKeys_data();
    void commandKeys();
    void keysGoToTheText_data();
    void keysGoToTheText();
    void articleButtonsRunTextKeys();
    void rightButtonOnTreeKeepsSelection();
    void draggedSplitterStaysInSight();
    void aboutBoxIsModal();
    void helpWithoutItsFileSaysSo_data();
    void helpWithoutItsFileSaysSo();
    void helpFileOpened_data();
    void helpFileOpened();

private:
    // Recreated in init, so each test and data row starts from a freshly written book.
    std::unique_ptr<FixtureBook> m_book;
};

void TestWindowInput::init()
{
    FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestWindowInput::panesReachStatusBarWhenFrameChanges()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // Right after opening, the panes end exactly where the status bar begins.
    QCOMPARE(panesBottom(form), statusBarTop(form));

    // The window as large as the screen, then full screen (its frame goes)
    // and back (the frame comes back): the size stays, only the frame
    // changes, as when a window manager frames a window after it appeared.
    form.setGeometry(form.screen()->geometry());
    QTRY_COMPARE(panesBottom(form), statusBarTop(form));
    const QSize size = form.size();
    // Full screen first, then back to normal.
    for (bool full : {true, false}) {
        if (full)
            form.showFullScreen();
        else
            form.showNormal();
        QTRY_COMPARE(form.isFullScreen(), full);
        // The window already has the screen's size, so only its frame changes.
        QCOMPARE(form.size(), size);
        QTRY_COMPARE(panesBottom(form), statusBarTop(form));
        // The next layout, from the toolbar's standard view button.
        QWidget* standard = buttonWidget(form, 3);
        UserInput::click(standard, standard->rect().center());
        // Checked without waiting: the layout from the click is done when the click returns.
        QCOMPARE(panesBottom(form), statusBarTop(form));
    }
}

void TestWindowInput::toolBarHintUnderTheMouse_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("hint");
    QTest::newRow("find") << 6 << "Поиск (F7)";
    QTest::newRow("bookmark") << 7 << "Закладкa (F8)";
    QTest::newRow("next article") << 14 << "Следующая статья (Ctrl+Right)";
    // Index 4 is a separator, which must leave the help line empty.
    QTest::newRow("separator") << 4 << "";
}

void TestWindowInput::toolBarHintUnderTheMouse()
{
    QFETCH(int, button);
    QFETCH(QString, hint);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    QWidget* w = buttonWidget(form, button);
    QVERIFY(w);
    UserInput::move(w, w->rect().center());
    // The point must really lie over the button, so the hint comes from hovering it and not from a
    // widget above it.
    QCOMPARE(QApplication::widgetAt(w->mapToGlobal(w->rect().center())), w);
    QCOMPARE(form.helpLine(), hint);
}

void TestWindowInput::statusBarBringsReadyMessage()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    QWidget* find = buttonWidget(form, 6);
    auto* panel = form.findChild<QLabel*>("SBrPanel(1)");
    auto* bar = form.findChild<QStatusBar*>("SBr");
    // Two targets on the status bar: the centre of panel SBrPanel(1) and a point near the bar's
    // left edge. Each pass first sets the Find hint by hovering the button, then moves onto the
    // bar, which must bring back the ready message.
    for (const QPoint at :
         {panel->mapTo(bar, panel->rect().center()), QPoint(2, bar->height() / 2)}) {
        UserInput::move(find, find->rect().center());
        QCOMPARE(form.helpLine(), "Поиск (F7)");
        UserInput::move(bar, at);
        QCOMPARE(form.helpLine(), Form1::readyMessage());
    }
}

void TestWindowInput::commandKeys_data()
{
    // A chord to the focus widget (the article) and what it does: "find"
    // opens the find window, +1 or -1 is a step of the font size.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("does");
    const int ctrl = Qt::ControlModifier;
    // The same Ctrl+plus chord, but marked as coming from the numeric keypad.
    const int keypad = ctrl | int(Qt::KeypadModifier);
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << QString() << QString("find");
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << QString("f") << QString("find");
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << ctrl << QString("i") << QString("+1");
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << ctrl << QString("+") << QString("+1");
    QTest::newRow("Ctrl+plus on the keypad")
        << int(Qt::Key_Plus) << keypad << QString("+") << QString("+1");
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << QString("=") << QString("+1");
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << QString("d") << QString("-1");
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << ctrl << QString("-") << QString("-1");
}

void TestWindowInput::commandKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, does);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // A click in the text gives it the focus, so the chord below reaches the article.
    UserInput::click(form.view()->viewport(), QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), form.view());
    // The size the article's text is shown in.
    auto fontSize = [&] {
        RichTextView* v = form.view();
        const int caret = v->selStart();
        v->select(0, 1);
        const int size = qRound(v->selFontSize());
        v->setSelStart(caret);
        return size;
    };
    // fontSize reads the size by selecting the first character, then puts the caret back at its
    // old start.
    const int before = fontSize();

    // Closes the find window as soon as it is the active modal, so the chord returns; fired()
    // tells whether it opened.
    WhenReady find([] { return activeModal<frmFind>() != nullptr; },
                   [] { activeModal<frmFind>()->close(); });
    chordToFocus(key, Qt::KeyboardModifiers(modifiers), text);
    if (does == "find") {
        QVERIFY(find.fired());
        QCOMPARE(fontSize(), before);
    } else {
        QVERIFY(!find.fired());
        // The size must change by a step in the given direction; on failure the message shows the
        // new size.
        QVERIFY2(does == "+1" ? fontSize() > before : fontSize() < before,
                 qPrintable(QString::number(fontSize())));
        // The new size is also kept in the reader's settings.
        QCOMPARE(int(r->ctx.settings.textFontSize), fontSize());
    }
}

void TestWindowInput::keysGoToTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shown");
    // Down and End stay in article 1 and move the caret; Ctrl+Right goes on to article 2.
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 1;
    QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << 1;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << 2;
}

void TestWindowInput::keysGoToTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, shown);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // The tree has the focus first, so the test shows that the key moves the focus to the text.
    UserInput::click(form.tree()->viewport(), rowCentre(form, 1));
    QCOMPARE(QApplication::focusWidget(), form.tree());
    const int caret = form.view()->selStart();

    UserInput::key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), form.view());
    QCOMPARE(form.tree()->selectedIndex(), shown);
    QVERIFY(form.windowTitle().endsWith(form.tree()->nodeText(shown)));
    // With article 1 still shown, the caret must have moved, so the text handled the key and did
    // not just take the focus.
    if (shown == 1)
        QVERIFY2(form.view()->selStart() != caret, "the text got the key");
}

void TestWindowInput::articleButtonsRunTextKeys()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // Buttons 14 and 13 are next and previous article.
    QWidget* next = buttonWidget(form, 14);
    QWidget* previous = buttonWidget(form, 13);
    UserInput::click(form.tree()->viewport(), rowCentre(form, 1));
    QCOMPARE(QApplication::focusWidget(), form.tree());

    UserInput::move(next, next->rect().center());
    // Hovering shows the button's hint. After the click, the focus is in the view and the help
    // line is back to the ready message.
    QCOMPARE(form.helpLine(), "Следующая статья (Ctrl+Right)");
    UserInput::click(next, next->rect().center());
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), form.view());
    QCOMPARE(form.helpLine(), Form1::readyMessage());
    QVERIFY(previous->isEnabled());

    UserInput::click(previous, previous->rect().center());
    QCOMPARE(form.tree()->selectedIndex(), 1);
    // At article 1, the previous button is disabled.
    QVERIFY(!previous->isEnabled());
}

void TestWindowInput::rightButtonOnTreeKeepsSelection()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    const QString caption = form.windowTitle();
    QString copyItem;
    // While the context menu is open, records the text of item Cmd(3), then closes the menu so the
    // click returns.
    WhenReady menu([] { return activeMenu() != nullptr; },
                   [&] {
                       copyItem = form.menuItem("Cmd(3)")->text();
                       activeMenu()->close();
                   });
    UserInput::click(form.tree()->viewport(), rowCentre(form, 3), Qt::RightButton);
    QTRY_VERIFY(menu.fired());
    QCOMPARE(copyItem, "&Копировать статью");
    // A right click on row 3 leaves the selection at 1 and the caption as it was.
    QCOMPARE(form.tree()->selectedIndex(), 1);
    QCOMPARE(form.windowTitle(), caption);

    // The next step starts from the article on screen. (This platform gives
    // the focus back to no window after a pop-up; a window manager gives it
    // to the main window.)
    form.activateWindow();
    // Waits until the form is the focus window again, so the key below reaches it.
    QTRY_COMPARE(QGuiApplication::focusWindow(), form.windowHandle());
    UserInput::key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(form.tree()->selectedIndex(), 2);
}

void TestWindowInput::draggedSplitterStaysInSight()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    auto* sep1 = form.findChild<QWidget*>("Sep1");
    QWidget* central = sep1->parentWidget();
    const QPoint start = sep1->geometry().center();
    // Press and moves are sent to Sep1's parent at points on Sep1, as a real pointer would be.
    UserInput::press(central, start);
    // Dragged 60 pixels to the right, over the text.
    for (int dx = 10; dx <= 60; dx += 10)
        UserInput::move(central, start + QPoint(dx, 0));
    const QPoint middle = sep1->geometry().center();
    // The splitter followed at least 40 of the 60 pixels dragged.
    QVERIFY(middle.x() >= start.x() + 40);
    QVERIFY(form.view()->geometry().contains(middle));
    // The new centre lies inside the text view's rectangle, yet childAt finds Sep1 there, so the
    // splitter is above the text and stays visible.
    QCOMPARE(central->childAt(middle), sep1);
    UserInput::release(central, middle);
}

void TestWindowInput::aboutBoxIsModal()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    form.menuItem("About")->trigger();
    QWidget* about = nullptr;
    // Polls until the active window is the About form and keeps the pointer to it.
    QTRY_VERIFY((about = QApplication::activeWindow()) && about->objectName() == "AboutForm");
    // Every input to the main window waits, the window manager's close box
    // too: the toolkit drops it for a window under a modal one.
    QCOMPARE(QGuiApplication::modalWindow(), about->windowHandle());
    QVERIFY(!form.isEnabled());
    // The About window's transient parent is the main window.
    QCOMPARE(about->windowHandle()->transientParent(), form.windowHandle());
    // Escape goes to the About box, which is the focus window, and closes it; the main window is
    // enabled again.
    UserInput::key(Qt::Key_Escape);
    QTRY_VERIFY(form.isEnabled());
    QVERIFY(!QGuiApplication::modalWindow());
}

void TestWindowInput::helpWithoutItsFileSaysSo_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("F1") << "F1";
    QTest::newRow("help contents") << "Contents";
    QTest::newRow("using help") << "HowToUse";
}

// The book has no help file: each help command says so instead of nothing.
void TestWindowInput::helpWithoutItsFileSaysSo()
{
    QFETCH(QString, how);
    // Installed again here to get the log of messages shown.
    auto* dialogs = FakeDialogs::install();
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    if (how == "F1")
        UserInput::key(Qt::Key_F1);
    else
        form.menuItem(qPrintable(how))->trigger();
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].title, "Orvanta");
    // The text shown is the string HelpFile::open returns for the book's folder, and it names the
    // missing file.
    QCOMPARE(dialogs->messages[0].text, HelpFile::open(m_book->folder()));
    QVERIFY(dialogs->messages[0].text.contains("Quillet.hlp"));
}

void TestWindowInput::helpFileOpened_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << true << true << "";
    QTest::newRow("no program for it") << true << false << "Не найдена программа";
    QTest::newRow("no file") << false << true << "не найден";
}

void TestWindowInput::helpFileOpened()
{
    QFETCH(bool, present);
    QFETCH(bool, viewer);
    QFETCH(QString, message);
    // Written as "QUILLET.HLP"; the path given to the opener must be the same name.
    if (present)
        m_book->writeRaw("QUILLET.HLP", "help");
    QString asked;
    // The lambda stands for the program that opens the file: it records the path asked for and
    // reports success as the row's viewer says.
    const QString why = HelpFile::open(m_book->folder(), [&](const QString& path) {
        asked = path;
        return viewer;
    });
    // An empty result means the file was opened; otherwise it must contain the row's message.
    QCOMPARE(why.isEmpty(), message.isEmpty());
    QVERIFY2(why.contains(message), qPrintable(why));
    // Without the file the opener is never called, so the path stays empty.
    QCOMPARE(asked, present ? m_book->folder() + "/QUILLET.HLP" : QString());
}

QTEST_MAIN(TestWindowInput)
#include "tst_windowinput.moc"
