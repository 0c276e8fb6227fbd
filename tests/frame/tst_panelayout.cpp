/*
 * Tests PaneLayout's geometry with no window. Most cases start from standard(), the standard view
 * of a 9600 x 7000 window. Each case then applies a resize, a Sep1 or Sep2 move or release, a
 * toggle or an activation. It compares the PaneRects read back through tv, sep1, txt, sep2, pp, ph
 * and ps, and the returned LayoutRequests, with values worked out by hand. Most expected values
 * are earlier results plus or minus fixed margins such as 90, 120, 240 and 480, traced in the
 * comments below.
 */
#include "window/PaneLayout.h"

#include <QtTest>

namespace {

// W and H are the window size in the layout's units. fs is a tree font size; the standard tv width
// is 225 x fs, and Sep1's limits are 150 x fs and 500 x fs.
constexpr double W = 9600;
constexpr double H = 7000;
constexpr double fs = 9.75;

// The standard view of a 9600 x 7000 window, the start of most cases.
PaneLayout standard(bool hyphenation = false)
{
    PaneLayout l;
    l.setWindowSize(W, H);
    l.fitPanesToWindow();
    l.standardView(hyphenation);
    return l;
}

// Uses exact == with no tolerance and includes visibility, so a change to any of the seven rects
// makes sameGeometry false.
bool sameRect(const PaneRect& a, const PaneRect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
           a.visible == b.visible;
}

bool sameGeometry(const PaneLayout& a, const PaneLayout& b)
{
    return sameRect(a.tv(), b.tv()) && sameRect(a.sep1(), b.sep1()) && sameRect(a.txt(), b.txt()) &&
           sameRect(a.sep2(), b.sep2()) && sameRect(a.pp(), b.pp()) && sameRect(a.ph(), b.ph()) &&
           sameRect(a.ps(), b.ps());
}

} // namespace

class TestPaneLayout : public QObject {
    Q_OBJECT
private slots:
    void standardView();
    void minimumWindowSize_data();
    void minimumWindowSize();
    void minimisedWindowIsNotLaidOut();
    void resizeKeepsTreeAndScalesShares();
    void resizeWithBothPanesHidden();
    void resizeContentsOnly();
    void sep1Move_data();
    void sep1Move();
    void sep1ReleaseWidensNarrowText_data();
    void sep1ReleaseWidensNarrowText();
    void sep1ReleaseKeepsTextEndingAtSep2();
    void sep2Move_data();
    void sep2Move();
    void sep2ReleaseClampsAndPlacesPictures();
    void toolbarToggle_data();
    void toolbarToggle();
    void picturesToggleBackIntoStandard();
    void contentsToggleBackIntoStandard();
    void toggles_data();
    void toggles();
    void activation();
};

void TestPaneLayout::standardView()
{
    PaneLayout l;
    l.setWindowSize(W, H);
    const LayoutRequests r = l.standardView(false);

    // Trace: tv is 225 x 9.75 = 2193.75 wide from left 120, so Sep1 sits at 2313.75 and txt starts
    // 120 beyond Sep1. txt width is (9600 - 2193.75) / 2 - 240 = 3463.125, which puts Sep2 at
    // 5896.875.
    QCOMPARE(l.tv().width, 225 * fs); // 2193.75
    QCOMPARE(l.sep1().left, 2313.75);
    QCOMPARE(l.txt().left, 2433.75);
    QCOMPARE(l.txt().width, (W - 2193.75) / 2 - 240);
    QCOMPARE(l.sep2().left, 2433.75 + l.txt().width);
    // The release handling at the end gives the pictures the rest of the window.
    QCOMPARE(l.pp().left, l.sep2().left + 120);
    // pp starts 120 past Sep2, at 6016.875, and ends 480 short of the right edge, making it
    // 3103.125 wide. ps sits 420 from the edge, at 9180.
    QCOMPARE(l.pp().width, W - l.pp().left - 480);
    QCOMPARE(l.ps().left, W - 420);
    for (const PaneRect& p : {l.tv(), l.sep1(), l.sep2(), l.pp(), l.ps()})
        QVERIFY(p.visible);
    QVERIFY(l.indexChecked() && l.preViewChecked());

    QVERIFY(r.scrollToFirst);
    QVERIFY(r.layoutPicturesPane);
    QVERIFY(!r.showArticleAgain);
    // rightMargin is txt width less 480, here 2983.125.
    QCOMPARE(r.rightMargin.value_or(-1), l.txt().width - 480);
    QCOMPARE(r.thumbnails, LayoutRequests::Thumbnails::FromValue);

    // The call with hyphenation on asks for the article to be shown again.
    QVERIFY(standard(true).standardView(true).showArticleAgain);
}

