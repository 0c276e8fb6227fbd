/*
 * Applies the PaneLayout model to the real main window. Every operation reads the window's outer
 * size, frame and toolbar height into the model in twips, then lets the model compute pane places
 * and requests. After that, run resizes the window if asked, moves the widgets, syncs the check
 * marks and performs the requests through callbacks. Splitter signals, menu and toolbar actions,
 * and the form's resize, activate and move events all take this read-then-run path.
 */
#include "window/WindowLayout.h"

#include "formats/Twips.h"
#include "window/MainMenus.h"
#include "window/Splitter.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <cmath>

WindowLayout::WindowLayout(const LayoutWidgets& widgets, QObject* parent)
    : QObject(parent), m_w(widgets)
{
    // Without a form no resize, activation or move ever reaches the layout.
    if (m_w.form)
        m_w.form->installEventFilter(this);
    if (m_w.sep1) {
        connect(m_w.sep1, &Splitter::mouseMoved, this, &WindowLayout::sep1Moved);
        connect(m_w.sep1, &Splitter::released, this, &WindowLayout::sep1Released);
    }
    if (m_w.sep2) {
        connect(m_w.sep2, &Splitter::mouseMoved, this, &WindowLayout::sep2Moved);
        connect(m_w.sep2, &Splitter::released, this, &WindowLayout::sep2Released);
    }
    // A font set in pixels reports a negative point size, so the model keeps its default.
    if (m_w.tv && m_w.tv->font().pointSizeF() > 0)
        m_model.setTreeFontSize(m_w.tv->font().pointSizeF());
}

void WindowLayout::setCheckActions(QAction* index, QAction* preView, QAction* toolBars,
                                   QAction* button1, QAction* button2)
{
    m_index = index;
    m_preView = preView;
    m_toolBars = toolBars;
    m_button1 = button1;
    m_button2 = button2;
    // The actions take the model's current marks at once, before any layout run.
    syncCheckMarks();
}

void WindowLayout::connectCommands(const MainMenuItems& m, const ToolBarButtons& b)
{
    setCheckActions(m.index, m.preView, m.toolBars, b.contents, b.pictures);
    for (QAction* a : {m.index, b.contents})
        connect(a, &QAction::triggered, this, &WindowLayout::toggleContents);
    for (QAction* a : {m.preView, b.pictures})
        connect(a, &QAction::triggered, this, &WindowLayout::togglePictures);
    for (QAction* a : {m.stdScreen, b.standardView})
        connect(a, &QAction::triggered, this, &WindowLayout::standardView);
    connect(m.toolBars, &QAction::triggered, this, &WindowLayout::toggleToolbar);
}

void WindowLayout::placeOnScreen(QWidget* window)
{
    // The standard size is a small window on today's screens.
    const QScreen* s = window->screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // The model's default window size in pixels, grown in each dimension to three quarters of the
    // available area when that is larger, then centred. For example, a 1920 x 1040 area gives 1440
    // x 780.
    QSize size(Twips::toPixels(9120, dpi), Twips::toPixels(6225, dpi));
    if (!s) {
        window->resize(size);
        return;
    }
    const QRect avail = s->availableGeometry();
    size = size.expandedTo(avail.size() * 3 / 4);
    window->resize(size);
    window->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
}

