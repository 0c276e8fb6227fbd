#pragma once

#include "formats/PlaceStore.h"

class Form1;

// Reads the reader's place from the main window and puts it back: the
// article and its selection and scroll, the window's geometry and state,
// the splitters, the pane switches and the section numbers.
//   PlaceStore().save(folder, PlaceKeeper::capture(form));
//   PlaceKeeper::restoreWindow(form, place);   // before the window is shown (and the
//                                              // section numbers before the first article)
//   PlaceKeeper::restoreView(form, place);     // once its article is shown
namespace PlaceKeeper {
ReadingPlace capture(const Form1& form);
void restoreWindow(Form1& form, const ReadingPlace& place);
void restoreView(Form1& form, const ReadingPlace& place);
} // namespace PlaceKeeper
