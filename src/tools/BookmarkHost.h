#pragma once

#include <QString>

// What the bookmarks window needs from the main window. Node numbers are
// NodeIndex (1-based, 0 when nothing is selected); positions are book
// offsets in the article view (CR LF counts as two).
class BookmarkHost {
public:
    virtual ~BookmarkHost() = default;

    virtual int selectedNode() const = 0;
    virtual QString selectedNodeText() const = 0; // as the tree shows it
    virtual int nodeCount() const = 0;
    virtual int selectionStart() const = 0; // the article view's caret

    // Selects node k (1..nodeCount()), makes it visible, shows it with
    // tv_NodeClick, puts the caret at position (clamped to the article's
    // text) and gives the article view the focus.
    virtual void showArticleAt(int k, int position) = 0;
};
