#include "frame/Form1.h"

#include "appearance/FavouriteMenu.h"
#include "appearance/FontCommands.h"
#include "appearance/HyphenateArticle.h"
#include "appearance/SetUpWindow.h"
#include "book/ContentsFilterField.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "check/frmCheck.h"
#include "dialogs/ControlFont.h"
#include "dialogs/Dialogs.h"
#include "extras/AboutForm.h"
#include "formats/BookPaths.h"
#include "formats/Twips.h"
#include "frame/ExportWindow.h"
#include "frame/FocusReturn.h"
#include "frame/HelpFile.h"
#include "frame/HistoryMouseButtons.h"
#include "frame/KeyPreview.h"
#include "frame/KeyboardNavigation.h"
#include "frame/MainMenus.h"
#include "frame/MenuCaptions.h"
#include "frame/PlaceKeeper.h"
#include "frame/Splitter.h"
#include "frame/StatusHints.h"
#include "frame/UnboldTimer.h"
#include "frame/WindowLayout.h"
#include "media/AVIShow.h"
#include "media/FS.h"
#include "media/PicturePrint.h"
#include "media/PictureSave.h"
#include "media/PicturesPane.h"
#include "media/WAVPlay.h"
#include "search/frmFind.h"
#include "search/frmIndex.h"
#include "tools/CopySaveCommands.h"
#include "tools/Notepad.h"
#include "tools/frmBookMark.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/DescrTXT.h"
#include "viewer/LinkActivation.h"
#include "viewer/ProgramRunner.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <utility>

Form1::Form1(ReaderContext& context, QWidget* parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName("Form1");
    createMenus();
    createToolBar();
    createPanes();
    m_display = std::make_unique<ArticleDisplay>(m_ctx, m_txt, this);
    m_links = new LinkActivation(m_ctx, *m_display, m_txt, this, this);
    m_popup = new DescrTXT(m_ctx.settings.colors, this);
    m_popup->setContextMenuHandler(
        [this](QPoint pos, bool selection) { textContextMenu(pos, true, selection); });
    m_notepad = std::make_unique<Notepad>(m_ctx.userFolder, this);
    m_programs = std::make_unique<ProgramRunner>(m_ctx, this);
    createLayout();
    m_copySave = new CopySaveCommands(*this, this);
    m_copySave->connectMenus(MainMenus::copySaveItems(m_menus, m_buttons));
    connectCommands();
    connectBookCommands();
    connectView();
}

Form1::~Form1()
{
    delete m_about; // it has no parent: a disabled main window would disable it too
}

QString Form1::readyMessage()
{
    return ArticleDisplay::readyMessage();
}

void Form1::createMenus()
{
    m_menus = MainMenus::build(this);
}

void Form1::createToolBar()
{
    m_tbr = addToolBar(QStringLiteral("Панель инструментов"));
    m_tbr->setObjectName("TBr");
    m_tbr->setMovable(false);
    m_tbr->setFloatable(false);
    m_buttons = MainMenus::buildToolBar(m_tbr);
    // Back in the Service menu, on the toolbar and in both context menus.
    m_back = new QActionGroup(this);
    m_back->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* a : {m_menus.back, toolButton(12), m_menus.cmd[1], m_menus.txtBack})
        m_back->addAction(a);
    m_back->setEnabled(false);
}

void Form1::createPanes()
{
    auto* central = new QWidget(this);
    central->setObjectName("Form1Client");
    setCentralWidget(central);

    m_tv = new ContentsTreeView(central);
    m_tv->setFont(ControlFont::font());
    new ContentsFilterField(m_tv);

    m_sep1 = new Splitter(central);
    m_sep1->setObjectName("Sep1");
    m_txt = new RichTextView(central);
    m_txt->setObjectName("txt");
    m_sep2 = new Splitter(central);
    m_sep2->setObjectName("Sep2");

    m_pp = new QFrame(central);
    m_pp->setObjectName("PP");
    m_ph = new QFrame(m_pp);
    m_ph->setObjectName("PH");
    m_ps = new QScrollBar(Qt::Vertical, central);
    m_ps->setObjectName("PS");
    m_ps->setRange(1, 1);
    m_ps->setValue(1);
    m_ps->setEnabled(false);
    m_pictures = new PicturesPane(m_pp, m_ph, m_ps, this);
    m_pictures->setDescriptionSource(
        [this](const QString& file) { return m_ctx.book.mediaDescription(file); });

    m_sbr = statusBar();
    m_sbr->setObjectName("SBr");
    m_sbr->setToolTip(QStringLiteral("Status Bar"));
    m_helpLine = new QLabel(readyMessage(), m_sbr);
    m_helpLine->setObjectName("SBrPanel(1)");
    m_sbr->addWidget(m_helpLine, 1);
    placeOnScreen();
}

