/*
 * Computes where the main window's panes go, as PaneRect values m_tv, m_sep1, m_txt, m_sep2, m_pp,
 * m_ph and m_ps, together with the checked states m_indexChecked, m_preViewChecked and
 * m_toolBarsChecked. Each public action (standardView, the toggles, the separator moves and
 * releases, resize and activate) changes the rectangles and returns a LayoutRequests saying what
 * the caller must redo. merge folds the requests of nested steps into one. visiblePanes reads the
 * rectangles' visibility, while checkedPanes reads the menu states, and the toggles arrange the
 * panes by the latter. resize scales the panes from m_lastLayoutWidth, the width of the previous
 * layout.
 */
#include "window/PaneLayout.h"

#include <algorithm>

namespace {

constexpr double kMinWindowWidth = 3200;
constexpr double kMinWindowHeight = 2400;
constexpr double kRightMarginGap = 480;
constexpr double kScrollBarFromRight = 420;

} // namespace

PaneLayout::PaneLayout()
    : m_tv{120, 540, 2535, 4605, true}, m_sep1{2640, 300, 90, 5295, true},
      m_txt{2760, 960, 3045, 5805, true}, m_sep2{5760, 440, 90, 5415, true},
      m_pp{5880, 600, 3255, 5295, true}, m_ph{0, 0, 100000, 10000, true}, m_ps{9120, 540, 255, 2055,
                                                                               true}
{
}

void PaneLayout::setWindowSize(double width, double height)
{
    m_w = width;
    m_h = height;
}

PaneLayout::Panes PaneLayout::visiblePanes() const
{
    if (m_tv.visible)
        return m_pp.visible ? Panes::Standard : Panes::ContentsOnly;
    return m_pp.visible ? Panes::PicturesOnly : Panes::TextOnly;
}

PaneLayout::Panes PaneLayout::checkedPanes() const
{
    if (m_indexChecked)
        return m_preViewChecked ? Panes::Standard : Panes::ContentsOnly;
    return m_preViewChecked ? Panes::PicturesOnly : Panes::TextOnly;
}

void PaneLayout::rightMarginRule(LayoutRequests& r) const
{
    // The right margin always follows m_txt.width. For example, a width of 3135 gives a margin of
    // 2655.
    r.rightMargin = m_txt.width - kRightMarginGap;
}

void PaneLayout::merge(LayoutRequests& into, const LayoutRequests& from)
{
    // correctedSize and rightMargin are taken from from only when they are set. The flags are
    // ORed, and thumbnails keeps the greater of the two enum values.
    if (from.correctedSize)
        into.correctedSize = from.correctedSize;
    into.showFirstArticle |= from.showFirstArticle;
    into.makeBmps |= from.makeBmps;
    into.scrollToFirst |= from.scrollToFirst;
    into.layoutPicturesPane |= from.layoutPicturesPane;
    into.showArticleAgain |= from.showArticleAgain;
    if (from.rightMargin)
        into.rightMargin = from.rightMargin;
    into.thumbnails = std::max(into.thumbnails, from.thumbnails);
    into.readyMessage |= from.readyMessage;
}

void PaneLayout::fitPanesToWindow()
{
    // With toolbars hidden, every pane moves up by m_toolbarHeight and grows by the same amount.
    // For example, with m_h 6000 the panes are 4480 high, or 4880 when a toolbar height of 400 is
    // freed.
    const double extra = m_toolBarsChecked ? 0 : m_toolbarHeight;
    for (PaneRect* p : {&m_tv, &m_sep1, &m_txt, &m_sep2, &m_pp, &m_ps}) {
        p->top = standardToolbarTop - extra;
        p->height = m_h - 1520 + extra;
    }
    m_ph.height = m_h - 1480 + extra;
}

void PaneLayout::showAll(bool on)
{
    for (PaneRect* p : {&m_sep1, &m_sep2, &m_tv, &m_ps, &m_pp})
        p->visible = on;
}

