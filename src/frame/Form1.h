#pragma once

#include "appearance/FavouriteMenu.h"
#include "appearance/HyphenateArticle.h"
#include "appearance/SettingsHost.h"
#include "book/ContentsTree.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "dialogs/BusyPointer.h"
#include "extras/AboutHost.h"
#include "formats/PlaceStore.h"
#include "media/AVIShow.h"
#include "media/PicturesPane.h"
#include "media/WAVPlay.h"
#include "search/FindHost.h"
#include "search/IndexHost.h"
#include "tools/BookmarkHost.h"
#include "tools/CopySaveHost.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/ArticleHost.h"
#include "viewer/DescrTXT.h"
#include "viewer/LinkActivation.h"
#include "viewer/LinkHost.h"
#include "viewer/ProgramRunner.h"
#include "viewer/RichTextView.h"
#include "window/BookCommands.h"
#include "window/DialogCommands.h"
#include "window/EndingHandler.h"
#include "window/HistoryCommands.h"
#include "window/MainMenus.h"
#include "window/PictureCommands.h"
#include "window/PlaceKeeper.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QStatusBar>

#include <memory>

class ArticleDisplay;
class ContentsTreeView;
class DescrTXT;
class LinkActivation;
class PictureCommands;
class PicturesPane;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class RichTextView;
class CopySaveCommands;
class FontCommands;
class Notepad;
class ProgramRunner;
class Splitter;
class FirstPaint;
class frmFind;
class WindowLayout;
struct ReaderContext;