void Form1::placeOnScreen()
{
    // The standard 9120 x 6225 twips are a small window on today's screens:
    // take three quarters of the screen when that is larger, centred.
    const QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    QSize size(Twips::toPixels(9120, dpi), Twips::toPixels(6225, dpi));
    if (s) {
        const QRect avail = s->availableGeometry();
        size = size.expandedTo(avail.size() * 3 / 4);
        resize(size);
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        resize(size);
    }
}

void Form1::createLayout()
{
    m_layout = new WindowLayout({this, m_tv, m_sep1, m_txt, m_sep2, m_pp, m_ph, m_ps, m_tbr}, this);
    m_layout->setCheckActions(m_menus.index, m_menus.preView, m_menus.toolBars, toolButton(1),
                              toolButton(2));
    LayoutCallbacks cb;
    cb.isHyphenationOn = [this] { return hyphenationOn(); };
    cb.showArticleAgain = [this] {
        m_display->skipRelayout = true;
        tv_NodeClick();
    };
    cb.showFirstArticle = [this] { firstArticle(); };
    cb.makeBmps = [this] { m_pictures->makeBmps(m_display->pictureList()); };
    cb.layoutPicturesPane = [this] { m_pictures->layoutPicturesPane(); };
    cb.showThumbnails = [this](bool all) { m_pictures->showThumbnails(all); };
    cb.rightMarginChanged = [this](int twips) { m_txt->setRightMargin(twips); };
    cb.showReadyMessage = [this] { setHelpLine(readyMessage()); };
    m_layout->setCallbacks(cb);
    setContextMenuPolicy(Qt::NoContextMenu); // the toolbar is switched from the View menu only
}

// ---- Load -----------------------------------------------------------------

bool Form1::loadForm()
{
    checkPrintersOnFirstMenu();
    m_savedToolTips = {QString()}; // slot i holds button i
    for (int i = 1; i <= m_buttons.size(); ++i)
        m_savedToolTips << (toolButton(i)->isSeparator() ? QString() : toolButton(i)->toolTip());
    startUnboldTimer();
    return loadBook();
}

bool Form1::loadBook()
{
    loadIndexCommand();
    m_txt->setVisible(false);
    m_history = NavigationHistory();
    m_notepad->setFolder(m_ctx.userFolder);
    if (!loadConfiguration())
        return false;
    BuildContentsTree(openBook());
    if (!m_ctx.book.isOpen())
        return false;
    m_fontCommands = std::make_unique<FontCommands>(*this);
    // Loaded once the first article is on screen: start-up does not wait on them.
    m_hiddenWindowsPending = true;
    m_display->applyBaseFont();
    setWindowTitle(m_ctx.bookTitle);
    if (const std::optional<ReadingPlace> place = keptPlace())
        PlaceKeeper::restoreWindow(*this, *place);
    return true;
}

void Form1::loadHiddenWindows()
{
    if (m_setUp)
        return;
    setBusy(true);
    if (!m_about)
        m_about = new AboutForm(*this, m_ctx.programFolder);
    m_setUp = new SetUpWindow(*this, this);
    setBusy(false);
}

void Form1::unloadBook()
{
    m_popup->hide();
    m_notepad->unload();
    closeBookWindows();
    delete m_find;
    m_find = nullptr;
    delete m_about;
    delete m_setUp;
    m_setUp = nullptr;
    m_fontCommands.reset();
    m_links->forget();
    m_display->clear();
    m_display->pictureList().clear();
    m_pictures->makeBmps(m_display->pictureList());
    if (auto* filter = findChild<ContentsFilterField*>())
        filter->clear(); // before the nodes it hides go
    m_tv->build(QList<ContentsPair>(), false);
    resetHistory(0);
    m_layout->model().setFirstActivation(true);
    setWindowTitle(QString());
}

