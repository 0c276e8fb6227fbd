/*
 * Builds the reader's main window and joins its parts together. The constructor makes the widgets
 * first and then the helpers that need them: display, links, popup, layout, history and commands.
 * The signal wiring runs last. loadForm() records the toolbar tooltips and runs loadBook(), which
 * checks the configuration, opens the book (preloaded or read now), fills the contents tree and
 * restores the window geometry. The first article appears when the layout's first activation calls
 * openAtKeptPlace(). unloadBook() drops each per-book piece of state, so loadBook() can run again
 * in the same window. Articles are shown through tv_NodeClick() and ArticleDisplay, which reports
 * each shown article to the history.
 */
#include "frame/Form1.h"

#include "appearance/FontCommands.h"
#include "appearance/WheelZoom.h"
#include "book/ContentsFilterField.h"
#include "dialogs/ControlFont.h"
#include "dialogs/Dialogs.h"
#include "search/SubjectIndex.h"
#include "tools/CopySaveCommands.h"
#include "tools/Notepad.h"
#include "window/ArticleKeys.h"
#include "window/FirstPaint.h"
#include "window/FocusReturn.h"
#include "window/HelpFile.h"
#include "window/HistoryMouseButtons.h"
#include "window/KeyPreview.h"
#include "window/KeyboardNavigation.h"
#include "window/MenuCaptions.h"
#include "window/Splitter.h"
#include "window/StatusHints.h"
#include "window/UnboldTimer.h"
#include "window/WindowLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

Form1::Form1(ReaderContext& context, QWidget* parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName("Form1");
    m_menus = MainMenus::build(this);
    createToolBar();
    createPanes();
    createStatusBar();
    m_display = new ArticleDisplay(m_ctx, m_txt, this, this);
    m_links = new LinkActivation(m_ctx, *m_display, m_txt, this, this);
    m_popup = new DescrTXT(m_ctx.settings.colors, this);
    m_notepad = std::make_unique<Notepad>(m_ctx.userFolder, this);
    m_programs = std::make_unique<ProgramRunner>(m_ctx, this);
    // These steps follow the helpers because their callbacks reach m_display, m_pictures and
    // m_txt. connectCommands comes last because connectArticleDisplay connects into m_history and
    // m_layout, which exist only from here on.
    createLayout();
    createHistory();
    createCommands();
    connectCommands();
}

void Form1::createCommands()
{
    m_copySave = new CopySaveCommands(*this, this);
    m_copySave->connectMenus(MainMenus::copySaveItems(m_menus, m_buttons));
    // The window itself fills all five host references.
    m_dialogs = new DialogCommands(m_ctx, {*this, *this, *this, *this, *this}, this);
    m_dialogs->connectItems(m_menus, m_buttons, m_notepad.get());
    m_pictureCommands =
        new PictureCommands(m_pictures, m_menus, this, [this] { m_display->applyBaseFont(); });
    m_books = new BookCommands(m_menus.openBook, m_menus.recentBooks, this);
    // Armed in prepareFirstArticle; the dialogs' hidden windows are loaded from its callback on
    // the article view rather than during loading.
    m_hiddenWindowsLater = new FirstPaint(
        m_txt->viewport(), [this] { m_dialogs->loadHiddenWindows(); }, this);
}

Form1::~Form1() = default;

void Form1::createToolBar()
{
    m_tbr = addToolBar(QStringLiteral("Панель инструментов"));
    m_tbr->setObjectName("TBr");
    m_tbr->setMovable(false);
    m_tbr->setFloatable(false);
    m_buttons = MainMenus::buildToolBar(m_tbr);
    setContextMenuPolicy(Qt::NoContextMenu); // the toolbar is switched from the View menu only
}

void Form1::createPanes()
{
    auto* central = new QWidget(this);
    central->setObjectName("Form1Client");
    setCentralWidget(central);
    m_tv = new ContentsTreeView(central);
    m_tv->setFont(ControlFont::font());
    // The filter field is not kept in a member; unloadBook and connectKeys find it again with
    // findChild.
    new ContentsFilterField(m_tv);
    m_sep1 = new Splitter(central);
    m_sep1->setObjectName("Sep1");
    m_txt = new RichTextView(central);
    m_txt->setObjectName("txt");
    m_sep2 = new Splitter(central);
    m_sep2->setObjectName("Sep2");
    createPicturesPane(central);
}

