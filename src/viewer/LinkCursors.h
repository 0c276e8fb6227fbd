#pragma once

#include <QCursor>

// The reader's own 32 x 32 pointers, drawn in code:
// 101 article link (a page of text lines), 102 video (a film camera),
// 103 program or document (an application window), 104 audio (two notes),
// 107 thumbnail and 108 picture link (a plus in a circle).
namespace LinkCursors {
QCursor cursor(int id);
QPixmap picture(int id);
} // namespace LinkCursors