// Every other window shows the book left (a player, the checker's report, the
// notes): none stays over the next book, and a player left open would keep
// the main window disabled.
void Form1::closeBookWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            w->close();
    }
    setEnabled(true);
}

void Form1::loadIndexCommand()
{
    const QFileInfo index(resolveBookPath(m_ctx.programFolder, BookFiles::index));
    const bool present = index.isFile() && index.size() > 0;
    toolButton(5)->setEnabled(present);
    m_menus.realIndex->setEnabled(present);
}

// Asking the print system for its printers loads its plugin and may wait on a
// print server, so it is left out of start-up: the print items all live in
// menus, and the first menu that holds one to be opened asks first.
void Form1::checkPrintersOnFirstMenu()
{
    for (QMenu* menu : {m_menus.file, m_menus.treeViewRMB, m_menus.txtRMB, m_menus.tmpmenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (!std::exchange(m_printersChecked, true))
                loadPrinterCommands();
        });
    }
}

void Form1::loadPrinterCommands()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return;
    m_menus.mnuPrint->menuAction()->setEnabled(false);
    for (QAction* a : {m_menus.cmd[5], m_menus.tCmd[3], m_menus.printPic})
        a->setEnabled(false);
}

bool Form1::loadConfiguration()
{
    const ConfigFile::LoadResult loaded = m_ctx.config.load(&m_ctx.settings);
    if (loaded == ConfigFile::Missing || loaded == ConfigFile::Reset) {
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Orvanta"),
                                   ConfigFile::repairMessage());
        if (loaded == ConfigFile::Missing)
            m_ctx.config.repair();
        return false;
    }
    loadFavouriteFonts();
    return true;
}

void Form1::loadFavouriteFonts()
{
    setFavouriteMenu(m_ctx.settings.favourites);
}

void Form1::setFavouriteMenu(const QStringList& entries)
{
    FavouriteMenu::rebuild(m_menus.fontSel, entries);
}

void Form1::setIncreaseEnabled(bool enabled)
{
    m_menus.increase->setEnabled(enabled);
}

void Form1::setDecreaseEnabled(bool enabled)
{
    m_menus.decrease->setEnabled(enabled);
}

void Form1::startUnboldTimer()
{
    // The activation makes the view's base font heavy; this keeps it plain.
    m_unbold = new UnboldTimer(m_txt, this);
}

// The book as read ahead at start-up, with its tree, or read now.
std::optional<ContentsTree> Form1::openBook()
{
    const std::unique_ptr<BookPreload> preload = std::move(m_ctx.preload);
    if (preload && preload->folder() == m_ctx.programFolder)
        return preload->take(m_ctx.book);
    m_ctx.book.open(m_ctx.programFolder);
    return std::nullopt;
}

void Form1::BuildContentsTree(std::optional<ContentsTree> tree)
{
    if (!m_ctx.book.isOpen()) {
        Dialogs::current().message(
            this, QMessageBox::Critical, QStringLiteral("Ошибка"),
            QStringLiteral("Orvanta завершает работу. Возможно, не была произведена компиляция."));
        return;
    }
    const bool numbers = m_menus.artNums->isChecked();
    if (tree)
        m_tv->build(m_ctx.book, std::move(*tree), numbers);
    else
        m_tv->build(m_ctx.book, numbers);
}

void Form1::firstArticle()
{
    openAtKeptPlace();
}

std::optional<ReadingPlace> Form1::keptPlace() const
{
    PlaceStore store;
    if (!store.resumeEnabled())
        return std::nullopt;
    return store.load(m_ctx.programFolder);
}

void Form1::openAtKeptPlace()
{
    const std::optional<ReadingPlace> place = keptPlace();
    const int k = PlaceStore::startArticle(place, true, nodeCount());
    resetHistory(k);
    m_tv->selectNode(k);
    if (k > 1)
        m_tv->makeVisible(k);
    tv_NodeClick();
    // The layout of the first showing runs on after this; the rest of the
    // place goes back once it is done.
    if (place && place->article == k)
        QTimer::singleShot(0, this, [this, p = *place] {
            if (selectedNode() == p.article)
                PlaceKeeper::restoreView(*this, p);
        });
}

