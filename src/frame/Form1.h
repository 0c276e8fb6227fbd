#pragma once

#include "appearance/SettingsHost.h"
#include "book/ContentsTree.h"
#include "extras/AboutHost.h"
#include "formats/PlaceStore.h"
#include "search/FindHost.h"
#include "search/IndexHost.h"
#include "tools/BookmarkHost.h"
#include "tools/CopySaveHost.h"
#include "viewer/ArticleHost.h"
#include "viewer/LinkHost.h"
#include "window/BookOpener.h"
#include "window/EndingHandler.h"
#include "window/HistoryCommands.h"
#include "window/MainMenus.h"
#include "window/PlaceKeeper.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class ArticleDisplay;
class ContentsTreeView;
class DescrTXT;
class LinkActivation;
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
class AboutForm;
class CopySaveCommands;
class FontCommands;
class Notepad;
class ProgramRunner;
class SetUpWindow;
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
    void setEnding(std::unique_ptr<EndingHandler> ending);

    // Another book in this window: unloadBook() takes away everything of the
    // book on screen (its windows, tree, article, pictures, history: state
    // kept per book is dropped here), loadBook() loads the context's book as
    // the load event does, and the next activation shows its first article.
    void unloadBook();
    bool loadBook();
    // "Открыть книгу..." and "Недавние книги" run this opener.
    void setBookOpener(std::unique_ptr<BookOpener> opener);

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

    QString helpLine() const;
    static QString readyMessage();
    // The toolbar tooltips saved at load, slot i for button i.
    const QStringList& savedToolTips() const { return m_savedToolTips; }

    // The node-click handler: shows the selected node's article.
    void tv_NodeClick() override;
    void ReloadArticle() override;
    void ShowArticleForSearch();
    void BuildContentsTree(std::optional<ContentsTree> tree = std::nullopt);
    void AllLevs_Click();
    void ChkLink();
    // Selects article k in the tree, reveals it and shows it.
    void goToArticle(int k);

    // The reader's place in this book (PlaceStore), read from the window;
    // savePlace() keeps it in the user's configuration, false when that
    // failed (told in a message when tell is true) or no article is on screen. openAtKeptPlace()
    // shows the kept article and puts the rest back once it is shown, or shows article 1 when
    // nothing is kept or the settings say not to.
    ReadingPlace currentPlace() const;
    bool savePlace(bool tell = true);
    void openAtKeptPlace();
    // Ctrl+Left / Ctrl+Right: the previous or next article in load order.
    void stepArticle(int delta);
    // Ctrl+Down / Ctrl+Up: the caret to the next or previous link.
    void stepLink(bool forward);

    // ArticleHost
    int selectedNode() const override;
    int nodeCount() const override;
    QString selectedNodeText() const override;
    QString nodeText(int k) const override;
    void setCaption(const QString& caption) override;
    void setHelpLine(const QString& text) override;
    void setBusy(bool busy) override;
    bool hyphenationOn() const override;
    void hyphenate() override;
    void enableWindow() override { setEnabled(true); }
    void bookReloaded() override;
    void reportBookProblems(const QStringList& problems) override;

    // LinkHost
    void followToNode(int node) override;
    void showNotePopup(const QString& articleText) override;
    void showPanes() override;
    void highlightThumbnail(const QString& target) override;
    void playVideo(const QString& path) override;
    void playAudio(const QString& path) override;
    void showPicture(const QString& path) override;
    void openDocument(const QString& path) override;
    void runProgram(const QString& commandLine) override;

    // FindHost
    void selectNode(int k) override;
    void makeNodeVisible(int k) override;
    void expandAllLevels() override { AllLevs_Click(); }
    void showArticleFull() override { tv_NodeClick(); }
    void showArticleLight() override { ShowArticleForSearch(); }
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    int findInView(const QString& what, int start, int end, int options) override;
    QRect selectionOnScreen() const override;
    void setStatusText(const QString& text) override { setHelpLine(text); }
    const BookStore& book() const override;

    frmFind* findWindow();

    // IndexHost
    QString mediaFolder() const override;
    void playVideoModal(const QString& path) override;

    // BookmarkHost
    void showArticleAt(int k, int position) override;

    Notepad& notepad() { return *m_notepad; }

    // CopySaveHost
    QWidget* dialogParent() override { return this; }
    RichTextView* articleView() override { return m_txt; }
    RichTextView* popupText() override;
    QString articleTitle() const override { return selectedNodeText(); }
    MediaKind selectedMediaKind() const override;
    QString selectedMediaPath() const override;
    QFont textFont() const override;
    std::unique_ptr<QPrinter> makePrinter() override;
    QString saveFolder() const override;

    // SettingsHost
    void setIncreaseEnabled(bool enabled) override;
    void setDecreaseEnabled(bool enabled) override;
    void setFavouriteMenu(const QStringList& entries) override;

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
    void createLayout();
    void createHistory();
    void connectCommands();
    void connectDialogs();
    void connectFontCommands();
    void connectPictures();
    void connectMenuHints();
    void connectView();
    void connectArticleDisplay();
    void loadIndexCommand();
    bool loadConfiguration();
    PlaceWidgets placeWidgets() const;
    std::optional<ContentsTree> openBook();
    void closeBookWindows();
    void loadHiddenWindows(); // the settings dialog and the About box
    void setSectionNumbers(bool show);
    void textContextMenu(QPoint globalPos, bool fromPopup, bool hasSelection);
    void thumbnailFullScreen(const QPixmap& picture);
    // The text's key handling; toolbar buttons 13 and 14 run it too.
    void textKeyDown(int key, Qt::KeyboardModifiers mods);
    void openHelp();
    void connectBookCommands();
    void saveSelectedThumbnail();
    void printSelectedThumbnail();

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
    QPointer<frmFind> m_find;
    std::unique_ptr<Notepad> m_notepad;
    std::unique_ptr<ProgramRunner> m_programs;
    std::unique_ptr<EndingHandler> m_ending;
    std::unique_ptr<BookOpener> m_opener;
    CopySaveCommands* m_copySave = nullptr;
    QPointer<SetUpWindow> m_setUp;
    std::unique_ptr<FontCommands> m_fontCommands;
    QPointer<AboutForm> m_about;
    ArticleDisplay* m_display = nullptr;
    LinkActivation* m_links = nullptr;
};