void Form1::createPicturesPane(QWidget* central)
{
    m_pp = new QFrame(central);
    m_pp->setObjectName("PP");
    m_ph = new QFrame(m_pp);
    m_ph->setObjectName("PH");
    m_ps = new QScrollBar(Qt::Vertical, central);
    m_ps->setObjectName("PS");
    m_pictures = new PicturesPane(m_pp, m_ph, m_ps, this);
    // The lookup goes through m_ctx.book at call time, so descriptions always come from the book
    // currently open.
    m_pictures->setDescriptionSource(
        [this](const QString& file) { return m_ctx.book.mediaDescription(file); });
}

void Form1::createStatusBar()
{
    m_sbr = statusBar();
    m_sbr->setObjectName("SBr");
    m_sbr->setToolTip(QStringLiteral("Status Bar"));
    m_helpLine = new QLabel(readyMessage(), m_sbr);
    m_helpLine->setObjectName("SBrPanel(1)");
    m_sbr->addWidget(m_helpLine, 1);
    WindowLayout::placeOnScreen(this);
}

void Form1::createLayout()
{
    m_layout = new WindowLayout({this, m_tv, m_sep1, m_txt, m_sep2, m_pp, m_ph, m_ps, m_tbr}, this);
    m_layout->connectCommands(m_menus, m_buttons);
    LayoutCallbacks cb;
    cb.isHyphenationOn = [this] { return hyphenationOn(); };
    cb.showArticleAgain = [this] {
        m_display->skipRelayout = true;
        tv_NodeClick();
    };
    // This callback is what shows the first article of a book, at the layout's first activation.
    cb.showFirstArticle = [this] { openAtKeptPlace(); };
    cb.makeBmps = [this] { m_pictures->makeBmps(m_display->pictureList()); };
    cb.layoutPicturesPane = [this] { m_pictures->layoutPicturesPane(); };
    cb.showThumbnails = [this](bool all) { m_pictures->showThumbnails(all); };
    cb.rightMarginChanged = [this](int twips) { m_txt->setRightMargin(twips); };
    cb.showReadyMessage = [this] { setHelpLine(readyMessage()); };
    m_layout->setCallbacks(cb);
}

void Form1::createHistory()
{
    const MainMenuItems& m = m_menus;
    // The node-text lookup returns an empty string for an index past the tree's end. For example,
    // entry 12 of a 10-node tree gives "".
    m_history = new HistoryCommands(
        {m.back, m_buttons.back, m.cmd[1], m.txtBack}, {m.forward, m.txtForward, m_buttons.forward},
        m.history, [this](int k) { return k <= nodeCount() ? nodeText(k) : QString(); },
        [this] { return selectedNode(); }, this);
    m_history->attachToButton(m_tbr, m_buttons.back);
    connect(m_history, &HistoryCommands::stepTo, this, &Form1::goToArticle);
    connect(m_history, &HistoryCommands::chosen, this, &Form1::followToNode);
    new HistoryMouseButtons(this, m.back, m.forward, this);
}

// ---- Load -----------------------------------------------------------------

bool Form1::loadForm()
{
    MainMenus::checkPrintersOnFirstOpen(m_menus, this);
    // Slot 0 stays empty so that button i, counted from 1, sits at index i. Separators also take
    // an empty slot, so the numbering matches m_buttons.all.
    m_savedToolTips = {QString()}; // slot i holds button i
    for (QAction* a : m_buttons.all)
        m_savedToolTips << (a->isSeparator() ? QString() : a->toolTip());
    new UnboldTimer(m_txt, this); // the activation makes the view's base font heavy
    return loadBook();
}

bool Form1::loadBook()
{
    loadIndexCommand();
    m_txt->setVisible(false);
    m_history->restart(1);
    m_notepad->setFolder(m_ctx.userFolder);
    // A failed configuration check returns before any book is opened or tree built.
    if (!loadConfiguration())
        return false;
    BuildContentsTree(openBook());
    // BuildContentsTree has already shown the message when the book did not open.
    if (!m_ctx.book.isOpen())
        return false;
    prepareFirstArticle();
    return true;
}

void Form1::prepareFirstArticle()
{
    // FontCommands is made per book and dropped again in unloadBook.
    m_fontCommands = std::make_unique<FontCommands>(*this);
    m_hiddenWindowsLater->arm(); // start-up does not wait on them
    m_display->applyBaseFont();
    setWindowTitle(m_ctx.bookTitle);
    // Only the window part of the kept place goes back here; the view part waits for
    // openAtKeptPlace after the first showing.
    if (const std::optional<ReadingPlace> place = PlaceStore().resumePlace(m_ctx.programFolder))
        PlaceKeeper::restoreWindow(placeWidgets(), *place);
}

