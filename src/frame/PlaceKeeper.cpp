/*
 * Takes the reader's place from the main window into a ReadingPlace and puts it back in two
 * stages. restoreWindow handles the section numbers, geometry and state before any article is
 * shown. restoreView then handles the panes, splitters, selection and scroll. A scroll position
 * the layout cannot yet reach is retried on a timer through a QPointer, so a view deleted
 * meanwhile is skipped.
 */
#include "frame/PlaceKeeper.h"

#include "book/ContentsTreeView.h"
#include "frame/Form1.h"
#include "frame/WindowLayout.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// The article may still be laid out in steps: the scroll bar's range grows
// until it is done, so the value is set again for a short while.
void applyScroll(QPointer<RichTextView> view, int value, int tries)
{
    // The QPointer turns null once the view is deleted, so a late retry does nothing.
    if (!view)
        return;
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(value);
    // setValue clamps to the current range, so the value reads back lower while layout is
    // unfinished; with 20 tries and 50 ms between them, the retries stop after about a second.
    if (bar->value() != value && tries > 0)
        QTimer::singleShot(50, view, [view, value, tries] { applyScroll(view, value, tries - 1); });
}

} // namespace

namespace PlaceKeeper {

ReadingPlace capture(const Form1& form)
{
    ReadingPlace p;
    const RichTextView* txt = form.view();
    const PaneLayout& panes = form.layoutEngine()->model();
    p.article = form.selectedNode();
    p.scroll = txt->verticalScrollBar()->value();
    const RichTextView::TopText top = txt->topText();
    p.topOffset = top.offset;
    p.topInto = top.into;
    p.selStart = txt->selStart();
    p.selLength = txt->selLength();
    p.geometry = form.saveGeometry();
    // The minimised bit is dropped, so a restored window never starts minimised.
    p.windowState = int(form.windowState() & ~Qt::WindowMinimized);
    p.sep1 = panes.sep1().left;
    p.sep2 = panes.sep2().left;
    p.contents = panes.indexChecked();
    p.pictures = panes.preViewChecked();
    p.toolbar = panes.toolBarsChecked();
    p.sectionNumbers = form.menus().artNums->isChecked();
    return p;
}

void restoreWindow(Form1& form, const ReadingPlace& place)
{
    // Before the first article is shown: its caption names it as the tree does.
    if (form.menus().artNums->isChecked() != place.sectionNumbers)
        form.menus().artNums->trigger();
    // An empty geometry means none was saved, and the default placement stays.
    if (!place.geometry.isEmpty())
        form.restoreGeometry(place.geometry);
    // Only maximised and full-screen states are put back; any other state keeps the restored
    // geometry.
    const auto state =
        Qt::WindowStates(place.windowState) & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state)
        form.setWindowState(state);
}

void restoreView(Form1& form, const ReadingPlace& place)
{
    WindowLayout* layout = form.layoutEngine();
    // Each toggle flips its pane, so it runs only when the state differs.
    if (layout->model().indexChecked() != place.contents)
        layout->toggleContents();
    if (layout->model().preViewChecked() != place.pictures)
        layout->togglePictures();
    if (layout->model().toolBarsChecked() != place.toolbar)
        layout->toggleToolbar();
    // The splitters are placed after the panes are switched.
    layout->placeSplitters(place.sep1, place.sep2);

    RichTextView* txt = form.view();
    const int length = txt->textLength();
    // With length 100, selStart 120 becomes 100 and selLength 0; with selStart 90 and selLength
    // 30, the length becomes 10.
    const int start = std::clamp(place.selStart, 0, length);
    txt->select(start, std::clamp(place.selLength, 0, length - start));
    // A negative topOffset means no top text was recorded, so the raw scroll value is used
    // instead.
    if (place.topOffset >= 0)
        txt->scrollToTop({place.topOffset, place.topInto});
    else
        applyScroll(txt, place.scroll, 20);
}

} // namespace PlaceKeeper