ReadingPlace Form1::currentPlace() const
{
    return PlaceKeeper::capture(*this);
}

bool Form1::savePlace(bool tell)
{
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

int Form1::selectedNode() const
{
    return m_tv->selectedIndex();
}

int Form1::nodeCount() const
{
    return m_tv->nodeCount();
}

QString Form1::selectedNodeText() const
{
    return m_tv->selectedText();
}

QString Form1::nodeText(int k) const
{
    return m_tv->nodeText(k);
}

void Form1::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void Form1::setHelpLine(const QString& text)
{
    m_helpLine->setText(text);
}

QString Form1::helpLine() const
{
    return m_helpLine->text();
}

void Form1::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_sbr->repaint();
        return;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void Form1::setArticleButtons(bool previous, bool next)
{
    toolButton(13)->setEnabled(previous);
    toolButton(14)->setEnabled(next);
}

void Form1::recordHistory(int article)
{
    if (m_history.record(article))
        setBackEnabled(true);
    updateForward();
}

void Form1::resetHistory(int k)
{
    m_history = NavigationHistory();
    m_history.start(k);
    setBackEnabled(false);
    updateForward();
}

void Form1::updateForward()
{
    const bool on = m_history.canGoForward();
    for (QAction* a : {m_menus.forward, m_menus.txtForward, toolButton(17)})
        a->setEnabled(on);
}

void Form1::goForward()
{
    showFromHistory(m_history.forward());
}

// The article Back or Forward stepped to, shown and revealed in the tree;
// the display's record step finds it at the position and adds nothing.
void Form1::showFromHistory(int k)
{
    if (k > 0) {
        m_tv->selectNode(k);
        m_tv->makeVisible(k);
        tv_NodeClick();
    }
    setBackEnabled(m_history.canGoBack());
    updateForward();
}

void Form1::fillHistoryMenu()
{
    QList<std::pair<int, QString>> articles;
    for (int k : m_history.recent()) {
        if (k <= nodeCount())
            articles.append({k, m_tv->nodeText(k).trimmed()});
    }
    MainMenus::fillHistory(m_menus.history, articles, selectedNode());
}

void Form1::setBackEnabled(bool enabled)
{
    m_back->setEnabled(enabled);
}

void Form1::goBack()
{
    showFromHistory(m_history.back());
}

void Form1::stepArticle(int delta)
{
    const int k = selectedNode() + delta;
    if (k < 1 || k > nodeCount())
        return;
    m_tv->selectNode(k);
    m_tv->makeVisible(k);
    tv_NodeClick();
}

void Form1::stepLink(bool forward)
{
    m_txt->setSelStart(
        m_display->links().stepLink(m_txt->selStart(), forward, m_txt->textLength()));
    m_links->describeCaret();
}

void Form1::rebuildPictures()
{
    m_ps->setValue(1);
    m_pictures->makeBmps(m_display->pictureList());
    m_pictures->layoutPicturesPane();
}

void Form1::resetPicturesScroll()
{
    m_ps->setValue(1);
}

void Form1::showThumbnails()
{
    m_pictures->showThumbnails(false);
}

bool Form1::hyphenationOn() const
{
    return m_menus.mnuHyphen->isChecked();
}

void Form1::hyphenate()
{
    HyphenateArticle(*m_txt, m_display->links(), m_ctx.settings.colors);
}

void Form1::relayout()
{
    m_layout->relayout();
}

void Form1::enableWindow()
{
    setEnabled(true);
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

void Form1::bookReloaded()
{
    m_tv->switchNumbers(m_ctx.book, m_menus.artNums->isChecked());
}

void Form1::AllLevs_Click()
{
    m_tv->expandAllNodes();
}

void Form1::setSectionNumbers(bool show)
{
    m_menus.artNums->setChecked(show);
    m_menus.aNs->setChecked(show);
    m_tv->switchNumbers(m_ctx.book, show);
    m_display->showCaption();
}

// ---- Find -------------------------------------------------------------------

void Form1::selectNode(int k)
{
    m_tv->selectNode(k);
}

void Form1::makeNodeVisible(int k)
{
    m_tv->makeVisible(k);
}

int Form1::selectionStart() const
{
    return m_txt->selStart();
}

int Form1::selectionLength() const
{
    return m_txt->selLength();
}

void Form1::setSelection(int start, int length)
{
    m_txt->select(start, length);
}

int Form1::findInView(const QString& what, int start, int end, int options)
{
    return m_txt->find(what, start, end, options);
}

QRect Form1::selectionOnScreen() const
{
    return m_txt->selectionOnScreen();
}

const BookStore& Form1::book() const
{
    return m_ctx.book;
}

frmFind* Form1::findWindow()
{
    if (!m_find)
        m_find = new frmFind(*this, this);
    return m_find;
}

// ---- Subject index ------------------------------------------------------------

QString Form1::mediaFolder() const
{
    return m_ctx.mediaFolder;
}

void Form1::playVideoModal(const QString& path)
{
    AVIShow::PlayVideo(path, true, this);
}

// ---- Copy, save and print -------------------------------------------------------

RichTextView* Form1::popupText()
{
    return m_popup->isVisible() ? m_popup->infoText() : nullptr;
}

MediaKind Form1::selectedMediaKind() const
{
    return m_links->selectedMediaKind();
}

QString Form1::selectedMediaPath() const
{
    return m_links->selectedMediaPath();
}

QFont Form1::textFont() const
{
    return m_ctx.settings.textFont();
}

std::unique_ptr<QPrinter> Form1::makePrinter()
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

QString Form1::saveFolder() const
{
    return m_ctx.userFolder;
}

// ---- Bookmarks ----------------------------------------------------------------

void Form1::showArticleAt(int k, int position)
{
    m_tv->selectNode(k);
    m_tv->makeVisible(k);
    tv_NodeClick();
    m_txt->setSelStart(std::clamp(position, 0, m_txt->textLength()));
    m_txt->setFocus();
}

// ---- Links ------------------------------------------------------------------

void Form1::ChkLink()
{
    m_links->chkLink();
}

void Form1::followToNode(int node)
{
    m_tv->selectNode(node);
    m_tv->makeVisible(node);
    tv_NodeClick();
    m_txt->setSelStart(0);
}

void Form1::showNotePopup(const QString& articleText)
{
    m_popup->ShowDescriptionPopup(articleText);
}

void Form1::showPanes()
{
    m_tv->setVisible(m_menus.index->isChecked());
    const bool pictures = toolButton(2)->isChecked();
    m_pp->setVisible(pictures);
    m_ph->setVisible(pictures);
}

void Form1::highlightThumbnail(const QString& target)
{
    m_pictures->selectPicture(target);
}

void Form1::playVideo(const QString& path)
{
    AVIShow::PlayVideo(path, false, this);
}

void Form1::playAudio(const QString& path)
{
    WAVPlay::PlayAudio(path, this);
}

void Form1::showPicture(const QString& path)
{
    // Only the link's own thumbnail may stand in: the pane numbers pictures
    // alone, so media row r is not thumbnail r once other media come first.
    QPixmap picture = PicturesPane::loadPixmap(path);
    if (picture.isNull())
        picture = m_pictures->pixmap(m_pictures->thumbnailOf(path));
    thumbnailFullScreen(picture);
}

void Form1::openDocument(const QString& path)
{
    m_programs->openDocument(path);
}

void Form1::runProgram(const QString& commandLine)
{
    m_programs->run(commandLine);
}

void Form1::textContextMenu(QPoint globalPos, bool fromPopup, bool hasSelection)
{
    MainMenus::captionTextMenu(m_menus, fromPopup, hasSelection, m_links->selectedMediaKind());
    m_menus.txtRMB->exec(globalPos);
}

// ---- Pictures -----------------------------------------------------------------

void Form1::thumbnailFullScreen(const QPixmap& picture)
{
    FS::ShowFullScreenPicture(
        picture, [this] { m_display->applyBaseFont(); }, this);
}

void Form1::saveSelectedThumbnail()
{
    const QString path = m_pictures->picturePath(m_pictures->selectedThumbnail());
    if (!path.isEmpty())
        PictureSave::save(path, this);
}

void Form1::printSelectedThumbnail()
{
    PicturePrint::printOnDefaultPrinter(m_pictures->pixmap(m_pictures->selectedThumbnail()), this);
}

// ---- Events -----------------------------------------------------------------

void Form1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Without a window manager the window may never be told it is active;
    // the first article must appear all the same.
    activateWindow();
    QTimer::singleShot(100, this, [this] {
        if (m_layout->model().firstActivation())
            m_layout->activate();
    });
}

void Form1::setEnding(std::unique_ptr<EndingHandler> ending)
{
    m_ending = std::move(ending);
}

void Form1::setBookOpener(std::unique_ptr<BookOpener> opener)
{
    m_opener = std::move(opener);
    m_menus.openBook->setEnabled(m_opener != nullptr);
    m_menus.recentBooks->menuAction()->setEnabled(m_opener != nullptr);
}

void Form1::connectBookCommands()
{
    setBookOpener(nullptr);
    connect(m_menus.openBook, &QAction::triggered, this, [this] {
        if (m_opener)
            m_opener->openBook(QString());
    });
    QMenu* recent = m_menus.recentBooks;
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        MainMenus::fillRecentBooks(
            recent, m_opener ? m_opener->recentBooks() : QList<RecentBook>(),
            [this] {
                if (m_opener)
                    m_opener->removeGoneRecentBooks();
            },
            [this] {
                if (m_opener)
                    m_opener->clearRecentBooks();
            });
    });
    // Queued: the book is opened once the menu has closed.
    connect(recent, &QMenu::triggered, this, [this](QAction* a) {
        const QString folder = a->data().toString();
        if (m_opener && !folder.isEmpty())
            QTimer::singleShot(0, this, [this, folder] {
                if (m_opener)
                    m_opener->openBook(folder);
            });
    });
}

