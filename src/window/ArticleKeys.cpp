/*
 * Maps a key pressed with exactly Ctrl held to an article or link step; if Shift or any other
 * modifier is added, or no modifier is held, the result is a zero step.
 */
#include "window/ArticleKeys.h"

namespace ArticleKeys {

Step stepFor(int key, Qt::KeyboardModifiers mods)
{
    if (mods != Qt::ControlModifier)
        return {};
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

} // namespace ArticleKeys
