#pragma once

#include "frame/NavigationHistory.h"
#include "viewer/ArticleHost.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class QToolBar;
class ArticleDisplay;
class ContentsTreeView;
class QTimer;
class RichTextView;
struct ReaderContext;

// The main window: contents tree `tv`, splitter `Sep1`, article view `txt`,
// splitter `Sep2`, pictures pane `PP` (with `PH`) and its scroll bar `PS`,
// toolbar `TBr`, status bar `SBr` and the menus of the reader. It wires the
// subsystems together; their logic lives in their own classes.
class Form1 : public QMainWindow, public ArticleHost {
    Q_OBJECT
public:
    explicit Form1(ReaderContext& context, QWidget* parent = nullptr);
    ~Form1() override;

    // The load event: false when the program must end (the configuration
    // was repaired, or the contents file is missing).
    bool loadForm();

    ReaderContext& context() { return m_ctx; }
    QAction* menuItem(const QString& objectName) const;
    QAction* toolButton(int i) const; // 1..16
    QMenu* popupMenu(const QString& objectName) const;
    ContentsTreeView* tree() const { return m_tv; }
    ArticleDisplay& display() { return *m_display; }
    NavigationHistory& history() { return m_history; }
    RichTextView* view() const { return m_txt; }
    QFrame* picturesPane() const { return m_pp; }
    QScrollBar* picturesScrollBar() const { return m_ps; }

    void setHelpLine(const QString& text) override;
    QString helpLine() const;
    static QString readyMessage();

    // The toolbar tooltips saved at load, slot i for button i.
    const QStringList& savedToolTips() const { return m_savedToolTips; }

    // The node-click handler: shows the selected node's article.
    void tv_NodeClick();
    void ReloadArticle();
    void ShowArticleForSearch();
    void BuildContentsTree();
    void AllLevs_Click();
    void goBack();
    // Ctrl+Left / Ctrl+Right: the previous or next article in load order.
    void stepArticle(int delta);

    // ArticleHost
    int selectedNode() const override;
    int nodeCount() const override;
    QString selectedNodeText() const override;
    void setCaption(const QString& caption) override;
    void setBusy(bool busy) override;
    void setArticleButtons(bool previous, bool next) override;
    void recordHistory(int article) override;
    void rebuildPictures() override;
    void resetPicturesScroll() override;
    void showThumbnails() override;
    bool hyphenationOn() const override;
    void hyphenate() override;
    void relayout() override;
    void enableWindow() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void loadIndexCommand();
    void loadPrinterCommands();
    bool loadConfiguration();
    void loadFavouriteFonts();
    void firstActivation();
    void setBackEnabled(bool enabled);
    void connectCommands();
    void showMenuHint(const QString& menu);
    void setSectionNumbers(bool show);
    void placePanes();
    void createMenus();
    void createToolBar();
    void createPanes();
    void applyDesignedGeometry();

    ReaderContext& m_ctx;
    ContentsTreeView* m_tv = nullptr;
    QFrame* m_sep1 = nullptr;
    RichTextView* m_txt = nullptr;
    QFrame* m_sep2 = nullptr;
    QFrame* m_pp = nullptr;
    QFrame* m_ph = nullptr;
    QScrollBar* m_ps = nullptr;
    QToolBar* m_tbr = nullptr;
    QStatusBar* m_sbr = nullptr;
    QLabel* m_helpLine = nullptr;
    QList<QAction*> m_buttons; // index 0 is button 1
    QStringList m_savedToolTips;
    QTimer* m_unbold = nullptr;
    std::unique_ptr<ArticleDisplay> m_display;
    NavigationHistory m_history;
    bool m_firstActivation = false;
};