void Form1::closeEvent(QCloseEvent* e)
{
    if (m_ending && !m_ending->windowClose())
        e->ignore();
}

bool Form1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        m_txt->setBaseFontWeight(900);
    return QMainWindow::event(e);
}

bool Form1::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Paint && watched == m_txt->viewport() && m_hiddenWindowsPending) {
        m_hiddenWindowsPending = false;
        QTimer::singleShot(0, this, [this] { loadHiddenWindows(); });
    }
    // Ctrl + wheel over the text runs the font commands, within their limits.
    if (e->type() == QEvent::Wheel && watched == m_txt->viewport()) {
        auto* w = static_cast<QWheelEvent*>(e);
        if (w->modifiers() == Qt::ControlModifier) {
            for (int n = m_wheel.add(w->angleDelta().y()); n != 0; n += n > 0 ? -1 : 1)
                menuItem(n > 0 ? "Increase" : "Decrease")->trigger();
            return true;
        }
        m_wheel.reset();
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- Commands -----------------------------------------------------------------

void Form1::openHelp()
{
    const QString why = HelpFile::open(m_ctx.programFolder);
    if (!why.isEmpty())
        Dialogs::current().message(this, QMessageBox::Critical, QStringLiteral("Orvanta"), why);
}

void Form1::connectCommands()
{
    connect(m_tv, &ContentsTreeView::nodeClicked, this, &Form1::tv_NodeClick);
    auto* keys = new KeyPreview(
        this, m_txt, [this](int delta) { stepArticle(delta); }, this);
    new KeyboardNavigation({this, findChild<ContentsFilterField*>(), m_tv, m_txt, m_pictures, keys},
                           m_menus.keyboardNavigation, this);
    new FocusReturn(this, m_txt, this);
    auto* mouseHints = new StatusHints(
        m_tbr, m_buttons, m_savedToolTips, [this](const QString& line) { setHelpLine(line); },
        this);
    mouseHints->watchReady(m_tv->viewport());
    mouseHints->watchReady(m_sbr);
    mouseHints->watchReady(centralWidget(), false);
    m_txt->viewport()->installEventFilter(this);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &Form1::openHelp);
    connect(toolButton(16), &QAction::triggered, this, &Form1::openHelp);

    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    const MainMenuItems& m = m_menus;
    connect(m_back, &QActionGroup::triggered, this, &Form1::goBack);
    connect(toolButton(13), &QAction::triggered, this,
            [this] { textKeyDown(Qt::Key_Left, Qt::ControlModifier); });
    connect(toolButton(14), &QAction::triggered, this,
            [this] { textKeyDown(Qt::Key_Right, Qt::ControlModifier); });
    on(m.forward, &Form1::goForward);
    on(m.txtForward, &Form1::goForward);
    connect(toolButton(17), &QAction::triggered, this, &Form1::goForward);
    new HistoryMouseButtons(this, m.back, m.forward, this);
    connect(m.history, &QMenu::aboutToShow, this, &Form1::fillHistoryMenu);
    connect(m.history, &QMenu::triggered, this,
            [this](QAction* a) { followToNode(a->data().toInt()); });
    if (auto* back = qobject_cast<QToolButton*>(m_tbr->widgetForAction(toolButton(12)))) {
        back->setMenu(m.history);
        back->setPopupMode(QToolButton::MenuButtonPopup);
    }
    auto* nextMatch = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(nextMatch, &QShortcut::activated, this, [this] { findWindow()->stepMatch(true); });
    auto* previousMatch = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(previousMatch, &QShortcut::activated, this, [this] { findWindow()->stepMatch(false); });
    on(m.oLev, [this] { m_tv->collapseAllNodes(); });
    on(m.level[1], [this] { m_tv->collapseAllNodes(); });
    on(m.allLevs, &Form1::AllLevs_Click);
    on(m.level[2], &Form1::AllLevs_Click);
    on(m.artNums, [this] { setSectionNumbers(m_menus.artNums->isChecked()); });
    on(m.aNs, [this] { setSectionNumbers(m_menus.aNs->isChecked()); });
    on(m.exit, [this] {
        if (m_ending)
            m_ending->exitCommand();
        else
            close();
    });
    auto bookmarks = [this] {
        frmBookMark dlg(*this, m_ctx.userFolder, this);
        dlg.setSaving(m_ctx.saving);
        dlg.exec();
    };
    on(m.bookMark, bookmarks);
    connect(toolButton(7), &QAction::triggered, this, bookmarks);
    on(m.openNote, [this] { m_notepad->show(); });
    on(m.setUp, [this] {
        loadHiddenWindows();
        m_setUp->exec();
    });
    on(m.increase, [this] { m_fontCommands->Increase_Click(); });
    on(m.decrease, [this] { m_fontCommands->Decrease_Click(); });
    connect(m.fontSel, &QMenu::triggered, this,
            [this](QAction* a) { m_fontCommands->FavorFont_Click(a->text()); });
    on(m.mnuHyphen, [this](bool on) {
        if (on)
            hyphenate();
    });
    // The hidden item's own shortcut does not fire; the window carries it.
    auto* hyphenKey = new QShortcut(QKeySequence("Ctrl+H"), this);
    connect(hyphenKey, &QShortcut::activated, m.mnuHyphen, &QAction::trigger);
    on(m.about, [this] {
        if (!m_about)
            m_about = new AboutForm(*this, m_ctx.programFolder);
        m_about->showAbout();
    });
    connect(toolButton(8), &QAction::triggered, this, [this] { m_notepad->show(); });
    connect(m_notepad.get(), &Notepad::helpRequested, this, &Form1::openHelp);
    on(m.contents, &Form1::openHelp);
    on(m.howToUse, &Form1::openHelp); // no help viewer's own page here: the book's help
    on(m.txtClose, [this] { m_popup->hide(); });

    on(m.index, [this] { m_layout->toggleContents(); });
    on(m.preView, [this] { m_layout->togglePictures(); });
    on(m.stdScreen, [this] { m_layout->standardView(); });
    on(m.toolBars, [this] { m_layout->toggleToolbar(); });
    connect(toolButton(1), &QAction::triggered, this, [this] { m_layout->toggleContents(); });
    connect(toolButton(2), &QAction::triggered, this, [this] { m_layout->togglePictures(); });
    connect(toolButton(3), &QAction::triggered, this, [this] { m_layout->standardView(); });

    on(m.checkBook, [this] {
        frmCheck::showCheck(
            m_ctx.programFolder, m_ctx.mediaFolder,
            [this](int k, int s, int n) {
                raise();
                activateWindow();
                showArticleAt(k, std::max(s, 0));
                setSelection(std::max(s, 0), n);
            },
            this);
    });
    on(m.exportBook,
       [this] { ExportWindow::exportBook(m_ctx.programFolder, m_ctx.mediaFolder, this); });
    on(m.search, [this] { findWindow()->exec(); });
    on(m.realIndex, [this] { frmIndex::showIndex(*this, this); });
    connect(toolButton(5), &QAction::triggered, this, [this] { frmIndex::showIndex(*this, this); });
    connect(toolButton(6), &QAction::triggered, this, [this] { findWindow()->exec(); });

    on(m.zoom,
       [this] { thumbnailFullScreen(m_pictures->pixmap(m_pictures->selectedThumbnail())); });
    on(m.savePic, &Form1::saveSelectedThumbnail);
    on(m.printPic, &Form1::printSelectedThumbnail);
    connect(m_pictures, &PicturesPane::fullScreenRequested, this,
            [this](int, const QPixmap& picture) { thumbnailFullScreen(picture); });
    connect(m_pictures, &PicturesPane::contextMenuRequested, this, [this](int i, QPoint pos) {
        m_links->setSelectedThumbnailLink(i);
        m_menus.tmpmenu->exec(pos);
    });
    connect(m_pictures, &PicturesPane::statusText, this, &Form1::setHelpLine);
    connect(m_pictures, &PicturesPane::scrollBarFocused, this, [this] {
        if (m_popup->isVisible())
            m_popup->setFocus();
    });

    for (QMenu* menu : {m.file, m.view, m.service, m.help}) {
        const QString hint = MenuCaptions::menuHint(menu->objectName());
        connect(menu, &QMenu::aboutToShow, this, [this, hint] { setHelpLine(hint); });
    }
    connect(m.file, &QMenu::aboutToShow, this,
            [this] { MainMenus::captionFileMenu(m_menus, m_txt->selLength() != 0); });
    m_tv->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tv, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        MainMenus::captionTreeMenu(m_menus, m_txt->selLength() != 0);
        m_menus.treeViewRMB->exec(m_tv->viewport()->mapToGlobal(pos));
    });
}