void Form1::unloadBook()
{
    m_popup->hide();
    m_notepad->unload();
    closeBookWindows();
    m_dialogs->forgetBook();
    m_fontCommands.reset();
    m_links->forget();
    m_display->clear();
    // Rebuilding the bitmaps from the emptied list clears the pictures pane.
    m_display->pictureList().clear();
    m_pictures->makeBmps(m_display->pictureList());
    findChild<ContentsFilterField*>()->clear(); // before the nodes it hides go
    m_tv->build(QList<ContentsPair>(), false);
    // The history restarts at 0, with no article, until the next book restarts it.
    m_history->restart(0);
    // Raising the first-activation flag again makes the next activation show the new book's first
    // article, as at start-up.
    m_layout->model().setFirstActivation(true);
    setWindowTitle(QString());
}

// Every other window shows the book left (a player, the checker's report, the
// notes): none stays over the next book, and a player left open would keep
// the main window disabled.
void Form1::closeBookWindows()
{
    // Popups and tooltips are left alone; only ordinary visible top-level windows other than this
    // one are closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            w->close();
    }
    setEnabled(true);
}

void Form1::loadIndexCommand()
{
    // The index button and menu item are enabled only when a subject index is present in the
    // program folder.
    const bool present = SubjectIndex::isPresent(m_ctx.programFolder);
    m_buttons.index->setEnabled(present);
    m_menus.realIndex->setEnabled(present);
}

bool Form1::loadConfiguration()
{
    if (!m_ctx.config.loadOrRepair(&m_ctx.settings)) {
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Orvanta"),
                                   ConfigFile::repairMessage());
        return false;
    }
    // The favourite-fonts menu is rebuilt from the settings just loaded.
    setFavouriteMenu(m_ctx.settings.favourites);
    return true;
}

// The book as read ahead at start-up, with its tree, or read now.
std::optional<ContentsTree> Form1::openBook()
{
    // The preload is moved out of the context on every call, so it serves at most one opening. A
    // preload made for another folder is discarded when this function returns.
    const std::unique_ptr<BookPreload> preload = std::move(m_ctx.preload);
    if (preload && preload->folder() == m_ctx.programFolder)
        return preload->take(m_ctx.book);
    // The book is opened here instead. No tree is returned, so BuildContentsTree builds it from
    // the book.
    m_ctx.book.open(m_ctx.programFolder);
    return std::nullopt;
}

void Form1::BuildContentsTree(std::optional<ContentsTree> tree)
{
    if (!m_ctx.book.isOpen()) {
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Ошибка"),
                                   BookStore::unopenedMessage());
        return;
    }
    // Section numbers in the tree follow the current check of the numbering item.
    const bool numbers = m_menus.artNums->isChecked();
    if (tree)
        m_tv->build(m_ctx.book, std::move(*tree), numbers);
    else
        m_tv->build(m_ctx.book, numbers);
}

void Form1::openAtKeptPlace()
{
    const std::optional<ReadingPlace> place = PlaceStore().resumePlace(m_ctx.programFolder);
    const int k = PlaceStore::startArticle(place, true, nodeCount());
    // The history restarts at the chosen article before it is shown.
    m_history->restart(k);
    goToArticle(k);
    // The layout of the first showing runs on after this; the rest of the
    // place goes back once it is done.
    if (place && place->article == k)
        QTimer::singleShot(0, this, [this, p = *place] {
            if (selectedNode() == p.article)
                PlaceKeeper::restoreView(placeWidgets(), p);
        });
}

bool Form1::savePlace(bool tell)
{
    // Nothing is saved without an open book or a selected article (selectedNode() below 1).
    if (!m_ctx.book.isOpen() || selectedNode() < 1)
        return false;
    QString why;
    if (PlaceStore().save(m_ctx.programFolder, currentPlace(), &why))
        return true;
    if (tell)
        Dialogs::reportWriteFailure(this, PlaceStore::path(), why);
    return false;
}

// ---- Article display --------------------------------------------------------

void Form1::tv_NodeClick()
{
    // Like ReloadArticle and ShowArticleForSearch below, this does nothing while no node is
    // selected.
    if (selectedNode() > 0)
        m_display->showSelected();
}

void Form1::ReloadArticle()
{
    if (selectedNode() > 0)
        m_display->reload();
}