void PaneLayout::placeStandard(double textReduction, double picturesReduction)
{
    // Example: with m_w 9000, m_fs 10 and textReduction 240: m_tv.width is 2250, m_sep1.left 2370,
    // m_txt.left 2490, m_txt.width (9000 − 2250) / 2 − 240 = 3135, m_sep2.left 5625, m_pp.left
    // 5745 and m_ps.left 8580.
    m_tv.width = 225 * m_fs;
    m_sep1.left = m_tv.width + 120;
    m_txt.left = m_sep1.left + 120;
    m_txt.width = (m_w - m_tv.width) / 2 - textReduction;
    m_pp.width = m_txt.width - picturesReduction;
    m_sep2.left = m_txt.left + m_txt.width;
    m_pp.left = m_sep2.left + 120;
    m_ps.left = m_w - kScrollBarFromRight;
}

void PaneLayout::placePicturesOnly()
{
    m_sep1.visible = false;
    m_tv.visible = false;
    m_txt.left = 120;
    // The text width is measured up to m_pp.left, which keeps its previous value.
    m_txt.width = m_pp.left - 240;
}

void PaneLayout::placeTextOnly()
{
    showAll(false);
    m_txt.left = 120;
    m_txt.width = m_w - 240;
}

void PaneLayout::placeContentsOnly()
{
    m_sep1.left = 2560;
    m_tv.visible = true;
    m_sep1.visible = true;
    m_tv.width = 2460;
    m_txt.left = 2660;
    m_txt.width = m_w - 2800;
}

LayoutRequests PaneLayout::standardView(bool hyphenationOn)
{
    LayoutRequests r;
    showAll(true);
    placeStandard(240, 0);
    rightMarginRule(r);
    r.layoutPicturesPane = true;
    r.scrollToFirst = true;
    m_indexChecked = true;
    m_preViewChecked = true;
    // m_indexChecked and m_preViewChecked are set before sep2Release runs, and showAll(true) has
    // already made both m_tv and m_pp visible. So sep2Release sees the Standard layout and clamps
    // m_sep2.
    merge(r, sep2Release(0, hyphenationOn));
    return r;
}

LayoutRequests PaneLayout::toggleContents(bool hyphenationOn)
{
    LayoutRequests r;
    // The state is flipped first, and then the panes are arranged by the new checked state rather
    // than by what is currently visible.
    m_indexChecked = !m_indexChecked;
    switch (checkedPanes()) {
    case Panes::Standard:
        showAll(true);
        placeStandard(300, 300);
        break;
    case Panes::TextOnly:
        placeTextOnly();
        break;
    case Panes::PicturesOnly:
        placePicturesOnly();
        m_ps.visible = true;
        m_sep2.visible = true;
        break;
    case Panes::ContentsOnly:
        m_sep2.visible = false;
        m_ps.visible = false;
        placeContentsOnly();
        break;
    }
    rightMarginRule(r);
    r.layoutPicturesPane = true;
    merge(r, sep2Release(0, hyphenationOn));
    return r;
}

LayoutRequests PaneLayout::togglePictures()
{
    LayoutRequests r;
    m_preViewChecked = !m_preViewChecked;
    switch (checkedPanes()) {
    case Panes::Standard:
        // Turning pictures back on needs every thumbnail rebuilt (Thumbnails::All). Turning them
        // off needs no pictures-pane layout.
        m_sep1.visible = m_sep2.visible = m_tv.visible = m_pp.visible = true;
        placeStandard(300, 240);
        r.layoutPicturesPane = true;
        r.thumbnails = LayoutRequests::Thumbnails::All;
        m_ps.visible = true;
        break;
    case Panes::PicturesOnly:
        placePicturesOnly();
        m_ps.visible = m_pp.visible = m_sep2.visible = true;
        r.layoutPicturesPane = true;
        r.thumbnails = LayoutRequests::Thumbnails::All;
        break;
    case Panes::TextOnly:
        placeTextOnly();
        break;
    case Panes::ContentsOnly:
        m_sep2.visible = m_ps.visible = m_pp.visible = false;
        placeContentsOnly();
        break;
    }
    rightMarginRule(r);
    return r;
}

