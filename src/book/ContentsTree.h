#pragma once

#include "book/BookStore.h"

#include <QList>
#include <QString>

// The nodes of the contents tree built from the contents pairs. A node's key
// is "#" + its section number; its parent is the node whose number is the
// text up to and including the second-last dot. A pair whose node cannot be
// added (a key that exists already, a parent not in the tree) adds no node
// but still counts, so the nodes after it no longer stand at their article
// number. Only the structure is built; a node's text is made when shown.
//   ContentsTree t = ContentsTree::build(book);
//   t.nodes[0].pair == 1; ContentsTree::nodeText(book, 1, false) == " Title"
struct ContentsTree {
    struct Node {
        int pair = 0;    // the contents pair (1-based) the node stands for
        int parent = -1; // index into nodes, -1 for a root node
    };
    QList<Node> nodes; // in the order they were added
    int pairCount = 0;

    static ContentsTree build(const BookStore& book);
    static ContentsTree build(const QList<ContentsPair>& pairs);
    static QString parentNumber(const QString& number);
    static QString nodeText(const ContentsPair& pair, bool showNumbers);
    static QString nodeText(const BookStore& book, int pair, bool showNumbers);
};
