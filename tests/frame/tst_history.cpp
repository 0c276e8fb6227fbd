/*
 * Drives the reader's Back, Forward and article-step commands through every control that reaches
 * them, and checks the history those commands build. Each test writes a small fixture book, opens
 * a reader on it, moves by clicking tree nodes, triggering actions or sending keys and mouse
 * buttons, and then reads the state back through shownArticle, backEnabled and entries.
 * shownArticle counts an article as shown only when the tree selection, the text and the window
 * title agree, so a navigation that updates only part of the window fails the comparison. The
 * History list is read by opening the Back button's drop-down, with a WhenReady callback that
 * reads the menu while it is open.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TypeText.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// A and B in chapter 1, C and D in chapter 2; B and D sit in collapsed
// branches.
const QStringList kNumbers = {"1.", "1.1.", "2.", "2.1."};
// Node k has number kNumbers[k - 1] and title kTitles[k - 1]; every helper below indexes with k -
// 1, so k runs from 1 to 4.
const QStringList kTitles = {"A", "B", "C", "D"};

// Each article's text is unique, so shownArticle can tell from the view alone which one is on
// screen; for example, textOf(3) is "Статья C.".
QString textOf(int k)
{
    return QStringLiteral("Статья %1.").arg(kTitles[k - 1]);
}

void writeBook(FixtureBook& f)
{
    for (int k = 1; k <= kNumbers.size(); ++k)
        f.addArticle(kNumbers[k - 1], kTitles[k - 1], textOf(k));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

// The History list opened from the Back button's drop-down arrow, as its
// rows read ("* " before the checked one); then the row `pick` is clicked,
// or the list closed with Escape. Nothing when no list opened.
std::optional<QStringList> openHistory(QToolButton* back, int pick = -1)
{
    // Filled by the callback below and returned only after the click that opened the menu has come
    // back.
    QStringList rows;
    // The check waits for any popup menu to become active, and the action reads every row before
    // it clicks or escapes, so the list is read while it is open and is always closed at the end.
    WhenReady read([] { return activeMenu() != nullptr; },
                   [&] {
                       QMenu* m = activeMenu();
                       for (QAction* a : m->actions())
                           rows << QString(a->isChecked() ? "* " : "") + a->text();
                       // A pick outside the row count, including the default -1, closes the list
                       // with Escape instead of clicking a row.
                       if (pick >= 0 && pick < m->actions().size())
                           QTest::mouseClick(m, Qt::LeftButton, {},
                                             m->actionGeometry(m->actions().at(pick)).center());
                       else
                           QTest::keyClick(m, Qt::Key_Escape);
                   });
    // The click lands 3 pixels inside the right edge, on the drop-down arrow, not on the face of
    // the button.
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(back->width() - 3, back->height() / 2));
    // If the callback never ran, no menu appeared; nullopt then makes the caller's comparison
    // fail.
    if (!read.fired())
        return std::nullopt;
    return rows;
}

QToolButton* backButton(Form1& form)
{
    // Toolbar action 12 is Back; the cast gives null if its widget is not a QToolButton.
    return qobject_cast<QToolButton*>(
        form.findChild<QToolBar*>("TBr")->widgetForAction(form.toolButton(12)));
}

// The user clicks node k in the contents tree.
void visit(Form1& form, int k)
{
    ContentsTreeView* tv = form.tree();
    // Branches are opened and scrolled first: for B and D, which sit in collapsed branches,
    // visualRect would otherwise be invalid and the click would miss.
    tv->makeVisible(k);
    const QRect rect = tv->visualRect(tv->nodeIndex(k));
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, rect.center());
}

int shownArticle(Form1& form)
{
    const int k = form.tree()->selectedIndex();
    // k >= 1 is tested first, so kTitles[k - 1] is never read when nothing is selected; the title
    // must end with a space and the title, for example " C" for node 3.
    const bool consistent = k >= 1 && form.view()->text() == textOf(k) &&
                            form.windowTitle().endsWith(' ' + kTitles[k - 1]);
    return consistent ? k : -1;
}

QList<QAction*> backActions(Form1& form)
{
    // The four ways to go Back: the menu item, the toolbar action 12, and the items Cmd(1) and
    // txtBack.
    return {form.menuItem("Back"), form.toolButton(12), form.menuItem("Cmd(1)"),
            form.menuItem("txtBack")};
}

// -1 when the four controls disagree.
int backEnabled(Form1& form)
{
    int on = 0;
    for (QAction* a : backActions(form))
        on += a->isEnabled();
    // 0 when all four are off and 1 when all four are on; any mix, such as 2 of 4 enabled, gives
    // -1, so a control left out of step fails the test.
    return on == 0 ? 0 : on == 4 ? 1 : -1;
}

QList<int> entries(Form1& form)
{
    // Only entries 1 up to the current position are collected; entries that Forward would revisit
    // are left out, so after Back the list gets shorter.
    QList<int> e;
    for (int p = 1; p <= form.history().position(); ++p)
        e << form.history().entry(p);
    return e;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so every test gets freshly installed fake dialogs.
    void init() { FakeDialogs::install(); }
    void backControls_data();
    void backControls();
    void visits_data();
    void visits();
    void stepArticle_data();
    void stepArticle();
    void forward_data();
    void forward();
    void historyList();
    void readersHabits_data();
    void readersHabits();
    void historyListMarksTheShownArticle();
};

void TestHistory::backControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("menu") << "Back";
    QTest::newRow("toolbar") << "button 12";
    QTest::newRow("tree menu") << "Cmd(1)";
    QTest::newRow("text menu") << "txtBack";
}

void TestHistory::backControls()
{
    QFETCH(QString, control);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    // "button 12" picks the toolbar action; every other value is a menu item's name.
    QAction* back = control == "button 12" ? form.toolButton(12) : form.menuItem(control);
    QVERIFY(back);
    // Just after opening, the history holds only article 1, so every Back control is off.
    QCOMPARE(backEnabled(form), 0);

    visit(form, 2);
    visit(form, 3);
    QCOMPARE(shownArticle(form), 3);
    QCOMPARE(backEnabled(form), 1);

    back->trigger();
    QCOMPARE(shownArticle(form), 2);
    QCOMPARE(backEnabled(form), 1);
    back->trigger();
    QCOMPARE(shownArticle(form), 1);
    QCOMPARE(backEnabled(form), 0);
    // A third Back at the first entry changes nothing.
    back->trigger();
    QCOMPARE(shownArticle(form), 1);

    // Visiting 4 from position 1 drops 2 and 3, so the history reads {1, 4} and Back goes straight
    // back to 1.
    visit(form, 4);
    QCOMPARE(shownArticle(form), 4);
    QCOMPARE(entries(form), QList<int>({1, 4}));
    QCOMPARE(backEnabled(form), 1);
    back->trigger();
    QCOMPARE(shownArticle(form), 1);
    QCOMPARE(backEnabled(form), 0);
}

void TestHistory::visits_data()
{
    // Steps: a number is a click on that node, "<" is Back. The history is
    // then stepped back to its start.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("history");
    // A click on the node already shown adds no entry.
    QTest::newRow("the node on screen again") << "2 2" << QList<int>{1, 2};
    QTest::newRow("back, then the same node again") << "2 3 < 2" << QList<int>{1, 2};
    QTest::newRow("back, then a new node") << "2 3 < 4" << QList<int>{1, 2, 4};
    // A node that is not on screen is a new entry even when it is already in the history: 1, 2, 1.
    QTest::newRow("A, B, A") << "2 1" << QList<int>{1, 2, 1};
}

void TestHistory::visits()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, history);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    QAction* back = form.menuItem("Back");

    for (const QString& step : steps.split(' ')) {
        if (step == "<")
            back->trigger();
        else
            visit(form, step.toInt());
        // After each step, Back is on exactly when the position is past the first entry.
        QCOMPARE(backEnabled(form), form.history().position() > 1 ? 1 : 0);
    }
    QCOMPARE(entries(form), history);

    // p is the position that Back lands on, and history[p - 1] is its node; for {1, 2, 4}, p runs
    // 2 then 1 and expects nodes 2 then 1.
    for (int p = int(history.size()) - 1; p >= 1; --p) {
        // Folding every branch before each Back checks that Back reopens the node's branch, which
        // the isValid check below relies on.
        form.tree()->collapseAllNodes();
        back->trigger();
        const int k = history[p - 1];
        QCOMPARE(shownArticle(form), k);
        QVERIFY(form.tree()->visualRect(form.tree()->nodeIndex(k)).isValid());
    }
    QCOMPARE(backEnabled(form), 0);
}

void TestHistory::stepArticle_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("to");
    // Ctrl+Left and Ctrl+Right follow tree order, even into a collapsed branch, and leave the
    // article where it is at either end.
    QTest::newRow("Ctrl+Left on the first") << 1 << -1 << false << 1;
    QTest::newRow("Ctrl+Right on the last") << 4 << 1 << false << 4;
    QTest::newRow("Ctrl+Right into a collapsed branch") << 1 << 1 << false << 2;
    QTest::newRow("Ctrl+Left across chapters") << 3 << -1 << false << 2;
    QTest::newRow("button 14") << 2 << 1 << true << 3;
    QTest::newRow("button 13") << 4 << -1 << true << 3;
    QTest::newRow("button 13 on the first") << 1 << -1 << true << 1;
    QTest::newRow("button 14 on the last") << 4 << 1 << true << 4;
}

void TestHistory::stepArticle()
{
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(bool, byButton);
    QFETCH(int, to);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    // Folded before and after reaching from, so the step starts with B and D hidden.
    form.tree()->collapseAllNodes();
    if (from != 1)
        visit(form, from);
    form.tree()->collapseAllNodes();
    QCOMPARE(shownArticle(form), from);
    // Button 13 steps back and button 14 steps forward; each is off at its own end of the four
    // articles.
    QCOMPARE(form.toolButton(13)->isEnabled(), from > 1);
    QCOMPARE(form.toolButton(14)->isEnabled(), from < 4);
    const QList<int> before = entries(form);

    if (byButton)
        form.toolButton(step < 0 ? 13 : 14)->trigger();
    else
        QTest::keyClick(form.view(), step < 0 ? Qt::Key_Left : Qt::Key_Right, Qt::ControlModifier);

    QCOMPARE(shownArticle(form), to);
    if (to != from) // scrolled into view, its chapter opened
        QVERIFY(form.tree()->visualRect(form.tree()->nodeIndex(to)).isValid());
    QCOMPARE(form.toolButton(13)->isEnabled(), to > 1);
    QCOMPARE(form.toolButton(14)->isEnabled(), to < 4);
    // A step that moves adds one entry for the new node; a step that stays adds none.
    QCOMPARE(entries(form), to == from ? before : before + QList<int>{to});
}

void TestHistory::forward_data()
{
    // How Forward is reached: Alt+Right in the text, the Service menu item,
    // the text's context menu item.
    QTest::addColumn<QString>("control");
    QTest::newRow("Alt+Right") << "key";
    QTest::newRow("menu") << "Forward";
    QTest::newRow("text menu") << "txtForward";
}

void TestHistory::forward()
{
    QFETCH(QString, control);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    const auto goForward = [&] {
        if (control == "key") {
            // The chord is sent to the view, so the view must have the focus first.
            form.view()->setFocus();
            QTest::keyClick(form.view(), Qt::Key_Right, Qt::AltModifier);
        } else {
            form.menuItem(control)->trigger();
        }
    };
    QVERIFY(!form.menuItem("Forward")->isEnabled());
    visit(form, 2);
    visit(form, 3);
    // Two Backs from 3 leave the position at 1, with 2 and 3 ahead.
    form.menuItem("Back")->trigger();
    form.menuItem("Back")->trigger();
    QCOMPARE(shownArticle(form), 1);
    QVERIFY(form.menuItem("Forward")->isEnabled());
    QVERIFY(form.menuItem("txtForward")->isEnabled());

    goForward();
    QCOMPARE(shownArticle(form), 2);
    QCOMPARE(backEnabled(form), 1);
    goForward();
    QCOMPARE(shownArticle(form), 3);
    QVERIFY(!form.menuItem("Forward")->isEnabled());
    // Forward at the newest entry does nothing.
    goForward();
    QCOMPARE(shownArticle(form), 3);

    // A new visit after Back clears what Forward would redo.
    form.menuItem("Back")->trigger();
    QCOMPARE(shownArticle(form), 2);
    // Visiting 4 from entry 2 replaces 3, so Forward is off and the history becomes {1, 2, 4}.
    visit(form, 4);
    QVERIFY(!form.menuItem("Forward")->isEnabled());
    goForward();
    QCOMPARE(shownArticle(form), 4);
    QCOMPARE(entries(form), QList<int>({1, 2, 4}));
}

void TestHistory::historyList()
{
    FixtureBook f;
    // Twenty-five articles, enough for the history to outgrow its list.
    for (int k = 1; k <= 25; ++k)
        f.addArticle(QString("%1.").arg(k), QString("Статья %1").arg(k), "Текст.");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    // The entries are 1, 2, 3, 2, but the list shows each node once, the most recently shown
    // first.
    for (int k : {2, 3, 2})
        visit(form, k);
    QMenu* menu = form.popupMenu("History");
    QVERIFY(menu);
    // The Service menu's item and the Back button's drop-down are one menu.
    QToolButton* back = backButton(form);
    QVERIFY(back);
    QCOMPARE(back->menu(), menu);
    QCOMPARE(openHistory(back), std::optional<QStringList>({"* Статья 2", "Статья 3", "Статья 1"}));

    // The list is capped at 20 rows: from 25 down to 6, so 1 to 5 drop off.
    for (int k = 4; k <= 25; ++k)
        visit(form, k);
    const std::optional<QStringList> rows = openHistory(back, 3); // "Статья 22"
    QVERIFY(rows);
    QCOMPARE(rows->size(), 20);
    QCOMPARE(rows->first(), QString("* Статья 25"));
    QCOMPARE(rows->last(), QString("Статья 6"));
    QCOMPARE(rows->at(3), QString("Статья 22"));
    QCOMPARE(form.tree()->selectedIndex(), 22);
    // Every article here shares the text "Текст.", so the tree, text and title are checked one by
    // one instead of with shownArticle.
    QCOMPARE(form.view()->text(), QString("Текст."));
    QVERIFY(form.windowTitle().endsWith("Статья 22"));
}

void TestHistory::readersHabits_data()
{
    // How the user steps: a key chord to the focus widget (the article or
    // the tree), a mouse side button over a widget, the toolbar's Forward.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("over"); // "text" or "tree"
    QTest::addColumn<int>("shown");    // from B, with A behind and C ahead
    QTest::newRow("Alt+Left in the text") << "Alt+Left"
                                          << "text" << 1;
    QTest::newRow("Alt+Left in the tree") << "Alt+Left"
                                          << "tree" << 1;
    QTest::newRow("Alt+Backspace") << "Alt+Backspace"
                                   << "text" << 1;
    QTest::newRow("Alt+Right") << "Alt+Right"
                               << "text" << 3;
    QTest::newRow("mouse back over the text") << "mouse back"
                                              << "text" << 1;
    QTest::newRow("mouse back over the tree") << "mouse back"
                                              << "tree" << 1;
    QTest::newRow("mouse forward over the text") << "mouse forward"
                                                 << "text" << 3;
    QTest::newRow("mouse forward over the tree") << "mouse forward"
                                                 << "tree" << 3;
    QTest::newRow("toolbar Forward") << "button 17"
                                     << "text" << 3;
}

void TestHistory::readersHabits()
{
    QFETCH(QString, how);
    QFETCH(QString, over);
    QFETCH(int, shown);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    QAction* forward = form.toolButton(17);
    auto* toolBar = form.findChild<QToolBar*>("TBr");
    QWidget* forwardButton = toolBar->widgetForAction(forward);
    QVERIFY(forwardButton);
    // Beside Back, the other buttons where they were.
    const QList<QAction*> row = toolBar->actions();
    // Forward sits right after Back, and action 13 still has the object name TBr(13).
    QCOMPARE(row.indexOf(forward), row.indexOf(form.toolButton(12)) + 1);
    QCOMPARE(form.toolButton(13)->objectName(), "TBr(13)");
    QVERIFY(!forward->isEnabled());

    // B on screen, A behind and C ahead: the starting point for every row.
    visit(form, 2);
    visit(form, 3);
    form.menuItem("Back")->trigger();
    QCOMPARE(shownArticle(form), 2);
    QVERIFY(forward->isEnabled());
    QWidget* target = over == "tree" ? form.tree()->viewport() : form.view()->viewport();
    // For the tree, clicking the current node 2 again moves the focus there without adding an
    // entry; for the text, a click near its corner does the same.
    if (over == "tree")
        visit(form, 2); // the node on screen again: the focus in the tree
    else
        UserInput::click(target, QPoint(5, 5));
    // Checked before the input, because chordToFocus sends the chord to whatever widget has the
    // focus.
    QCOMPARE(QApplication::focusWidget(),
             over == "tree" ? static_cast<QWidget*>(form.tree()) : form.view());

    if (how == "Alt+Left")
        chordToFocus(Qt::Key_Left, Qt::AltModifier);
    else if (how == "Alt+Right")
        chordToFocus(Qt::Key_Right, Qt::AltModifier);
    else if (how == "Alt+Backspace")
        chordToFocus(Qt::Key_Backspace, Qt::AltModifier);
    else if (how == "button 17")
        UserInput::click(forwardButton, forwardButton->rect().center());
    else
        UserInput::click(target, target->rect().center(),
                         how == "mouse back" ? Qt::BackButton : Qt::ForwardButton);

    // Going back from B lands on A, where Back turns off; going forward lands on C, where Forward
    // turns off.
    QCOMPARE(shownArticle(form), shown);
    QCOMPARE(backEnabled(form), shown > 1 ? 1 : 0);
    QCOMPARE(forward->isEnabled(), shown < 3);
    QCOMPARE(form.menuItem("Forward")->isEnabled(), shown < 3);
}

void TestHistory::historyListMarksTheShownArticle()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    for (int k : {2, 3})
        visit(form, k);
    form.menuItem("Back")->trigger();
    // After Back from C, the checked row is the article on screen, B, and C, which Forward would
    // reach, is still listed.
    QCOMPARE(openHistory(backButton(form)), std::optional<QStringList>({"* B", "C", "A"}));
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
