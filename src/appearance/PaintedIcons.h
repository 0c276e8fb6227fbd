#pragma once

#include <QIcon>

// The reader's own pictures for its toolbar and small buttons, drawn with
// lines at whatever size is asked for: nothing is decoded from files, so
// making them costs next to nothing at start-up, and they stay sharp on any
// screen. A disabled picture is drawn in grey.
//   QIcon back = PaintedIcons::icon(PaintedIcons::Back);
namespace PaintedIcons {

enum Picture {
    Contents,     // the contents pane
    Pictures,     // the pictures pane
    StandardView, // the window in its three panes
    Index,        // the subject index
    Find,         // a magnifying glass
    Bookmark,     // a ribbon
    Notepad,      // a written page
    Copy,         // a clipboard
    Back,         // a turning arrow
    Forward,      // the turning arrow the other way
    Previous,     // an arrow to the left
    Next,         // an arrow to the right
    Help,         // a question mark in a circle
    ClearText,    // a cross in a circle, to empty a text field
    MoreButtons,  // a double chevron, for the buttons that do not fit
};

QIcon icon(Picture picture);

} // namespace PaintedIcons