LayoutRequests PaneLayout::toggleToolbar()
{
    // Only the heights and tops change; fitPanesToWindow sets them from the new toolbar state, and
    // nothing is requested of the caller.
    m_toolBarsChecked = !m_toolBarsChecked;
    fitPanesToWindow();
    return {};
}

LayoutRequests PaneLayout::sep1Move(double x, bool leftButtonDown)
{
    LayoutRequests r;
    r.readyMessage = true;
    if (m_tv.visible) {
        // While m_tv is visible, a move past minTreeEdge or maxTreeEdge snaps the separator to
        // that edge, even with the button up. Otherwise the separator follows x only while the
        // left button is down.
        if (m_sep1.left + x < minTreeEdge()) {
            m_sep1.left = minTreeEdge();
            return r;
        }
        if (m_sep1.left + x > maxTreeEdge()) {
            m_sep1.left = maxTreeEdge();
            return r;
        }
    }
    if (leftButtonDown)
        m_sep1.left += x;
    return r;
}

LayoutRequests PaneLayout::sep1Release(bool hyphenationOn)
{
    LayoutRequests r;
    const Panes panes = visiblePanes();
    // Without a visible m_tv there is no m_sep1 to release, so nothing is requested.
    if (panes != Panes::ContentsOnly && panes != Panes::Standard)
        return r;
    m_sep1.left = std::clamp(m_sep1.left, minTreeEdge(), maxTreeEdge());
    m_tv.width = m_sep1.left - m_tv.left;
    m_txt.left = m_sep1.left + m_sep1.width;
    if (panes == Panes::ContentsOnly) {
        m_txt.width = m_w - m_txt.left - 240;
        rightMarginRule(r);
        return r;
    }
    // The text ends where Sep2 begins.
    m_txt.width = m_sep2.left - m_tv.left - m_tv.width - m_sep2.width;
    // The text never gets narrower than a quarter of the window. For example, with m_w 9000, a
    // text 2000 wide is widened to 2250, m_sep2 is pushed to 60 past it, and sep2Release clamps
    // m_sep2 again.
    if (m_w / 4 > m_txt.width) {
        m_txt.width = m_w / 4;
        m_sep2.left = m_txt.left + m_txt.width + 60;
        merge(r, sep2Release(0, hyphenationOn));
    }
    r.showArticleAgain |= hyphenationOn;
    rightMarginRule(r);
    return r;
}

LayoutRequests PaneLayout::sep2Move(double x, bool leftButtonDown)
{
    LayoutRequests r;
    r.readyMessage = true;
    const Panes panes = visiblePanes();
    if (panes == Panes::Standard || panes == Panes::PicturesOnly) {
        // In Standard, m_sep2 stays at least a quarter of the window right of m_sep1; in
        // PicturesOnly, it stays right of the middle. In both it stays at or below 0.875 × m_w,
        // which is 7000 for m_w 8000.
        const double lower = panes == Panes::Standard ? m_sep1.left + m_w / 4 : m_w / 2;
        if (m_sep2.left + x < lower) {
            m_sep2.left = lower;
            return r;
        }
        if (m_sep2.left + x > 0.875 * m_w) {
            m_sep2.left = 0.875 * m_w;
            return r;
        }
    }
    if (leftButtonDown)
        m_sep2.left += x;
    return r;
}

void PaneLayout::clampSep2(double x)
{
    // x is only used in the tests: if m_sep2.left + x falls inside the bounds, m_sep2.left keeps
    // its value. The text then ends at m_sep2, and m_pp fills the rest up to 480 from the right.
    const double lower = m_tv.visible ? m_sep1.left + m_w / 4 : m_w / 2;
    if (m_sep2.left + x < lower)
        m_sep2.left = lower;
    if (m_sep2.left + x > 0.875 * m_w)
        m_sep2.left = 0.875 * m_w;
    m_txt.width = m_sep2.left - m_txt.left;
    m_pp.left = m_sep2.left + 120;
    m_pp.width = m_w - m_pp.left - 480;
}