void TestPaneLayout::minimumWindowSize_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("laidOutWidth");
    QTest::addColumn<double>("laidOutHeight");
    QTest::addColumn<bool>("corrected");

    // The minimum is 3200 x 2400, and each dimension is raised on its own. A size exactly at the
    // minimum needs no correction.
    QTest::newRow("both too small") << 3000.0 << 2000.0 << 3200.0 << 2400.0 << true;
    QTest::newRow("too narrow") << 3199.0 << 5000.0 << 3200.0 << 5000.0 << true;
    QTest::newRow("too low") << 6000.0 << 2399.0 << 6000.0 << 2400.0 << true;
    QTest::newRow("at the minimum") << 3200.0 << 2400.0 << 3200.0 << 2400.0 << false;
}

void TestPaneLayout::minimumWindowSize()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, laidOutWidth);
    QFETCH(double, laidOutHeight);
    QFETCH(bool, corrected);

    PaneLayout l = standard();
    const LayoutRequests r = l.resize(width, height, false, false);
    QCOMPARE(r.correctedSize.has_value(), corrected);
    if (corrected)
        QCOMPARE(*r.correctedSize, QSizeF(laidOutWidth, laidOutHeight));
    // The outer resize lays out for the corrected size too.
    QCOMPARE(l.windowWidth(), laidOutWidth);
    QCOMPARE(l.lastLayoutWidth(), laidOutWidth);
    // For example, 3000 x 2000 is laid out as 3200 x 2400: txt height 2400 - 1520 = 880, and ps
    // left 3200 - 420 = 2780.
    QCOMPARE(l.txt().height, laidOutHeight - 1520);
    QCOMPARE(l.ps().left, laidOutWidth - 420);
}

void TestPaneLayout::minimisedWindowIsNotLaidOut()
{
    PaneLayout l = standard();
    const PaneLayout before = l;
    // With both flags true, the layout stays untouched even though 400 x 300 is under the minimum:
    // there is no correction and no request.
    const LayoutRequests r = l.resize(400, 300, true, true);
    QVERIFY(sameGeometry(l, before));
    QCOMPARE(l.lastLayoutWidth(), before.lastLayoutWidth());
    QVERIFY(!r.correctedSize && !r.makeBmps && !r.layoutPicturesPane && !r.showArticleAgain);
    QVERIFY(!r.rightMargin);
}

void TestPaneLayout::resizeKeepsTreeAndScalesShares()
{
    PaneLayout l = standard();
    // resize keeps tv width and scales the txt right edge by the old shares of 9480. Here (2193.75
    // + 3463.125) / 9480 x 12000 + 210 ≈ 7370.6.
    const double base = l.lastLayoutWidth() - 120; // 9480
    const double tree = l.tv().width;
    const double textShare = l.txt().width / base;
    const double treeShare = tree / base;

    const LayoutRequests r = l.resize(12000, 8000, false, false);
    QCOMPARE(l.tv().width, tree);
    QCOMPARE(l.sep1().left, l.tv().left + tree);
    QCOMPARE(l.txt().left, l.sep1().left + 90);
    // The text's right edge scales with the window: tree left 120 + Sep1 90.
    QCOMPARE(l.txt().left + l.txt().width, 210 + 12000 * (treeShare + textShare));
    QCOMPARE(l.sep2().left, l.txt().left + l.txt().width);
    QCOMPARE(l.pp().width, 12000 - l.pp().left - 480);
    QCOMPARE(l.lastLayoutWidth(), 12000.0);
    // Tops stay at 540. Heights are the window height less 1520, and less 1480 for ph.
    QCOMPARE(l.tv().top, 540.0);
    QCOMPARE(l.tv().height, 8000.0 - 1520);
    QCOMPARE(l.ph().height, 8000.0 - 1480);
    // A resize requests makeBmps and a pictures layout, but no scroll to the first article.
    QVERIFY(r.makeBmps && r.layoutPicturesPane && !r.scrollToFirst);
    QCOMPARE(r.thumbnails, LayoutRequests::Thumbnails::FromValue);
}

