/*
 * Tests WindowLayout on its own, against a bare QMainWindow that the Window fixture builds. The
 * fixture has a toolbar, a tree, two Splitters, a text edit, a frame pp holding a frame ph, and a
 * vertical scroll bar ps. Sizes are given in twips and turned into pixels at the screen's logical
 * DPI through Twips, so each test compares widget geometry with the layout's PaneLayout model. The
 * fixture's callbacks only add names to a log (and keep the right margin), which lets tests check
 * which calls the layout makes out, and in what order, after resizes, toggles, relayout and
 * activation. Checkable actions for contents, pictures and toolbars are passed in, so their check
 * marks can be checked too.
 */
#include "formats/Twips.h"
#include "window/Splitter.h"
#include "window/WindowLayout.h"

#include <QAction>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// A main window with the panes as the reader has them, and a log of the
// layout's calls out.
struct Window {
    QMainWindow form;
    QToolBar* tbr = nullptr;
    QWidget* central = nullptr;
    QTreeWidget* tv = nullptr;
    Splitter* sep1 = nullptr;
    QTextEdit* txt = nullptr;
    Splitter* sep2 = nullptr;
    QFrame* pp = nullptr;
    QFrame* ph = nullptr;
    QScrollBar* ps = nullptr;
    QAction* index = nullptr;
    QAction* preView = nullptr;
    QAction* toolBars = nullptr;
    // Declared after form, so it is destroyed before the widgets it was given.
    std::unique_ptr<WindowLayout> layout;
    QStringList log;
    // Stays -1 until the layout reports a margin.
    int rightMargin = -1;
    // Read by the isHyphenationOn callback; a test switches it on.
    bool hyphenation = false;

    Window()
    {
        tbr = form.addToolBar("TBr");
        tbr->addAction("x");
        central = new QWidget(&form);
        form.setCentralWidget(central);
        form.statusBar()->showMessage("ready");
        tv = new QTreeWidget(central);
        QFont f = tv->font();
        // The tree's font size sets the first tree width: firstActivationShowsFirstArticleOnce
        // expects 225 × 9.75 = 2193.75 twips.
        f.setPointSizeF(9.75);
        tv->setFont(f);
        sep1 = new Splitter(central);
        txt = new QTextEdit(central);
        sep2 = new Splitter(central);
        pp = new QFrame(central);
        ph = new QFrame(pp);
        ps = new QScrollBar(Qt::Vertical, central);
        index = new QAction(&form);
        preView = new QAction(&form);
        toolBars = new QAction(&form);
        for (QAction* a : {index, preView, toolBars})
            a->setCheckable(true);

        // The layout gets plain pointers to widgets that the main window owns.
        layout = std::make_unique<WindowLayout>(
            LayoutWidgets{&form, tv, sep1, txt, sep2, pp, ph, ps, tbr});
        LayoutCallbacks cb;
        cb.isHyphenationOn = [this] { return hyphenation; };
        cb.showArticleAgain = [this] { log << "showArticleAgain"; };
        cb.showFirstArticle = [this] { log << "showFirstArticle"; };
        cb.makeBmps = [this] { log << "makeBmps"; };
        cb.layoutPicturesPane = [this] { log << "layoutPicturesPane"; };
        cb.showThumbnails = [this](bool all) { log << (all ? "showAll" : "showFromValue"); };
        cb.rightMarginChanged = [this](int twips) {
            rightMargin = twips;
            log << "rightMargin";
        };
        layout->setCallbacks(cb);
        layout->setCheckActions(index, preView, toolBars, nullptr, nullptr);
    }

    double dpi() const { return form.screen()->logicalDotsPerInchX(); }
    // For example, with 1440 twips to the inch at 96 dpi, 9600 twips is 640 pixels.
    int px(double twips) const { return Twips::toPixels(twips, dpi()); }

    void show(double widthTwips, double heightTwips)
    {
        form.resize(px(widthTwips), px(heightTwips));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Cleared once the window is exposed, so only calls made by the test itself are logged.
        log.clear();
    }
};

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void standardViewReachesWidgets();
    void togglesAndCheckMarks();
    void toolbarToggleKeepsPanesFillingTheClientArea();
    void resizeCallsOutInOrder();
    void resizeBelowMinimumIsCorrected();
    void minimisedWindowIsLeftAlone();
    void sep2DragAndRelease();
    void firstActivationShowsFirstArticleOnce();
    void relayoutShowsArticleAgainWhenHyphenating();
};

