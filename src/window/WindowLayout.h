#pragma once

#include "window/PaneLayout.h"

#include <QObject>
#include <QSize>

#include <functional>

class QAction;
class QFrame;
class QMainWindow;
class QScrollBar;
class QToolBar;
class QWidget;
class Splitter;
struct MainMenuItems;
struct ToolBarButtons;

// The widgets that the layout moves. They are children of the main window's
// central widget and placed by absolute geometry.
struct LayoutWidgets {
    QMainWindow* form = nullptr;
    QWidget* tv = nullptr;
    Splitter* sep1 = nullptr;
    QWidget* txt = nullptr;
    Splitter* sep2 = nullptr;
    QFrame* pp = nullptr;
    QWidget* ph = nullptr;
    QScrollBar* ps = nullptr;
    QToolBar* tbr = nullptr;
};

// What the layout cannot do itself; each may be left empty.
struct LayoutCallbacks {
    std::function<bool()> isHyphenationOn;        // mnuHyphen checked
    std::function<void()> showArticleAgain;       // set SkipRelayout, then tv_NodeClick
    std::function<void()> showFirstArticle;       // history at article 1, then tv_NodeClick
    std::function<void()> makeBmps;               // MakeBMPS
    std::function<void()> layoutPicturesPane;     // LayoutPicturesPane
    std::function<void(bool all)> showThumbnails; // PS value..max, or every one
    std::function<void(int twips)> rightMarginChanged;
    std::function<void()> showReadyMessage;
};

// Applies PaneLayout to the real main window: reads the window's outer size
// and the toolbar, runs one layout operation and moves the widgets, then
// performs the operation's requests through the callbacks. Twips become
// pixels with the screen's logical DPI; vertically the panes' band (top 540
// with the toolbar shown) maps onto the central widget, which fills it.
// It watches the main window for Resize and WindowActivate itself (and for
// a frame that the window manager adds or changes, which fits the panes to
// the window again), and
// connects both splitters; menus and toolbar buttons are connected by the
// owner to the slots. The widgets and actions must outlive the layout.
//   auto* layout = new WindowLayout(widgets, form);
//   layout->setCallbacks(callbacks);
//   layout->setCheckActions(index, preView, toolBars, button1, button2);
class WindowLayout : public QObject {
    Q_OBJECT
public:
    WindowLayout(const LayoutWidgets& widgets, QObject* parent = nullptr);

    void setCallbacks(LayoutCallbacks callbacks) { m_cb = std::move(callbacks); }
    // Menu items Index, PreView, ToolBars and toolbar buttons 1 and 2; their
    // check marks follow the layout after every operation.
    void setCheckActions(QAction* index, QAction* preView, QAction* toolBars, QAction* button1,
                         QAction* button2);
    // The View menu's layout items and toolbar buttons 1 to 3 run the layout
    // operations, and their check marks follow it.
    void connectCommands(const MainMenuItems& menus, const ToolBarButtons& buttons);

    // A new main window's size and place: 9120 x 6225 twips, or three
    // quarters of the screen when that is larger, centred on the screen.
    static void placeOnScreen(QWidget* window);

    const PaneLayout& model() const { return m_model; }
    PaneLayout& model() { return m_model; }

public slots:
    void standardView();
    void toggleContents();
    void togglePictures();
    void toggleToolbar();
    void resizeToWindow();
    void activate();
    void sep1Moved(double offsetX, bool leftButtonDown);
    void sep1Released(double offsetX);
    void sep2Moved(double offsetX, bool leftButtonDown);
    void sep2Released(double offsetX);
    // The re-layout of the text and pictures split: Sep2 released at offset 0.
    void relayout();
    void fitPanesToWindow();
    // Drags each shown splitter to a left edge (twips) and releases it, as
    // the user would; a negative edge leaves that splitter where it is.
    void placeSplitters(double sep1Left, double sep2Left);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double dpiX() const;
    double dpiY() const;
    bool hyphenationOn() const;
    void readWindow();
    bool frameChanged() const;
    void run(const LayoutRequests& requests);
    void applyCorrectedSize(QSizeF outerTwips);
    void applyGeometry();
    void place(QWidget* w, const PaneRect& r, int heightShiftPx, int topOffsetPx);
    void syncCheckMarks();
    void perform(const LayoutRequests& r);

    LayoutWidgets m_w;
    LayoutCallbacks m_cb;
    PaneLayout m_model;
    QAction* m_index = nullptr;
    QAction* m_preView = nullptr;
    QAction* m_toolBars = nullptr;
    QAction* m_button1 = nullptr;
    QAction* m_button2 = nullptr;
    bool m_correcting = false;
    QSize m_frame; // the window manager's frame at the last reading
};