void TestPaneLayout::resizeWithBothPanesHidden()
{
    PaneLayout l = standard();
    l.toggleContents(false);
    l.togglePictures();
    // The toggles leave a margin of 120 on both sides...
    QCOMPARE(l.txt().left, 120.0);
    QCOMPARE(l.txt().width, W - 240);
    // ...the resize puts the text at the left edge.
    l.resize(8000, 6000, false, false);
    QCOMPARE(l.txt().left, 0.0);
    QCOMPARE(l.txt().width, 8000.0 - 360);
    QVERIFY(!l.tv().visible && !l.pp().visible && !l.sep1().visible && !l.sep2().visible);
}

void TestPaneLayout::resizeContentsOnly()
{
    PaneLayout l = standard();
    l.togglePictures();
    const double tree = l.tv().width;
    // tv keeps left 120 and its width. txt starts 90 past Sep1, at 2403.75, and ends 240 short of
    // the edge, giving width 5356.25.
    l.resize(8000, 6000, false, false);
    QCOMPARE(l.tv().left, 120.0);
    QCOMPARE(l.sep1().left, 120 + tree);
    QCOMPARE(l.txt().left, 120 + tree + 90);
    QCOMPARE(l.txt().width, 8000 - l.txt().left - 240);
    QVERIFY(l.sep1().visible && !l.pp().visible);
}

void TestPaneLayout::sep1Move_data()
{
    QTest::addColumn<double>("treeFont");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<double>("sep1Left");

    // From the standard place, Sep1 at 2640.
    QTest::newRow("stands left of 150 x fs, no button") << 20.0 << 10.0 << false << 3000.0;
    // A target left of 150 x treeFont snaps to that limit with or without the button: 2650 < 3000
    // for font 20, and 1440 < 1462.5. A target past 500 x fs (2640 + 2300 = 4940) snaps to 4875.
    QTest::newRow("moved left of 150 x fs, no button") << fs << -1200.0 << false << 1462.5;
    QTest::newRow("beyond 500 x fs, no button") << fs << 2300.0 << false << 4875.0;
    QTest::newRow("beyond 500 x fs, dragged") << fs << 2300.0 << true << 4875.0;
    // Within the limits, Sep1 moves by x only while the left button is down.
    QTest::newRow("inside, no button") << fs << 45.0 << false << 2640.0;
    QTest::newRow("inside, dragged") << fs << 45.0 << true << 2685.0;
}

void TestPaneLayout::sep1Move()
{
    QFETCH(double, treeFont);
    QFETCH(double, x);
    QFETCH(bool, leftButton);
    QFETCH(double, sep1Left);

    PaneLayout l;
    l.setTreeFontSize(treeFont);
    const LayoutRequests r = l.sep1Move(x, leftButton);
    QCOMPARE(l.sep1().left, sep1Left);
    // Every row asks for the ready message.
    QVERIFY(r.readyMessage);
}

void TestPaneLayout::sep1ReleaseWidensNarrowText_data()
{
    QTest::addColumn<bool>("hyphenation");
    QTest::newRow("plain") << false;
    QTest::newRow("hyphenation on") << true;
}

