#pragma once

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class RichTextView;
struct ReaderContext;

// The main window: contents tree `tv`, splitter `Sep1`, article view `txt`,
// splitter `Sep2`, pictures pane `PP` (with `PH`) and its scroll bar `PS`,
// toolbar `TBr`, status bar `SBr` and the menus of the reader. It wires the
// subsystems together; their logic lives in their own classes.
class Form1 : public QMainWindow {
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
    QTreeWidget* tree() const { return m_tv; }
    RichTextView* view() const { return m_txt; }
    QFrame* picturesPane() const { return m_pp; }
    QScrollBar* picturesScrollBar() const { return m_ps; }

    void setHelpLine(const QString& text);
    QString helpLine() const;
    static QString readyMessage();

    // The toolbar tooltips saved at load, slot i for button i.
    const QStringList& savedToolTips() const { return m_savedToolTips; }

private:
    void createMenus();
    void createToolBar();
    void createPanes();
    void applyDesignedGeometry();

    ReaderContext& m_ctx;
    QTreeWidget* m_tv = nullptr;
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
};