void TestWindowLayout::standardViewReachesWidgets()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    const PaneLayout& m = w.layout->model();

    // Each pane's left edge and width must match its rectangle in the model, converted to pixels.
    for (auto [widget, rect] : {std::pair<QWidget*, PaneRect>{w.tv, m.tv()},
                                {w.sep1, m.sep1()},
                                {w.txt, m.txt()},
                                {w.sep2, m.sep2()},
                                {w.pp, m.pp()},
                                {w.ps, m.ps()}}) {
        QCOMPARE(widget->x(), w.px(rect.left));
        QCOMPARE(widget->width(), w.px(rect.width));
        // The panes fill the client area below the toolbar.
        QCOMPARE(widget->y(), 0);
        QCOMPARE(widget->height(), w.central->height());
        QVERIFY(widget->isVisible());
    }
    QCOMPARE(w.txt->x(), w.px(2433.75));
    QCOMPARE(w.ps->x(), w.px(m.windowWidth() - 420));
    // ph is 40 twips taller than the client area, within one pixel of rounding.
    QVERIFY(qAbs(w.ph->height() - (w.central->height() + w.px(40))) <= 1);
    // The right margin passed out is the text pane's width less 480 twips, rounded.
    QCOMPARE(w.rightMargin, int(std::lround(m.txt().width - 480)));
    QVERIFY(w.index->isChecked() && w.preView->isChecked() && w.toolBars->isChecked());
    // The model's window width is the frame's width, which includes the window frame, in twips.
    QCOMPARE(m.windowWidth(), Twips::fromPixels(w.form.frameGeometry().width(), w.dpi()));
}

void TestWindowLayout::togglesAndCheckMarks()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();

    // A checkable menu item flips itself before the click arrives; the
    // layout's own mark wins.
    w.index->trigger();
    // trigger already cleared the mark, and toggleContents must not flip it back: the layout sets
    // it to match the hidden tree.
    QCOMPARE(w.index->isChecked(), false);
    w.layout->toggleContents();
    QCOMPARE(w.index->isChecked(), false);
    QVERIFY(w.tv->isHidden() && w.sep1->isHidden());
    // Without the tree, the text starts 120 twips from the left.
    QCOMPARE(w.txt->x(), w.px(120));
    QVERIFY(w.pp->isVisible());

    w.layout->togglePictures();
    QVERIFY(!w.preView->isChecked());
    QVERIFY(w.pp->isHidden() && w.ps->isHidden() && w.sep2->isHidden());
    // With pictures hidden, the text is the window's width less 240 twips.
    QCOMPARE(w.txt->width(), w.px(w.layout->model().windowWidth() - 240));

    w.log.clear();
    w.layout->togglePictures();
    QVERIFY(w.preView->isChecked() && w.pp->isVisible());
    // Showing the pictures again asks for all thumbnails and not for those from the scroll value.
    QVERIFY(w.log.contains("showAll"));
    QVERIFY(!w.log.contains("showFromValue"));
}

void TestWindowLayout::toolbarToggleKeepsPanesFillingTheClientArea()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    const int heightWithToolbar = w.txt->height();

    w.layout->toggleToolbar();
    QVERIFY(w.tbr->isHidden());
    QVERIFY(!w.toolBars->isChecked());
    QCOMPARE(w.txt->y(), 0);
    QCOMPARE(w.txt->height(), w.central->height());
    QVERIFY(w.txt->height() > heightWithToolbar);
    // With the toolbar hidden, the text's top in the model is 540 twips less the toolbar's height;
    // it is back at 540 once the toolbar is shown.
    QCOMPARE(w.layout->model().txt().top, 540 - w.layout->model().toolbarHeight());

    w.layout->toggleToolbar();
    QVERIFY(w.tbr->isVisible());
    QCOMPARE(w.txt->height(), heightWithToolbar);
    QCOMPARE(w.layout->model().txt().top, 540.0);
}