void Form1::connectView()
{
    connect(m_txt, &RichTextView::mouseUp, this,
            [this](int button, Qt::KeyboardModifiers, double, double) {
                if (button == 1)
                    m_links->onMouseUpLeft();
                else if (button == 2)
                    textContextMenu(QCursor::pos(), false, m_txt->selLength() != 0);
            });
    connect(m_txt, &RichTextView::keyPress, m_links, &LinkActivation::onKeyPress);
    connect(m_txt, &RichTextView::mouseMove, m_links, [this] { m_links->onMouseMove(); });
    connect(m_txt, &RichTextView::clicked, this, [this] { m_txt->setFocus(); });
    connect(m_txt, &RichTextView::keyDown, this, &Form1::textKeyDown);
}

void Form1::textKeyDown(int key, Qt::KeyboardModifiers mods)
{
    const int k = selectedNode();
    setArticleButtons(k > 1, k < nodeCount());
    if (mods == Qt::ControlModifier && (key == Qt::Key_Left || key == Qt::Key_Right))
        stepArticle(key == Qt::Key_Left ? -1 : 1);
    setHelpLine(readyMessage());
    if (mods == Qt::ControlModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        stepLink(key == Qt::Key_Down); // tells the link it reaches
        m_txt->setKeyConsumed(true);
    }
    m_txt->setFocus();
}

QAction* Form1::menuItem(const QString& objectName) const
{
    auto* a = findChild<QAction*>(objectName);
    if (!a)
        qFatal("Form1 has no item %s", qPrintable(objectName));
    return a;
}

QAction* Form1::toolButton(int i) const
{
    return i >= 1 && i <= m_buttons.size() ? m_buttons[i - 1] : nullptr;
}

QMenu* Form1::popupMenu(const QString& objectName) const
{
    auto* m = findChild<QMenu*>(objectName);
    if (!m)
        qFatal("Form1 has no menu %s", qPrintable(objectName));
    return m;
}
