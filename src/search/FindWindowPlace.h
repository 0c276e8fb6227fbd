#pragma once

#include <QPoint>
#include <QRect>

// Where the find window stands while it shows a match: where it is when it
// leaves the match in sight, else the nearest place beside the match
// (below, above, right or left of it) that lies wholly on the screen.
// Rectangles are in screen pixels; the window's is its frame.
//   const QPoint to = FindWindowPlace::aside(frameGeometry(), match, screen);
namespace FindWindowPlace {

constexpr int gap = 8; // between the match and the window

QPoint aside(const QRect& window, const QRect& match, const QRect& screen);

} // namespace FindWindowPlace
