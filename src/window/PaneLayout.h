#pragma once

#include "dialogs/ControlFont.h"

#include <QSizeF>

#include <optional>

// A pane of the main window in twips, in the main window's client
// coordinates (top 540 is just below the standard toolbar).
struct PaneRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
};

// What a layout operation asks the window to do besides moving panes, in the
// order the window performs them.
struct LayoutRequests {
    enum class Thumbnails { Unchanged, FromValue, All };

    std::optional<QSizeF> correctedSize; // outer window size, twips
    bool showFirstArticle = false;       // history at article 1, then tv_NodeClick
    bool makeBmps = false;
    bool scrollToFirst = false; // PS value = 1
    bool layoutPicturesPane = false;
    bool showArticleAgain = false;                 // SkipRelayout + tv_NodeClick, hyphenation on
    std::optional<double> rightMargin;             // txt wraps at this width, twips
    Thumbnails thumbnails = Thumbnails::Unchanged; // PS value..max, or every one
    bool readyMessage = false;
};

// The geometry of the main window's panes and the View menu's check marks,
// with one function per layout operation. Each operation reads the window
// size set before it and the panes' current places, writes new places and
// returns what the window must do on top (thumbnails, article, margins).
//   PaneLayout l;               // the standard places
//   l.setWindowSize(9600, 7000);
//   LayoutRequests r = l.standardView(false);
//   // apply l.txt() etc. to the widgets, then perform r
class PaneLayout {
public:
    PaneLayout();

    static constexpr double standardToolbarTop = 540;
    static constexpr double defaultTreeFontSize = ControlFont::pointSize;

    void setWindowSize(double width, double height);
    double windowWidth() const { return m_w; }
    double windowHeight() const { return m_h; }
    void setToolbarHeight(double twips) { m_toolbarHeight = twips; }
    double toolbarHeight() const { return m_toolbarHeight; }
    void setTreeFontSize(double points) { m_fs = points; }
    double treeFontSize() const { return m_fs; }

    const PaneRect& tv() const { return m_tv; }
    const PaneRect& sep1() const { return m_sep1; }
    const PaneRect& txt() const { return m_txt; }
    const PaneRect& sep2() const { return m_sep2; }
    const PaneRect& pp() const { return m_pp; }
    const PaneRect& ph() const { return m_ph; } // inside PP
    const PaneRect& ps() const { return m_ps; }

    bool toolbarVisible() const { return m_toolBarsChecked; }
    bool indexChecked() const { return m_indexChecked; }
    bool preViewChecked() const { return m_preViewChecked; }
    bool toolBarsChecked() const { return m_toolBarsChecked; }
    double lastLayoutWidth() const { return m_lastLayoutWidth; }
    bool firstActivation() const { return m_firstActivation; }
    void setFirstActivation(bool on) { m_firstActivation = on; }

    // Tops and heights from the window height and the toolbar.
    void fitPanesToWindow();

    LayoutRequests standardView(bool hyphenationOn);
    LayoutRequests toggleContents(bool hyphenationOn);
    LayoutRequests togglePictures();
    LayoutRequests toggleToolbar();

    // Offsets from the splitter's left edge.
    LayoutRequests sep1Move(double x, bool leftButtonDown);
    LayoutRequests sep1Release(bool hyphenationOn);
    LayoutRequests sep2Move(double x, bool leftButtonDown);
    // With x = 0 this is the re-layout of the text and pictures split.
    LayoutRequests sep2Release(double x, bool hyphenationOn);

    // The window's new outer size; a size below 3200 x 2400 is laid out
    // corrected and comes back in correctedSize for the window to apply.
    LayoutRequests resize(double width, double height, bool minimized, bool hyphenationOn);
    LayoutRequests activate(bool hyphenationOn);

private:
    enum class Panes { TextOnly, ContentsOnly, PicturesOnly, Standard };
    Panes visiblePanes() const;
    Panes checkedPanes() const;
    double minTreeEdge() const { return 150 * m_fs; }
    double maxTreeEdge() const { return 500 * m_fs; }

    void rightMarginRule(LayoutRequests& r) const;
    void showAll(bool on);
    void placeStandard(double textReduction, double picturesReduction);
    void placePicturesOnly();
    void placeTextOnly();
    void placeContentsOnly();
    void clampSep2(double x);
    void resizeProportionally();
    static void merge(LayoutRequests& into, const LayoutRequests& from);

    PaneRect m_tv, m_sep1, m_txt, m_sep2, m_pp, m_ph, m_ps;
    double m_w = 9120;
    double m_h = 6225;
    double m_toolbarHeight = 540;
    double m_fs = defaultTreeFontSize;
    double m_lastLayoutWidth = 9600;
    bool m_indexChecked = true;
    bool m_preViewChecked = true;
    bool m_toolBarsChecked = true;
    bool m_firstActivation = true;
};