LayoutRequests PaneLayout::sep2Release(double x, bool hyphenationOn)
{
    LayoutRequests r;
    const Panes panes = visiblePanes();
    if (panes == Panes::Standard || panes == Panes::PicturesOnly) {
        clampSep2(x);
        if (panes == Panes::PicturesOnly)
            rightMarginRule(r);
        r.layoutPicturesPane = true;
    }
    r.showArticleAgain = hyphenationOn;
    rightMarginRule(r);
    // Every release, and every caller that merges one, asks for thumbnails to be laid out from the
    // current value.
    r.thumbnails = LayoutRequests::Thumbnails::FromValue;
    return r;
}

void PaneLayout::resizeProportionally()
{
    // The shares are taken against the previous layout's width. setWindowSize has already stored
    // the new m_w, and resize updates m_lastLayoutWidth only afterwards.
    const double base = m_lastLayoutWidth - 120;
    const double treeShare = m_tv.visible ? m_tv.width / base : 0;
    const double textShare = m_txt.width / base;
    const double picturesShare = m_pp.visible ? m_pp.width / base : 0;
    switch (visiblePanes()) {
    case Panes::TextOnly:
        m_txt.width = m_w - 360;
        m_txt.left = 0;
        break;
    case Panes::ContentsOnly:
        m_tv.left = 120;
        m_sep1.visible = true;
        m_sep1.left = m_tv.left + m_tv.width;
        m_txt.left = m_sep1.left + 90;
        m_txt.width = m_w - m_txt.left - 240;
        break;
    case Panes::Standard:
        // The tree keeps its width; the text takes what the two shares give.
        m_sep1.left = m_tv.left + m_tv.width;
        // Example: with last width 8120 (base 8000), m_tv 2000, m_txt 3000 and m_pp 2400, the
        // shares are 0.25, 0.375 and 0.3. At m_w 10000, m_txt.width is 10000 × 0.625 − 2000 = 4250
        // and m_pp.width is 3000.
        m_txt.width = m_w * (treeShare + textShare) - m_tv.width;
        m_txt.left = m_sep1.left + m_sep1.width;
        m_sep2.left = m_txt.left + m_txt.width;
        m_pp.width = m_w * picturesShare;
        m_pp.left = m_sep2.left + m_sep2.width;
        m_ps.left = m_w - kScrollBarFromRight;
        break;
    case Panes::PicturesOnly:
        m_txt.left = 120;
        m_txt.width = m_w * textShare;
        m_pp.width = m_w * picturesShare - 120;
        m_pp.left = m_txt.left + m_txt.width + 120;
        m_ps.left = m_w - kScrollBarFromRight;
        m_sep2.left = m_txt.left + m_txt.width;
        break;
    }
}

LayoutRequests PaneLayout::resize(double width, double height, bool minimized, bool hyphenationOn)
{
    LayoutRequests r;
    // A minimized window keeps its layout, and nothing is requested.
    if (minimized)
        return r;
    // A size below 3200 × 2400 is raised to that minimum and reported back as correctedSize, so
    // that the caller can resize the window to match.
    if (height < kMinWindowHeight || width < kMinWindowWidth) {
        height = std::max(height, kMinWindowHeight);
        width = std::max(width, kMinWindowWidth);
        r.correctedSize = QSizeF(width, height);
    }
    setWindowSize(width, height);
    resizeProportionally();
    if (visiblePanes() == Panes::PicturesOnly)
        r.scrollToFirst = true;
    r.makeBmps = true;
    r.layoutPicturesPane = true;
    fitPanesToWindow();
    rightMarginRule(r);
    // Storing the width that was just laid out gives the next resize its base for the shares.
    m_lastLayoutWidth = m_w;
    merge(r, sep2Release(0, hyphenationOn));
    return r;
}

LayoutRequests PaneLayout::activate(bool hyphenationOn)
{
    LayoutRequests r;
    // Only the first activation lays out the standard view and asks for the first article. Every
    // activation then releases m_sep2 once more, so on the first one the clamp runs twice.
    if (m_firstActivation) {
        m_firstActivation = false;
        r = standardView(hyphenationOn);
        r.showFirstArticle = true;
    }
    merge(r, sep2Release(0, hyphenationOn));
    return r;
}
