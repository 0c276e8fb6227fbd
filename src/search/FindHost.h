#pragma once

#include <QRect>
#include <QString>

class BookStore;

// What the find window needs from the main window: the contents tree, the
// article view and the article displays. Node numbers are NodeIndex
// (1-based); view positions are book offsets (CR LF counts as two).
class FindHost {
public:
    virtual ~FindHost() = default;

    // Contents tree.
    virtual int selectedNode() const = 0;
    virtual int nodeCount() const = 0;
    virtual void selectNode(int k) = 0; // no node-click, nothing shown
    virtual void makeNodeVisible(int k) = 0;
    virtual void expandAllLevels() = 0; // AllLevs_Click

    // Displays of the selected node's article.
    virtual void showArticleFull() = 0;  // tv_NodeClick: links, pictures, history
    virtual void showArticleLight() = 0; // ShowArticleForSearch: caret at 0

    // Article view.
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    // The view's find: the first match lying wholly in [start, end) (end -1:
    // to the end of the text) with options 2 whole word, 4 match case;
    // selects it and returns its start, or returns -1 and leaves the
    // selection as it was.
    virtual int findInView(const QString& what, int start, int end, int options) = 0;
    // The selection's rectangle on the screen (global pixels), empty when
    // none of it is in sight.
    virtual QRect selectionOnScreen() const = 0;

    // First panel of the status bar.
    virtual void setStatusText(const QString& text) = 0;

    virtual const BookStore& book() const = 0;
};
