#pragma once

#include "formats/PlaceStore.h"

class QAction;
class QMainWindow;
class RichTextView;
class WindowLayout;

// The main window's parts that hold the reader's place.
struct PlaceWidgets {
    QMainWindow* window = nullptr;
    RichTextView* view = nullptr;
    WindowLayout* layout = nullptr;
    QAction* sectionNumbers = nullptr; // the View menu's "Номера разделов"
};

// Reads the reader's place from the main window and puts it back: the
// article and its selection and scroll, the window's geometry and state,
// the splitters, the pane switches and the section numbers.
//   PlaceStore().save(folder, PlaceKeeper::capture(widgets, article));
//   PlaceKeeper::restoreWindow(widgets, place);   // before the window is shown (and the
//                                                 // section numbers before the first article)
//   PlaceKeeper::restoreView(widgets, place);     // once its article is shown
namespace PlaceKeeper {
ReadingPlace capture(const PlaceWidgets& w, int article);
void restoreWindow(const PlaceWidgets& w, const ReadingPlace& place);
void restoreView(const PlaceWidgets& w, const ReadingPlace& place);
} // namespace PlaceKeeper
