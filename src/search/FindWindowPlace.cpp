/*
 * Returns the top-left corner for the find window. The window stays put when it does not cover the
 * match. Otherwise it takes whichever of four places beside the match moves it least, as long as
 * that place lies wholly on the screen and clear of the match.
 */
#include "search/FindWindowPlace.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace FindWindowPlace {

QPoint aside(const QRect& window, const QRect& match, const QRect& screen)
{
    if (match.isEmpty() || !window.intersects(match))
        return window.topLeft();
    const int w = window.width();
    const int h = window.height();
    // Along the other axis the window stays where it is, kept on the screen.
    const int x =
        std::clamp(window.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - w));
    const int y =
        std::clamp(window.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h));
    // Each candidate keeps the clamped coordinate on its other axis and stands gap pixels past one
    // edge of the match. QRect's right() and bottom() are inclusive, hence the +1.
    const QList<QPoint> beside = {
        {x, match.bottom() + 1 + gap},
        {x, match.top() - gap - h},
        {match.right() + 1 + gap, y},
        {match.left() - gap - w, y},
    };
    // If no candidate fits on the screen clear of the match, the window keeps its own corner even
    // though it covers the match.
    QPoint best = window.topLeft();
    int bestMove = std::numeric_limits<int>::max();
    for (const QPoint& p : beside) {
        const QRect r(p, window.size());
        const int move = (p - window.topLeft()).manhattanLength();
        if (screen.contains(r) && !r.intersects(match) && move < bestMove) {
            best = p;
            bestMove = move;
        }
    }
    return best;
}

} // namespace FindWindowPlace
