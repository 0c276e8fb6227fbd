#pragma once

#include <Qt>

// The article's own stepping keys: Ctrl+Left and Ctrl+Right show the
// previous and next article, Ctrl+Up and Ctrl+Down put the caret on the
// previous and next link. Any other key steps nowhere.
//   ArticleKeys::stepFor(Qt::Key_Down, Qt::ControlModifier).link == 1
namespace ArticleKeys {
struct Step {
    int article = 0; // -1, 0 or 1
    int link = 0;    // -1, 0 or 1
};
Step stepFor(int key, Qt::KeyboardModifiers mods);
} // namespace ArticleKeys