void TestPaneLayout::sep1ReleaseWidensNarrowText()
{
    QFETCH(bool, hyphenation);
    PaneLayout l = standard();
    l.sep1Move(5000, true); // stops at 500 x fs = 4875
    QCOMPARE(l.sep1().left, 4875.0);
    const LayoutRequests r = l.sep1Release(hyphenation);

    // Trace: tv width is 4875 - 120 = 4755 and txt starts at 4965. Running to the old Sep2 at
    // 5896.875 would leave only 931.875, so txt gets W / 4 = 2400, Sep2 lands at 7425, and pp goes
    // from 7545 with width 9600 - 7545 - 480 = 1575.
    QCOMPARE(l.tv().width, 4875.0 - 120);
    QCOMPARE(l.txt().left, 4875.0 + 90);
    // W / 4 for the text, Sep2 60 beyond it; the release handling that
    // follows then lets the text run up to Sep2.
    QCOMPARE(l.sep2().left, l.txt().left + W / 4 + 60); // 7425
    QCOMPARE(l.txt().width, W / 4 + 60);
    QCOMPARE(l.pp().left, 7545.0);
    QCOMPARE(l.pp().width, 1575.0);
    QVERIFY(r.layoutPicturesPane);
    // showArticleAgain follows the flag passed to sep1Release.
    QCOMPARE(r.showArticleAgain, hyphenation);
    QCOMPARE(r.rightMargin.value_or(-1), W / 4 + 60 - 480);
}

void TestPaneLayout::sep1ReleaseKeepsTextEndingAtSep2()
{
    PaneLayout l = standard();
    const double sep2 = l.sep2().left;
    const double ppLeft = l.pp().left;
    l.sep1Move(100, true);
    const LayoutRequests r = l.sep1Release(false);
    // Sep1 moves 100 to 2413.75, so tv is 2293.75 wide and txt starts at 2503.75. Sep2 stays at
    // 5896.875, so txt is 3393.125 wide, pp is unmoved, and no pictures layout is requested.
    QCOMPARE(l.tv().width, 2313.75 + 100 - 120);
    QCOMPARE(l.txt().left, 2413.75 + 90);
    QCOMPARE(l.txt().left + l.txt().width, sep2);
    QCOMPARE(l.sep2().left, sep2);
    QCOMPARE(l.pp().left, ppLeft);
    QVERIFY(!r.layoutPicturesPane);
    QCOMPARE(r.rightMargin.value_or(-1), l.txt().width - 480);

    // Contents only: the text runs to 240 before the right edge.
    PaneLayout c = standard();
    c.togglePictures();
    // 2313.75 - 2000 = 313.75 is under 1462.5, so Sep1 snaps to 1462.5 even without the button.
    // txt then runs from 1552.5 to 9360, a width of 7807.5.
    c.sep1Move(-2000, false); // snaps to 150 x fs
    c.sep1Release(false);
    QCOMPARE(c.tv().width, 1462.5 - 120);
    QCOMPARE(c.txt().left, 1462.5 + 90);
    QCOMPARE(c.txt().width, W - 1552.5 - 240);
}

void TestPaneLayout::sep2Move_data()
{
    QTest::addColumn<bool>("contentsShown");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<double>("sep2Left"); // < 0: where it was plus x

    // With contents shown, Sep2 is held between Sep1 + W / 4 = 4713.75 and 0.875 x W = 8400. With
    // contents hidden, the left bound is W / 2 = 4800. The bounds hold with or without the button.
    QTest::newRow("to the right edge") << true << 5000.0 << true << 0.875 * W;
    QTest::newRow("to the left, standard") << true << -5000.0 << true << 2313.75 + W / 4;
    QTest::newRow("to the left, no button") << true << -5000.0 << false << 2313.75 + W / 4;
    QTest::newRow("to the left, pictures only") << false << -5000.0 << true << W / 2;
    QTest::newRow("to the right, pictures only") << false << 5000.0 << false << 0.875 * W;
    // An in-range drag of 30 moves Sep2 by exactly 30.
    QTest::newRow("dragged inside") << true << 30.0 << true << -1.0;
}

void TestPaneLayout::sep2Move()
{
    QFETCH(bool, contentsShown);
    QFETCH(double, x);
    QFETCH(bool, leftButton);
    QFETCH(double, sep2Left);

    PaneLayout l = standard();
    if (!contentsShown)
        l.toggleContents(false);
    const double before = l.sep2().left;
    l.sep2Move(x, leftButton);
    QCOMPARE(l.sep2().left, sep2Left < 0 ? before + x : sep2Left);
}