double WindowLayout::dpiX() const
{
    const QScreen* s = m_w.form ? m_w.form->screen() : nullptr;
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double WindowLayout::dpiY() const
{
    const QScreen* s = m_w.form ? m_w.form->screen() : nullptr;
    return s ? s->logicalDotsPerInchY() : 96.0;
}

bool WindowLayout::hyphenationOn() const
{
    // Without the callback, hyphenation counts as off.
    return m_cb.isHyphenationOn && m_cb.isHyphenationOn();
}

void WindowLayout::readWindow()
{
    if (!m_w.form)
        return;
    const QRect outer = m_w.form->frameGeometry();
    m_model.setWindowSize(Twips::fromPixels(outer.width(), dpiX()),
                          Twips::fromPixels(outer.height(), dpiY()));
    // The panes' band is measured on the outer size. A window manager adds
    // its frame after the first layout (and may change it) without a
    // resize: the band is fitted again, or the panes would stop short of
    // the status bar by the frame's height.
    const QSize frame = outer.size() - m_w.form->size();
    // m_frame starts invalid, so the first read only records the frame; later reads refit only
    // when it differs.
    if (m_frame.isValid() && frame != m_frame)
        m_model.fitPanesToWindow();
    m_frame = frame;
    // The size hint gives the height even while the toolbar is hidden, which the hidden band
    // needs.
    if (m_w.tbr)
        m_model.setToolbarHeight(Twips::fromPixels(m_w.tbr->sizeHint().height(), dpiY()));
}

bool WindowLayout::frameChanged() const
{
    // Checked on Move events, where a frame change arrives without a resize.
    return m_w.form && m_frame.isValid() &&
           m_w.form->frameGeometry().size() - m_w.form->size() != m_frame;
}

void WindowLayout::standardView()
{
    readWindow();
    run(m_model.standardView(hyphenationOn()));
}

void WindowLayout::toggleContents()
{
    readWindow();
    run(m_model.toggleContents(hyphenationOn()));
}

void WindowLayout::togglePictures()
{
    readWindow();
    run(m_model.togglePictures());
}

void WindowLayout::toggleToolbar()
{
    readWindow();
    run(m_model.toggleToolbar());
}

void WindowLayout::fitPanesToWindow()
{
    readWindow();
    m_model.fitPanesToWindow();
    run({});
}

void WindowLayout::resizeToWindow()
{
    // A minimized window is not laid out; its panes keep their places until it is restored.
    if (!m_w.form || m_w.form->isMinimized())
        return;
    readWindow();
    run(m_model.resize(m_model.windowWidth(), m_model.windowHeight(), false, hyphenationOn()));
}

void WindowLayout::activate()
{
    readWindow();
    run(m_model.activate(hyphenationOn()));
}

void WindowLayout::sep1Moved(double offsetX, bool leftButtonDown)
{
    readWindow();
    run(m_model.sep1Move(offsetX, leftButtonDown));
}

void WindowLayout::sep1Released(double)
{
    readWindow();
    run(m_model.sep1Release(hyphenationOn()));
}

void WindowLayout::sep2Moved(double offsetX, bool leftButtonDown)
{
    readWindow();
    run(m_model.sep2Move(offsetX, leftButtonDown));
}

void WindowLayout::sep2Released(double offsetX)
{
    readWindow();
    run(m_model.sep2Release(offsetX, hyphenationOn()));
}

void WindowLayout::relayout()
{
    // Offset 0 leaves sep2 where it is and only reruns the release step.
    sep2Released(0);
}

void WindowLayout::placeSplitters(double sep1Left, double sep2Left)
{
    // Each saved left is reached as a move by its difference from the current left, followed by a
    // release, so the model's own clamping and reflow apply. For example, a saved 3000 with a
    // current 2800 moves by 200. A negative left, or a hidden pane, leaves that splitter alone.
    if (sep1Left >= 0 && m_model.tv().visible) {
        sep1Moved(sep1Left - m_model.sep1().left, true);
        sep1Released(0);
    }
    if (sep2Left >= 0 && m_model.pp().visible) {
        sep2Moved(sep2Left - m_model.sep2().left, true);
        sep2Released(0);
    }
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.form) {
        // Resize, activation and frame-changing moves of the form each rerun the matching model
        // operation.
        if (event->type() == QEvent::Resize)
            resizeToWindow();
        else if (event->type() == QEvent::WindowActivate)
            activate();
        else if (event->type() == QEvent::Move && frameChanged())
            fitPanesToWindow();
    }
    return QObject::eventFilter(watched, event);
}

void WindowLayout::run(const LayoutRequests& requests)
{
    // The corrected window size is applied first, then the panes, then the marks; the requests run
    // last, on panes already placed.
    if (requests.correctedSize)
        applyCorrectedSize(*requests.correctedSize);
    applyGeometry();
    syncCheckMarks();
    perform(requests);
}

void WindowLayout::applyCorrectedSize(QSizeF outerTwips)
{
    // A layout run that re-enters from this resize while it is still in progress does not correct
    // again.
    if (m_correcting || !m_w.form)
        return;
    m_correcting = true;
    // Rounded up so that the size read back is not below the minimum again.
    const int outerW = int(std::ceil(outerTwips.width() * dpiX() / Twips::perInch));
    const int outerH = int(std::ceil(outerTwips.height() * dpiY() / Twips::perInch));
    const QSize frame = m_w.form->frameGeometry().size() - m_w.form->size();
    // The model size is the outer frame, but resize sets the client size, so the frame is
    // subtracted.
    m_w.form->resize(outerW - frame.width(), outerH - frame.height());
    m_correcting = false;
}