void TestWindowLayout::resizeCallsOutInOrder()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    w.log.clear();
    w.form.resize(w.px(11000), w.px(8000));
    // The resize reaches the layout only when events are processed.
    QCoreApplication::processEvents();
    QVERIFY(!w.log.isEmpty());
    // The first four calls come in this order: pictures made, pane laid out, margin set,
    // thumbnails from the scroll value.
    QCOMPARE(w.log.mid(0, 4),
             (QStringList{"makeBmps", "layoutPicturesPane", "rightMargin", "showFromValue"}));
    QCOMPARE(w.layout->model().windowWidth(),
             Twips::fromPixels(w.form.frameGeometry().width(), w.dpi()));
    QCOMPARE(w.ps->x(), w.px(w.layout->model().windowWidth() - 420));
}

void TestWindowLayout::resizeBelowMinimumIsCorrected()
{
    Window w;
    w.show(9600, 7000);
    w.form.resize(w.px(2000), w.px(1500));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The frame is brought back to at least 3200 by 2400 twips.
    QVERIFY(w.form.frameGeometry().width() >= w.px(3200));
    QVERIFY(w.form.frameGeometry().height() >= w.px(2400));
    QVERIFY(w.layout->model().windowWidth() >= 3200);
    QVERIFY(w.layout->model().windowHeight() >= 2400);
}

void TestWindowLayout::minimisedWindowIsLeftAlone()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    const QRect txt = w.txt->geometry();
    w.log.clear();
    w.form.setWindowState(Qt::WindowMinimized);
    // Called directly while the window is minimised, it moves nothing and calls nothing out.
    w.layout->resizeToWindow();
    QCOMPARE(w.txt->geometry(), txt);
    QVERIFY(!w.log.contains("makeBmps"));
}

void TestWindowLayout::sep2DragAndRelease()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    QSignalSpy moved(w.sep2, &Splitter::mouseMoved);
    const int x0 = w.sep2->x();

    const QPointF local(3, 5);
    QMouseEvent press(QEvent::MouseButtonPress, local, w.sep2->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.sep2, &press);
    // The press is at local x 3 and the move at 3 − 30 = −27. The signal carries −27 pixels in
    // twips, and Sep2 moves 27 pixels left, not 30, so both follow the pointer's position relative
    // to the splitter.
    const QPointF to(3 - 30, 5);
    QMouseEvent move(QEvent::MouseMove, to, w.sep2->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.sep2, &move);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toDouble(), Twips::fromPixels(-27, w.dpi()));
    QCOMPARE(moved.at(0).at(1).toBool(), true);
    QVERIFY(qAbs(w.sep2->x() - (x0 - 27)) <= 1);

    QMouseEvent release(QEvent::MouseButtonRelease, local, w.sep2->mapToGlobal(local),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.sep2, &release);
    // The text ends at Sep2, the pictures start 120 twips after it.
    QVERIFY(qAbs(w.txt->geometry().right() + 1 - w.sep2->x()) <= 1);
    // The pictures pane starts 120 twips to the right of Sep2.
    QVERIFY(qAbs(w.pp->x() - (w.sep2->x() + w.px(120))) <= 1);
}

void TestWindowLayout::firstActivationShowsFirstArticleOnce()
{
    Window w; // not shown, so that only these calls activate it
    w.form.resize(w.px(9600), w.px(7000));
    w.layout->activate();
    w.layout->activate();
    // Two activations give one showFirstArticle call, and the model no longer marks the first
    // activation.
    QCOMPARE(w.log.count("showFirstArticle"), 1);
    QVERIFY(!w.layout->model().firstActivation());
    QCOMPARE(w.tv->width(), w.px(225 * 9.75));
}

void TestWindowLayout::relayoutShowsArticleAgainWhenHyphenating()
{
    Window w;
    w.show(9600, 7000);
    w.layout->standardView();
    w.log.clear();
    // Without hyphenation, relayout does not show the article again.
    w.layout->relayout();
    QVERIFY(!w.log.contains("showArticleAgain"));
    w.hyphenation = true;
    w.layout->relayout();
    QCOMPARE(w.log.count("showArticleAgain"), 1);
    // The margin is set after the article is shown again.
    QVERIFY(w.log.lastIndexOf("rightMargin") > w.log.indexOf("showArticleAgain"));
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