void TestPaneLayout::sep2ReleaseClampsAndPlacesPictures()
{
    PaneLayout l = standard();
    // The release does not move Sep2 by the offset; it only tests it.
    LayoutRequests r = l.sep2Release(-5000, false);
    // Sep2 is clamped to 4713.75, so txt is 4713.75 - 2433.75 = 2280 wide and pp goes from 4833.75
    // with width 4286.25.
    QCOMPARE(l.sep2().left, 2313.75 + W / 4);
    QCOMPARE(l.txt().width, l.sep2().left - l.txt().left);
    QCOMPARE(l.pp().left, l.sep2().left + 120);
    QCOMPARE(l.pp().width, W - l.pp().left - 480);
    QVERIFY(r.layoutPicturesPane);
    QCOMPARE(r.thumbnails, LayoutRequests::Thumbnails::FromValue);

    r = l.sep2Release(5000, true);
    // At the right bound 8400, pp is 9600 - 8520 - 480 = 600 wide. Passing true asks for the
    // article to be shown again.
    QCOMPARE(l.sep2().left, 0.875 * W);
    QCOMPARE(l.pp().width, W - (0.875 * W + 120) - 480);
    QVERIFY(r.showArticleAgain);
}

void TestPaneLayout::toolbarToggle_data()
{
    QTest::addColumn<double>("toolbarHeight");
    QTest::newRow("standard toolbar") << 540.0;
    QTest::newRow("taller toolbar") << 600.0;
}

void TestPaneLayout::toolbarToggle()
{
    QFETCH(double, toolbarHeight);
    PaneLayout l = standard();
    l.setToolbarHeight(toolbarHeight);

    // Hiding moves every listed pane's top to 540 - toolbar height and adds that height to each
    // pane, e.g. for 600: top -60, height 6080. Showing again restores 540 and H - 1520.
    l.toggleToolbar();
    QVERIFY(!l.toolbarVisible() && !l.toolBarsChecked());
    for (const PaneRect& p : {l.tv(), l.sep1(), l.txt(), l.sep2(), l.pp(), l.ps()}) {
        QCOMPARE(p.top, 540 - toolbarHeight);
        QCOMPARE(p.height, H - 1520 + toolbarHeight);
    }
    // ph stays 40 taller than the other panes in both states.
    QCOMPARE(l.ph().height, H - 1480 + toolbarHeight);

    l.toggleToolbar();
    QVERIFY(l.toolbarVisible());
    for (const PaneRect& p : {l.tv(), l.sep1(), l.txt(), l.sep2(), l.pp(), l.ps()}) {
        QCOMPARE(p.top, 540.0);
        QCOMPARE(p.height, H - 1520);
    }
    QCOMPARE(l.ph().height, H - 1480);
}

void TestPaneLayout::picturesToggleBackIntoStandard()
{
    PaneLayout l = standard();
    l.togglePictures();
    QVERIFY(!l.pp().visible && !l.ps().visible && !l.sep2().visible);
    // Turning the pictures back on sets txt to (9600 - 2193.75) / 2 - 300 = 3403.125, 60 less than
    // standardView gives. That puts Sep2 at 5836.875 and pp from 5956.875 with width 3163.125.
    // Thumbnails are requested as All, not FromValue.
    const LayoutRequests r = l.togglePictures();
    // No release handling here: PP keeps text width - 240.
    QCOMPARE(l.txt().width, (W - 2193.75) / 2 - 300);
    QCOMPARE(l.pp().width, l.txt().width - 240);
    QCOMPARE(l.pp().left, l.sep2().left + 120);
    QCOMPARE(l.sep2().left, 2433.75 + l.txt().width);
    QVERIFY(l.pp().visible && l.ps().visible && l.sep2().visible && l.preViewChecked());
    QVERIFY(r.layoutPicturesPane);
    QCOMPARE(r.thumbnails, LayoutRequests::Thumbnails::All);
    QVERIFY(!r.showArticleAgain);
}