void WindowLayout::place(QWidget* w, const PaneRect& r, int heightShiftPx, int topOffsetPx)
{
    if (!w)
        return;
    const int x = Twips::toPixels(r.left, dpiX());
    // Model tops count from the window's client top; topOffsetPx moves them into the parent's
    // coordinates.
    const int y = Twips::toPixels(r.top, dpiY()) - topOffsetPx;
    const int width = std::max(0, Twips::toPixels(r.width, dpiX()));
    const int height = std::max(0, Twips::toPixels(r.height, dpiY()) + heightShiftPx);
    w->setGeometry(x, y, width, height);
    w->setVisible(r.visible);
}

void WindowLayout::applyGeometry()
{
    // The toolbar is shown or hidden and the layout activated first, so the central widget's
    // height read below already reflects it.
    if (m_w.tbr && m_w.tbr->isVisibleTo(m_w.form) != m_model.toolbarVisible())
        m_w.tbr->setVisible(m_model.toolbarVisible());
    if (m_w.form && m_w.form->layout())
        m_w.form->layout()->activate();

    // The panes' band starts at 540 less the hidden toolbar's height and is
    // H - 1520 (+ that height) high; it is mapped onto the central widget,
    // whose height already accounts for this toolkit's own window chrome.
    const double extra = m_model.toolbarVisible() ? 0 : m_model.toolbarHeight();
    const double bandTop = PaneLayout::standardToolbarTop - extra;
    const double bandHeight = m_model.windowHeight() - 1520 + extra;
    const QWidget* central = m_w.form ? m_w.form->centralWidget() : nullptr;
    const int centralHeight = central ? central->height() : Twips::toPixels(bandHeight, dpiY());
    const int offset = Twips::toPixels(bandTop, dpiY());
    // For example, at 96 dpi with the toolbar shown and a 7000-twip window, the band is 5480
    // twips, about 365 px. A central widget 380 px high then adds 15 px to every pane's height.
    const int heightShift = centralHeight - Twips::toPixels(bandHeight, dpiY());

    place(m_w.tv, m_model.tv(), heightShift, offset);
    place(m_w.sep1, m_model.sep1(), heightShift, offset);
    place(m_w.txt, m_model.txt(), heightShift, offset);
    place(m_w.sep2, m_model.sep2(), heightShift, offset);
    place(m_w.pp, m_model.pp(), heightShift, offset);
    place(m_w.ps, m_model.ps(), heightShift, offset);
    // PH sits inside PP, so its top is already relative to PP and takes no band offset.
    place(m_w.ph, m_model.ph(), heightShift, 0);
}

void WindowLayout::syncCheckMarks()
{
    // Signals are blocked, so setting a mark emits no toggled signal to its listeners.
    const auto set = [](QAction* a, bool on) {
        if (!a)
            return;
        const QSignalBlocker block(a);
        a->setChecked(on);
    };
    set(m_index, m_model.indexChecked());
    set(m_button1, m_model.indexChecked());
    set(m_preView, m_model.preViewChecked());
    set(m_button2, m_model.preViewChecked());
    set(m_toolBars, m_model.toolBarsChecked());
}

void WindowLayout::perform(const LayoutRequests& r)
{
    // A request whose callback is unset is skipped; the steps run in the order of LayoutRequests'
    // fields.
    const auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    if (r.showFirstArticle)
        call(m_cb.showFirstArticle);
    if (r.makeBmps)
        call(m_cb.makeBmps);
    if (r.scrollToFirst && m_w.ps)
        m_w.ps->setValue(1);
    if (r.layoutPicturesPane)
        call(m_cb.layoutPicturesPane);
    if (r.showArticleAgain)
        call(m_cb.showArticleAgain);
    // Rounded to whole twips: 5432.6 is passed as 5433.
    if (r.rightMargin && m_cb.rightMarginChanged)
        m_cb.rightMarginChanged(int(std::lround(*r.rightMargin)));
    // The callback gets true for All and false for FromValue.
    if (r.thumbnails != LayoutRequests::Thumbnails::Unchanged && m_cb.showThumbnails)
        m_cb.showThumbnails(r.thumbnails == LayoutRequests::Thumbnails::All);
    if (r.readyMessage)
        call(m_cb.showReadyMessage);
}
