#include "window/PlaceKeeper.h"

#include "viewer/RichTextView.h"
#include "window/WindowLayout.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// The article may still be laid out in steps: the scroll bar's range grows
// until it is done, so the value is set again for a short while.
void applyScroll(QPointer<RichTextView> view, int value, int tries)
{
    if (!view)
        return;
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(value);
    if (bar->value() != value && tries > 0)
        QTimer::singleShot(50, view, [view, value, tries] { applyScroll(view, value, tries - 1); });
}

// The article's part of the place: its selection and the text at the top.
void captureText(const RichTextView* txt, ReadingPlace* p)
{
    p->scroll = txt->verticalScrollBar()->value();
    const RichTextView::TopText top = txt->topText();
    p->topOffset = top.offset;
    p->topInto = top.into;
    p->selStart = txt->selStart();
    p->selLength = txt->selLength();
}

void restoreText(RichTextView* txt, const ReadingPlace& place)
{
    const int length = txt->textLength();
    const int start = std::clamp(place.selStart, 0, length);
    txt->select(start, std::clamp(place.selLength, 0, length - start));
    if (place.topOffset >= 0)
        txt->scrollToTop({place.topOffset, place.topInto});
    else
        applyScroll(txt, place.scroll, 20);
}

} // namespace

namespace PlaceKeeper {

ReadingPlace capture(const PlaceWidgets& w, int article)
{
    ReadingPlace p;
    const PaneLayout& panes = w.layout->model();
    p.article = article;
    captureText(w.view, &p);
    p.geometry = w.window->saveGeometry();
    p.windowState = int(w.window->windowState() & ~Qt::WindowMinimized);
    p.sep1 = panes.sep1().left;
    p.sep2 = panes.sep2().left;
    p.contents = panes.indexChecked();
    p.pictures = panes.preViewChecked();
    p.toolbar = panes.toolBarsChecked();
    p.sectionNumbers = w.sectionNumbers->isChecked();
    return p;
}

void restoreWindow(const PlaceWidgets& w, const ReadingPlace& place)
{
    // Before the first article is shown: its caption names it as the tree does.
    if (w.sectionNumbers->isChecked() != place.sectionNumbers)
        w.sectionNumbers->trigger();
    if (!place.geometry.isEmpty())
        w.window->restoreGeometry(place.geometry);
    const auto state =
        Qt::WindowStates(place.windowState) & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state)
        w.window->setWindowState(state);
}

void restoreView(const PlaceWidgets& w, const ReadingPlace& place)
{
    WindowLayout* layout = w.layout;
    if (layout->model().indexChecked() != place.contents)
        layout->toggleContents();
    if (layout->model().preViewChecked() != place.pictures)
        layout->togglePictures();
    if (layout->model().toolBarsChecked() != place.toolbar)
        layout->toggleToolbar();
    layout->placeSplitters(place.sep1, place.sep2);
    restoreText(w.view, place);
}

} // namespace PlaceKeeper