// The main window: contents tree `tv`, splitter `Sep1`, article view `txt`,
// splitter `Sep2`, pictures pane `PP` (with `PH`) and its scroll bar `PS`,
// toolbar `TBr`, status bar `SBr` and the menus of the reader. It wires the
// subsystems together; their logic lives in their own classes.
class Form1 : public QMainWindow,
              public ArticleHost,
              public LinkHost,
              public FindHost,
              public IndexHost,
              public BookmarkHost,
              public CopySaveHost,
              public SettingsHost,
              public AboutHost {
    Q_OBJECT
public:
    explicit Form1(ReaderContext& context, QWidget* parent = nullptr);
    ~Form1() override;

    // The load event: false when the program must end (the configuration
    // was repaired, or the contents file is missing).
    bool loadForm();
    // The exit command and the window's close run this handler; without one
    // the window closes without a question.
    void setEnding(std::unique_ptr<EndingHandler> ending) { m_ending = std::move(ending); }

    // Another book in this window: unloadBook() takes away everything of the
    // book on screen (its windows, tree, article, pictures, history: state
    // kept per book is dropped here), loadBook() loads the context's book as
    // the load event does, and the next activation shows its first article.
    void unloadBook();
    bool loadBook();
    // "Открыть книгу..." and "Недавние книги" run this opener.
    void setBookOpener(std::unique_ptr<BookOpener> opener)
    {
        m_books->setOpener(std::move(opener));
    }

    ReaderContext& context() override { return m_ctx; }
    const MainMenuItems& menus() const { return m_menus; }
    const ToolBarButtons& toolBarButtons() const { return m_buttons; }
    QAction* toolButton(int i) const { return m_buttons.number(i); } // 1..17, by objectName TBr(i)
    // An item or menu by its objectName, for those that know only the name;
    // a name that the window lacks stops the program.
    QAction* menuItem(const QString& objectName) const;
    QMenu* popupMenu(const QString& objectName) const;
    ContentsTreeView* tree() const { return m_tv; }
    RichTextView* view() const override { return m_txt; }
    ArticleDisplay& display() { return *m_display; }
    LinkActivation& links() { return *m_links; }
    const NavigationHistory& history() const { return m_history->history(); }
    PicturesPane* pictures() const { return m_pictures; }
    WindowLayout* layoutEngine() const { return m_layout; }
    DescrTXT* notePopup() const { return m_popup; }

    QString helpLine() const { return m_helpLine->text(); }
    static QString readyMessage() { return ArticleDisplay::readyMessage(); }
    // The toolbar tooltips saved at load, slot i for button i.
    const QStringList& savedToolTips() const { return m_savedToolTips; }

    // The node-click handler: shows the selected node's article.
    void tv_NodeClick() override;
    void ReloadArticle() override;
    void ShowArticleForSearch();
    void BuildContentsTree(std::optional<ContentsTree> tree = std::nullopt);
    void AllLevs_Click() { m_tv->expandAllNodes(); }
    void ChkLink() { m_links->chkLink(); }
    // Selects article k in the tree, reveals it and shows it.
    void goToArticle(int k);

    // The reader's place in this book (PlaceStore), read from the window;
    // savePlace() keeps it in the user's configuration, false when that
    // failed (told in a message when tell is true) or no article is on screen. openAtKeptPlace()
    // shows the kept article and puts the rest back once it is shown, or shows article 1 when
    // nothing is kept or the settings say not to.
    ReadingPlace currentPlace() const
    {
        return PlaceKeeper::capture(placeWidgets(), selectedNode());
    }
    bool savePlace(bool tell = true);
    void openAtKeptPlace();
    // Ctrl+Left / Ctrl+Right: the previous or next article in load order.
    void stepArticle(int delta);
    // Ctrl+Down / Ctrl+Up: the caret to the next or previous link.
    void stepLink(bool forward);

    // ArticleHost
    int selectedNode() const override { return m_tv->selectedIndex(); }
    int nodeCount() const override { return m_tv->nodeCount(); }
    QString selectedNodeText() const override { return m_tv->selectedText(); }
    QString nodeText(int k) const override { return m_tv->nodeText(k); }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void setHelpLine(const QString& text) override { m_helpLine->setText(text); }
    void setBusy(bool busy) override { BusyPointer::set(busy, m_sbr); }
    bool hyphenationOn() const override { return m_menus.mnuHyphen->isChecked(); }
    void hyphenate() override
    {
        HyphenateArticle(*m_txt, m_display->links(), m_ctx.settings.colors);
    }
    void enableWindow() override { setEnabled(true); }
    void bookReloaded() override { m_tv->switchNumbers(m_ctx.book, m_menus.artNums->isChecked()); }
    void reportBookProblems(const QStringList& problems) override;

    // LinkHost
    void followToNode(int node) override;
    void showNotePopup(const QString& articleText) override
    {
        m_popup->ShowDescriptionPopup(articleText);
    }
    void showPanes() override;
    void highlightThumbnail(const QString& target) override { m_pictures->selectPicture(target); }
    void playVideo(const QString& path) override { AVIShow::PlayVideo(path, false, this); }
    void playAudio(const QString& path) override { WAVPlay::PlayAudio(path, this); }
    void showPicture(const QString& path) override { m_pictureCommands->showPictureFile(path); }
    void openDocument(const QString& path) override { m_programs->openDocument(path); }
    void runProgram(const QString& commandLine) override { m_programs->run(commandLine); }

    // FindHost
    void selectNode(int k) override { m_tv->selectNode(k); }
    void makeNodeVisible(int k) override { m_tv->makeVisible(k); }
    void expandAllLevels() override { AllLevs_Click(); }
    void showArticleFull() override { tv_NodeClick(); }
    void showArticleLight() override { ShowArticleForSearch(); }
    int selectionStart() const override { return m_txt->selStart(); }
    int selectionLength() const override { return m_txt->selLength(); }
    void setSelection(int start, int length) override { m_txt->select(start, length); }
    int findInView(const QString& what, int start, int end, int options) override
    {
        return m_txt->find(what, start, end, options);
    }
    QRect selectionOnScreen() const override { return m_txt->selectionOnScreen(); }
    void setStatusText(const QString& text) override { setHelpLine(text); }
    const BookStore& book() const override { return m_ctx.book; }

    frmFind* findWindow() { return m_dialogs->findWindow(); }

    // IndexHost
    QString mediaFolder() const override { return m_ctx.mediaFolder; }
    void playVideoModal(const QString& path) override { AVIShow::PlayVideo(path, true, this); }

    // BookmarkHost
    void showArticleAt(int k, int position) override;

    Notepad& notepad() { return *m_notepad; }

    // CopySaveHost
    QWidget* dialogParent() override { return this; }
    RichTextView* articleView() override { return m_txt; }
    RichTextView* popupText() override
    {
        return m_popup->isVisible() ? m_popup->infoText() : nullptr;
    }
    QString articleTitle() const override { return selectedNodeText(); }
    MediaKind selectedMediaKind() const override { return m_links->selectedMediaKind(); }
    QString selectedMediaPath() const override { return m_links->selectedMediaPath(); }
    QFont textFont() const override { return m_ctx.settings.textFont(); }
    std::unique_ptr<QPrinter> makePrinter() override
    {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QString saveFolder() const override { return m_ctx.userFolder; }

    // SettingsHost
    void setIncreaseEnabled(bool enabled) override { m_menus.increase->setEnabled(enabled); }
    void setDecreaseEnabled(bool enabled) override { m_menus.decrease->setEnabled(enabled); }
    void setFavouriteMenu(const QStringList& entries) override
    {
        FavouriteMenu::rebuild(m_menus.fontSel, entries);
    }

    // AboutHost
    void setMainWindowEnabled(bool enabled) override { setEnabled(enabled); }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void createToolBar();
    void createPanes();
    void createStatusBar();
    void createPicturesPane(QWidget* central);
    void createLayout();
    void createCommands();
    void createHistory();
    void connectCommands();
    void connectHelp();
    void connectKeys();
    void connectTreeCommands();
    void connectStatusHints();
    void prepareFirstArticle();
    void connectDialogs();
    void connectFontCommands();
    void connectPictures();
    void connectMenuHints();
    void connectView();
    void connectArticleDisplay();
    void loadIndexCommand();
    bool loadConfiguration();
    PlaceWidgets placeWidgets() const
    {
        return {const_cast<Form1*>(this), m_txt, m_layout, m_menus.artNums};
    }
    std::optional<ContentsTree> openBook();
    void closeBookWindows();
    void setSectionNumbers(bool show);
    void textContextMenu(QPoint globalPos, bool fromPopup, bool hasSelection);
    // The text's key handling; toolbar buttons 13 and 14 run it too.
    void textKeyDown(int key, Qt::KeyboardModifiers mods);
    void openHelp();

    ReaderContext& m_ctx;
    ContentsTreeView* m_tv = nullptr;
    Splitter* m_sep1 = nullptr;
    RichTextView* m_txt = nullptr;
    Splitter* m_sep2 = nullptr;
    QFrame* m_pp = nullptr;
    QFrame* m_ph = nullptr;
    QScrollBar* m_ps = nullptr;
    QToolBar* m_tbr = nullptr;
    QStatusBar* m_sbr = nullptr;
    QLabel* m_helpLine = nullptr;
    MainMenuItems m_menus;
    ToolBarButtons m_buttons;
    HistoryCommands* m_history = nullptr;
    QStringList m_savedToolTips;
    FirstPaint* m_hiddenWindowsLater = nullptr;
    PicturesPane* m_pictures = nullptr;
    WindowLayout* m_layout = nullptr;
    DescrTXT* m_popup = nullptr;
    DialogCommands* m_dialogs = nullptr;
    PictureCommands* m_pictureCommands = nullptr;
    BookCommands* m_books = nullptr;
    std::unique_ptr<Notepad> m_notepad;
    std::unique_ptr<ProgramRunner> m_programs;
    std::unique_ptr<EndingHandler> m_ending;
    CopySaveCommands* m_copySave = nullptr;
    std::unique_ptr<FontCommands> m_fontCommands;
    ArticleDisplay* m_display = nullptr;
    LinkActivation* m_links = nullptr;
};