void Form1::ShowArticleForSearch()
{
    if (selectedNode() > 0)
        m_display->showLight();
}

void Form1::goToArticle(int k)
{
    // The node is selected and scrolled into view before the article is shown, since showing reads
    // the selected node.
    m_tv->selectNode(k);
    m_tv->makeVisible(k);
    tv_NodeClick();
}

void Form1::stepArticle(int delta)
{
    // A step that leaves 1..nodeCount() is ignored. For example, at article 1 a delta of -1 gives
    // 0, and the view stays where it is.
    const int k = selectedNode() + delta;
    if (k >= 1 && k <= nodeCount())
        goToArticle(k);
}

void Form1::stepLink(bool forward)
{
    // The caret moves to the position returned by stepLink, counted from the current selection
    // start and bounded by the text length. describeCaret then reports the link reached.
    m_txt->setSelStart(
        m_display->links().stepLink(m_txt->selStart(), forward, m_txt->textLength()));
    m_links->describeCaret();
}

void Form1::reportBookProblems(const QStringList& problems)
{
    // Told after the article is on screen, so the message does not stand
    // in the middle of its display.
    QTimer::singleShot(0, this, [this, problems] {
        Dialogs::current().message(this, QMessageBox::Warning, QStringLiteral("Orvanta"),
                                   problems.join(QStringLiteral("\r\n")));
    });
}

void Form1::setSectionNumbers(bool show)
{
    // Both numbering items are kept checked alike. The tree is relabelled and the caption redrawn.
    m_menus.artNums->setChecked(show);
    m_menus.aNs->setChecked(show);
    m_tv->switchNumbers(m_ctx.book, show);
    m_display->showCaption();
}

// ---- Find -------------------------------------------------------------------

// ---- Subject index, copy, save and print -----------------------------------------

// ---- Bookmarks and links --------------------------------------------------------

void Form1::showArticleAt(int k, int position)
{
    goToArticle(k);
    // The position is clamped to the text, so 5000 in a 1200-character article places the caret at
    // 1200.
    m_txt->setSelStart(std::clamp(position, 0, m_txt->textLength()));
    m_txt->setFocus();
}

void Form1::followToNode(int node)
{
    goToArticle(node);
    // A followed link always opens its target article at the start.
    m_txt->setSelStart(0);
}

void Form1::showPanes()
{
    // The tree follows the index menu item. Both picture frames follow the pictures button, and
    // the scroll bar is left as it is.
    m_tv->setVisible(m_menus.index->isChecked());
    const bool pictures = m_buttons.pictures->isChecked();
    m_pp->setVisible(pictures);
    m_ph->setVisible(pictures);
}

void Form1::textContextMenu(QPoint globalPos, bool fromPopup, bool hasSelection)
{
    // The text menu is captioned for the popup or the article, for the selection and for the
    // selected media kind before it opens.
    MainMenus::captionTextMenu(m_menus, fromPopup, hasSelection, m_links->selectedMediaKind());
    m_menus.txtRMB->exec(globalPos);
}

// ---- Events -----------------------------------------------------------------

void Form1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Without a window manager the window may never be told it is active;
    // the first article must appear all the same.
    activateWindow();
    // After 100 ms the layout is activated, but only while its model still reports a first
    // activation.
    QTimer::singleShot(100, this, [this] {
        if (m_layout->model().firstActivation())
            m_layout->activate();
    });
}

void Form1::closeEvent(QCloseEvent* e)
{
    // Without an ending handler the close is accepted. With one, a false answer from windowClose
    // keeps the window open.
    if (m_ending && !m_ending->windowClose())
        e->ignore();
}

bool Form1::event(QEvent* e)
{
    // Every window activation makes the article's base font heavy before the event reaches
    // QMainWindow.
    if (e->type() == QEvent::WindowActivate)
        m_txt->setBaseFontWeight(900);
    return QMainWindow::event(e);
}

// ---- Commands -----------------------------------------------------------------

void Form1::openHelp()
{
    // An empty string means the help opened; any other string is the reason, shown as an error.
    const QString why = HelpFile::open(m_ctx.programFolder);
    if (!why.isEmpty())
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Orvanta"), why);
}

void Form1::connectCommands()
{
    connectArticleDisplay();
    connectView();
    connectFontCommands();
    connectPictures();
    connectMenuHints();
    connectStatusHints();
    connectKeys();
    connectTreeCommands();
    // Without an ending handler, Exit is a plain close(), which still passes through closeEvent.
    connect(m_menus.exit, &QAction::triggered, this, [this] {
        if (m_ending)
            m_ending->exitCommand();
        else
            close();
    });
}