void TestPaneLayout::contentsToggleBackIntoStandard()
{
    PaneLayout l = standard(true);
    // Both toggles pass true; the turn back on restores tv 2193.75 and txt 3403.125 and asks for
    // the article to be shown again.
    l.toggleContents(true);
    QVERIFY(!l.tv().visible && !l.sep1().visible);
    const LayoutRequests r = l.toggleContents(true);
    QCOMPARE(l.tv().width, 2193.75);
    QCOMPARE(l.txt().width, (W - 2193.75) / 2 - 300);
    // The release handling at the end sizes PP.
    QCOMPARE(l.pp().left, l.sep2().left + 120);
    QCOMPARE(l.pp().width, W - l.pp().left - 480);
    QVERIFY(l.tv().visible && l.sep1().visible && l.indexChecked());
    QVERIFY(r.layoutPicturesPane && r.showArticleAgain);
    QCOMPARE(r.thumbnails, LayoutRequests::Thumbnails::FromValue);
}

void TestPaneLayout::toggles_data()
{
    QTest::addColumn<bool>("contentsOff");
    QTest::addColumn<bool>("picturesOff");
    QTest::addColumn<double>("textLeft");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<bool>("treeShown");
    QTest::addColumn<bool>("picturesShown");

    // After the standard view of a 9600 window.
    QTest::newRow("text only") << true << true << 120.0 << W - 240 << false << false;
    // Contents only: txt goes from 2660 with width 6800, ending 140 before the edge, and tv is
    // 2460 wide, none of them the standard values.
    QTest::newRow("contents only") << false << true << 2660.0 << W - 2800 << true << false;
    // Pictures only: the release handling lets the text run up to Sep2,
    // which stays where the standard view put it (5896.875).
    QTest::newRow("pictures only") << true << false << 120.0 << 5896.875 - 120 << false << true;
}

void TestPaneLayout::toggles()
{
    QFETCH(bool, contentsOff);
    QFETCH(bool, picturesOff);
    QFETCH(double, textLeft);
    QFETCH(double, textWidth);
    QFETCH(bool, treeShown);
    QFETCH(bool, picturesShown);

    PaneLayout l = standard();
    // Pictures are turned off before contents, so "text only" passes through the contents-only
    // state.
    if (picturesOff)
        l.togglePictures();
    LayoutRequests r;
    if (contentsOff)
        r = l.toggleContents(false);
    QCOMPARE(l.txt().left, textLeft);
    QCOMPARE(l.txt().width, textWidth);
    QCOMPARE(l.tv().visible, treeShown);
    QCOMPARE(l.sep1().visible, treeShown);
    QCOMPARE(l.pp().visible, picturesShown);
    QCOMPARE(l.ps().visible, picturesShown);
    QCOMPARE(l.sep2().visible, picturesShown);
    QCOMPARE(l.indexChecked(), !contentsOff);
    QCOMPARE(l.preViewChecked(), !picturesOff);
    if (treeShown)
        QCOMPARE(l.tv().width, 2460.0);
}

void TestPaneLayout::activation()
{
    PaneLayout l;
    l.setWindowSize(W, H);
    // On a fresh layout, the first activation shows the first article, applies the standard tv
    // width 2193.75, asks to scroll to the first article and clears firstActivation.
    LayoutRequests r = l.activate(false);
    QVERIFY(r.showFirstArticle);
    QVERIFY(!l.firstActivation());
    QCOMPARE(l.tv().width, 2193.75);
    QVERIFY(r.scrollToFirst);

    // Sep2 moves 300 left to 5596.875, above the 4713.75 bound. The second activation keeps it
    // there and shows no article.
    l.sep2Move(-300, true);
    const double sep2 = l.sep2().left;
    r = l.activate(false);
    QVERIFY(!r.showFirstArticle && !r.scrollToFirst);
    QCOMPARE(l.sep2().left, sep2); // only the release handling
    QVERIFY(r.layoutPicturesPane);
}

// Creates only a QCoreApplication; PaneLayout is tested without widgets.
QTEST_GUILESS_MAIN(TestPaneLayout)
#include "tst_panelayout.moc"
