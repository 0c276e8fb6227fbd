#pragma once

#include "book/BookStore.h"

#include <QList>
#include <QString>

// The nodes of the contents tree built from the contents pairs. A node's key
// is "#" + its section number; its parent is the node whose number is the
// text up to and including the second-last dot. A pair whose node cannot be
// added (a key that exists already, a parent not in the tree) adds no node
// but still counts, so the nodes after it no longer stand at their article
// number.
//   ContentsTree t = ContentsTree::build(pairs, /*numbers*/ false);
//   t.nodes[0].text == " Title"
struct ContentsTree {
    struct Node {
        QString key;
        QString text;
        int parent = -1; // index into nodes, -1 for a root node
    };
    QList<Node> nodes;          // in the order they were added
    QStringList outlineNumbers; // entry k - 1 is the number line of pair k
    int pairCount = 0;

    static ContentsTree build(const QList<ContentsPair>& pairs, bool showNumbers);
    static QString parentNumber(const QString& number);
    static QString nodeText(const ContentsPair& pair, bool showNumbers);
};