void Form1::connectHelp()
{
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut is application-wide so F1 also works while another window of the program has
    // focus. The action is added to the window because a shortcut fires only for an action added
    // to a widget.
    help->setShortcutContext(Qt::ApplicationShortcut);
    addAction(help);
    for (QAction* a : {help, m_buttons.help, m_menus.contents, m_menus.howToUse})
        connect(a, &QAction::triggered, this, &Form1::openHelp); // the book's own help
    connect(m_notepad.get(), &Notepad::helpRequested, this, &Form1::openHelp);
}

void Form1::connectKeys()
{
    auto* keys = new KeyPreview(
        this, m_txt, [this](int delta) { stepArticle(delta); }, this);
    // The filter field made in createPanes is found here by its type.
    new KeyboardNavigation({this, findChild<ContentsFilterField*>(), m_tv, m_txt, m_pictures, keys},
                           m_menus.keyboardNavigation, this);
    new FocusReturn(this, m_txt, this);
    connectHelp();
    // The Previous and Next buttons go through textKeyDown as Ctrl+Left and Ctrl+Right, taking the
    // same path as the keys.
    connect(m_buttons.previous, &QAction::triggered, this,
            [this] { textKeyDown(Qt::Key_Left, Qt::ControlModifier); });
    connect(m_buttons.next, &QAction::triggered, this,
            [this] { textKeyDown(Qt::Key_Right, Qt::ControlModifier); });
}

void Form1::connectArticleDisplay()
{
    ArticleDisplay* d = m_display;
    // Each article the display shows is recorded in the navigation history.
    connect(d, &ArticleDisplay::articleShown, m_history, &HistoryCommands::record);
    connect(d, &ArticleDisplay::articleStepsChanged, this, [this](bool previous, bool next) {
        m_buttons.previous->setEnabled(previous);
        m_buttons.next->setEnabled(next);
    });
    connect(d, &ArticleDisplay::picturesChanged, this, [this] {
        // The picture scroll bar returns to 1 whenever the pictures change, and the bitmaps and
        // pane layout are rebuilt. When the pictures are kept, only the scroll bar resets.
        m_ps->setValue(1);
        m_pictures->makeBmps(m_display->pictureList());
        m_pictures->layoutPicturesPane();
    });
    connect(d, &ArticleDisplay::picturesKept, this, [this] { m_ps->setValue(1); });
    connect(d, &ArticleDisplay::thumbnailsDue, this, [this] { m_pictures->showThumbnails(false); });
    connect(d, &ArticleDisplay::relayoutDue, m_layout, &WindowLayout::relayout);
    connect(m_tv, &ContentsTreeView::nodeClicked, this, &Form1::tv_NodeClick);
}

void Form1::connectFontCommands()
{
    // The slot is generic so that both lambdas and member-function pointers can be connected.
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    const MainMenuItems& m = m_menus;
    on(m.increase, [this] { m_fontCommands->Increase_Click(); });
    on(m.decrease, [this] { m_fontCommands->Decrease_Click(); });
    connect(m.fontSel, &QMenu::triggered, this,
            [this](QAction* a) { m_fontCommands->FavorFont_Click(a->text()); });
    // Wheel zoom triggers the same Increase and Decrease items as the menu.
    new WheelZoom(m_txt->viewport(), m.increase, m.decrease, this);
    // Only turning hyphenation on acts here; turning it off hyphenates nothing.
    on(m.mnuHyphen, [this](bool on) {
        if (on)
            hyphenate();
    });
    // The hidden item's own shortcut does not fire; the window carries it.
    auto* hyphenKey = new QShortcut(QKeySequence("Ctrl+H"), this);
    connect(hyphenKey, &QShortcut::activated, m.mnuHyphen, &QAction::trigger);
}

void Form1::connectTreeCommands()
{
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    const MainMenuItems& m = m_menus;
    // Two items collapse the tree (oLev and level[1]) and two expand it (allLevs and level[2]).
    on(m.oLev, [this] { m_tv->collapseAllNodes(); });
    on(m.level[1], [this] { m_tv->collapseAllNodes(); });
    on(m.allLevs, &Form1::AllLevs_Click);
    on(m.level[2], &Form1::AllLevs_Click);
    // Each numbering item passes its own check state, and setSectionNumbers sets the other to
    // match.
    on(m.artNums, [this] { setSectionNumbers(m_menus.artNums->isChecked()); });
    on(m.aNs, [this] { setSectionNumbers(m_menus.aNs->isChecked()); });
}

