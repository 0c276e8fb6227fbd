/*
 * Opens the main window Form1 on a small book written to disk, then drives it the way a user
 * would: through its menus, the contents tree, the find window and the toolbar. The book holds
 * four articles, links and a config. init writes a new book and opens a new reader before every
 * test, and cleanup destroys both, so each test starts from a freshly opened window. Articles are
 * added in order, and the tests expect tree nodes 1 to 4 to follow that order when they select or
 * expand nodes by number.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "search/frmFind.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest>

// The main window with its subsystems together on a small book.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstArticleFormatted();
    void sectionNumbersKeepExpansionAndSelection();
    void levelsCommands();
    void bookWideSearchShowsTheMatch();
    void toolBarHints();
    void fileMenuState();

private:
    // m_form points into *m_reader, so it is valid only while m_reader lives.
    std::unique_ptr<FixtureBook> m_book;
    std::unique_ptr<Reader> m_reader;
    Form1* m_form = nullptr;
};

void TestMainWindow::init()
{
    FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    // Link offsets in this book count characters of the stored text, including the 8-character
    // header marker at its start.
    m_book->addArticle("1.", "Река", "<HEADER>Река\r\nТекст о реке и рыбах.\r\n<BULLET>пункт");
    m_book->addArticle("1.1.", "Плёс", "Глубокое место.");
    m_book->addArticle("1.1.1.", "Омут", "Яма на дне.");
    m_book->addArticle("2.", "Щука", "Щука караулит добычу в траве.");
    m_book->addLink("1,A,20,24,#1.1.");
    // The picture link 29..34 and the clip link 9..13 appear on screen at 21 and 1, each 8 less.
    // Both lie before the bullet marker, so only the header marker shifts them.
    m_book->addLink("1,M,29,34,fish.bmp");
    m_book->addLink("1,M,9,13,clip.avi");
    m_book->setConfig("[Config]\r\nMediaDir=" + m_book->mediaFolder() + "\r\n");
    m_book->write();
    m_reader = openReader(*m_book);
    // If openReader fails, QVERIFY leaves init at once and m_form stays null.
    QVERIFY(m_reader);
    m_form = &m_reader->form;
}

void TestMainWindow::cleanup()
{
    // The form pointer is cleared first because it points into the reader. The reader is then
    // destroyed before the book it was opened from.
    m_form = nullptr;
    m_reader.reset();
    m_book.reset();
}

void TestMainWindow::firstArticleFormatted()
{
    RichTextView* v = m_form->view();
    // The markers are dropped from the displayed text, but the \r\n line breaks stay.
    QCOMPARE(v->text(), "Река\r\nТекст о реке и рыбах.\r\nпункт");
    QCOMPARE(m_form->windowTitle(), m_reader->ctx.bookTitle + " -  Река");
    // The header line occupies 0..4 and is expected in colour value 128. The bullet item starts at
    // 29, after lines of 4 + 2 and 21 + 2 characters.
    v->select(0, 4);
    QCOMPARE(v->selColor(), 128);
    v->select(29, 5);
    QVERIFY(v->selBullet());
    // The article link stored at 20 lies 8 to the left after the header marker.
    v->select(12, 4);
    QCOMPARE(v->selColor(), m_reader->ctx.settings.colors.articleLinkColor);
    v->select(1, 4);
    QCOMPARE(v->selColor(), m_reader->ctx.settings.colors.mediaLinkColor);
    v->select(21, 5); // the picture link, in a colour of its own
    QVERIFY(m_reader->ctx.settings.colors.pictureLinkColor !=
            m_reader->ctx.settings.colors.mediaLinkColor);
    QCOMPARE(v->selColor(), m_reader->ctx.settings.colors.pictureLinkColor);
    QVERIFY(!m_form->toolButton(13)->isEnabled());
    QVERIFY(m_form->toolButton(14)->isEnabled());
}

void TestMainWindow::sectionNumbersKeepExpansionAndSelection()
{
    ContentsTreeView* tv = m_form->tree();
    // Node 1 is expanded and node 2 is selected but left collapsed, so the test can see that
    // renumbering keeps each node's own state and the selection.
    tv->setNodeExpanded(1, true);
    tv->selectNode(2);
    QAction* artNums = m_form->menuItem("ArtNums");
    // Triggering ArtNums checks ANs, and triggering ANs then unchecks ArtNums, so the two stay in
    // step. With numbers off, the node text keeps a leading space where the number was.
    artNums->trigger();
    QCOMPARE(tv->nodeText(2), "1.1. Плёс");
    QVERIFY(m_form->menuItem("ANs")->isChecked());
    QVERIFY(tv->isNodeExpanded(1));
    QVERIFY(!tv->isNodeExpanded(2));
    QCOMPARE(tv->selectedIndex(), 2);
    m_form->menuItem("ANs")->trigger();
    QCOMPARE(tv->nodeText(2), " Плёс");
    QVERIFY(!artNums->isChecked());
    QVERIFY(tv->isNodeExpanded(1));
    QCOMPARE(tv->selectedIndex(), 2);
    // The article on screen is not shown again.
    QCOMPARE(m_form->windowTitle(), m_reader->ctx.bookTitle + " -  Река");
}

void TestMainWindow::levelsCommands()
{
    ContentsTreeView* tv = m_form->tree();
    // Node 3 is the 1.1.1. article, so it is hidden whenever node 1 or node 2 is collapsed.
    tv->selectNode(3);
    m_form->menuItem("AllLevs")->trigger();
    QVERIFY(tv->isNodeExpanded(1) && tv->isNodeExpanded(2));
    m_form->menuItem("OLev")->trigger();
    QVERIFY(!tv->isNodeExpanded(1) && !tv->isNodeExpanded(2));
    // After every level is collapsed, Level(2) is expected to expand node 2 and give node 3 a
    // valid visual rect again.
    m_form->menuItem("Level(2)")->trigger();
    QVERIFY(tv->visualRect(tv->nodeIndex(3)).isValid() && tv->isNodeExpanded(2));
}

void TestMainWindow::bookWideSearchShowsTheMatch()
{
    frmFind* find = m_form->findWindow();
    find->show();
    QVERIFY(QTest::qWaitForWindowExposed(find));
    // Clicking at each widget's centre sends real mouse events, so the radio button and push
    // button react as they would for a user.
    auto clickOn = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    clickOn(find->findChild<QRadioButton*>("SAll"));
    // The upper-case query still matches the lower-case word in the last article, at offset 5
    // after the five characters before it and 8 long. So the search is expected to ignore case,
    // select node 4 and show that article.
    find->findChild<QLineEdit*>("Text1")->setText("КАРАУЛИТ");
    clickOn(find->findChild<QPushButton*>("cmdNext"));
    QCOMPARE(m_form->tree()->selectedIndex(), 4);
    QCOMPARE(m_form->view()->selStart(), 5);
    QCOMPARE(m_form->view()->selLength(), 8);
    QCOMPARE(m_form->windowTitle(), m_reader->ctx.bookTitle + " -  Щука");
    QVERIFY(find->treeExpanded());
}

void TestMainWindow::toolBarHints()
{
    auto* bar = m_form->findChild<QToolBar*>("TBr");
    // Moves the pointer dx units right of a button's left edge, at its vertical centre, and
    // returns the help line that results.
    auto hover = [&](int button, int dx) {
        const QRect r = bar->widgetForAction(m_form->toolButton(button))->geometry();
        // The window hands the move to the button under the point.
        UserInput::move(bar, QPoint(r.left() + dx, r.center().y()));
        return m_form->helpLine();
    };
    QCOMPARE(hover(6, 3), "Поиск (F7)");
    QCOMPARE(hover(7, 3), "Закладкa (F8)");
    // Button 4 at 1 unit in gives an empty hint. Exactly on button 6's left edge, the ready
    // message shows instead of that button's hint.
    QCOMPARE(hover(4, 1), "");
    QCOMPARE(hover(6, 0), Form1::readyMessage()); // exactly on the edge
}

// Opens a menu of the menu bar by a click on its title; Escape closes it.
static QMenu* openMenu(Form1& form, const char* name)
{
    // The menu is found by object name and opened by a click on the centre of its title. qWaitFor
    // polls until the menu is visible; if it times out, openMenu returns nullptr.
    auto* menu = form.findChild<QMenu*>(name);
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

void TestMainWindow::fileMenuState()
{
    QMenu* file = openMenu(*m_form, "File");
    QVERIFY(file);
    // While the menu is open, the help line shows the menu's description.
    QCOMPARE(m_form->helpLine(), "Файловые операции и вызов блокнота");
    // With nothing selected, SaveSelected is disabled and the copy item carries the article
    // wording, padded with 24 spaces.
    QVERIFY(!m_form->menuItem("SaveSelected")->isEnabled());
    QCOMPARE(m_form->menuItem("CopyToClipBrd")->text(),
             "Копировать статью в буфер" + QString(24, ' '));
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());

    // Selecting three characters enables SaveSelected and switches the copy item to the
    // selected-text wording.
    m_form->view()->select(0, 3);
    QVERIFY(openMenu(*m_form, "File"));
    QVERIFY(m_form->menuItem("SaveSelected")->isEnabled());
    QCOMPARE(m_form->menuItem("CopyToClipBrd")->text(), "Копировать выделенный текст в буфер");
    // openMenu found the same menu object again by name, so `file` still points at the open menu
    // and Escape closes it.
    QTest::keyClick(file, Qt::Key_Escape);

    QMenu* service = openMenu(*m_form, "Service");
    QVERIFY(service);
    QCOMPARE(m_form->helpLine(), "Сервисные функции и настройка оболочки");
    QTest::keyClick(service, Qt::Key_Escape);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