void Form1::connectPictures()
{
    connect(m_pictures, &PicturesPane::contextMenuRequested, this, [this](int i, QPoint pos) {
        // The thumbnail's link is selected before the menu opens, so the menu's commands act on
        // the thumbnail that was clicked.
        m_links->setSelectedThumbnailLink(i);
        m_menus.tmpmenu->exec(pos);
    });
    connect(m_pictures, &PicturesPane::statusText, this, &Form1::setHelpLine);
    connect(m_pictures, &PicturesPane::scrollBarFocused, this, [this] {
        // When the scroll bar takes focus while the note popup is visible, focus moves to the
        // popup.
        if (m_popup->isVisible())
            m_popup->setFocus();
    });
}

void Form1::connectMenuHints()
{
    const MainMenuItems& m = m_menus;
    for (QMenu* menu : {m.file, m.view, m.service, m.help}) {
        // The hint is looked up once, by the menu's objectName, and captured by copy for its
        // handler.
        const QString hint = MenuCaptions::menuHint(menu->objectName());
        connect(menu, &QMenu::aboutToShow, this, [this, hint] { setHelpLine(hint); });
    }
    // The File menu's captions depend on whether the article has a selection.
    connect(m.file, &QMenu::aboutToShow, this,
            [this] { MainMenus::captionFileMenu(m_menus, m_txt->selLength() != 0); });
    m_tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tv, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        MainMenus::captionTreeMenu(m_menus, m_txt->selLength() != 0);
        m_menus.treeViewRMB->exec(m_tv->viewport()->mapToGlobal(pos));
    });
}

void Form1::connectStatusHints()
{
    auto* hints = new StatusHints(
        m_tbr, m_buttons.all, m_savedToolTips, [this](const QString& line) { setHelpLine(line); },
        this);
    // The ready message is watched for over the tree, the status bar and the central widget; the
    // central widget is registered with false.
    hints->watchReady(m_tv->viewport());
    hints->watchReady(m_sbr);
    hints->watchReady(centralWidget(), false);
}

void Form1::connectView()
{
    connect(m_txt, &RichTextView::mouseUp, this,
            [this](int button, Qt::KeyboardModifiers, double, double) {
                // Button 1 goes to link activation. Button 2 opens the text menu at the cursor.
                if (button == 1)
                    m_links->onMouseUpLeft();
                else if (button == 2)
                    textContextMenu(QCursor::pos(), false, m_txt->selLength() != 0);
            });
    connect(m_txt, &RichTextView::keyPress, m_links, &LinkActivation::onKeyPress);
    connect(m_txt, &RichTextView::mouseMove, m_links, [this] { m_links->onMouseMove(); });
    connect(m_txt, &RichTextView::clicked, this, [this] { m_txt->setFocus(); });
    connect(m_txt, &RichTextView::keyDown, this, &Form1::textKeyDown);
    m_popup->setContextMenuHandler(
        [this](QPoint pos, bool selection) { textContextMenu(pos, true, selection); });
    connect(m_menus.txtClose, &QAction::triggered, m_popup, &QWidget::hide);
}

void Form1::textKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const ArticleKeys::Step step = ArticleKeys::stepFor(key, mods);
    const int k = selectedNode();
    // The Previous and Next buttons are set from the article selected before the step. For
    // example, at article 1 Previous is disabled.
    m_buttons.previous->setEnabled(k > 1);
    m_buttons.next->setEnabled(k < nodeCount());
    if (step.article != 0)
        stepArticle(step.article);
    setHelpLine(readyMessage());
    if (step.link != 0) {
        stepLink(step.link > 0); // tells the link it reaches
        // After a link step the key is marked consumed in the view.
        m_txt->setKeyConsumed(true);
    }
    m_txt->setFocus();
}

QAction* Form1::menuItem(const QString& objectName) const
{
    // findChild searches all descendants, so items and menus owned deeper in the window are found
    // as well.
    auto* a = findChild<QAction*>(objectName);
    if (!a)
        qFatal("Form1 has no item %s", qPrintable(objectName));
    return a;
}

QMenu* Form1::popupMenu(const QString& objectName) const
{
    auto* m = findChild<QMenu*>(objectName);
    if (!m)
        qFatal("Form1 has no menu %s", qPrintable(objectName));
    return m;
}
