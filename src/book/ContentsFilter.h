#pragma once

#include "book/ContentsTree.h"

#include <QList>

#include <functional>

// Which nodes of the contents tree stay on view while the user filters it:
// every node whose text holds the filter text (FoldedText: case ignored, "ё"
// as "е") and the parents above it. An empty text keeps every node.
//   ContentsFilter f = ContentsFilter::apply(tree, textOfNode, u"щу");
//   f.visible[i]   // node i + 1 stays; f.firstMatch: the first node that matched
struct ContentsFilter {
    QList<bool> visible; // one per node, in load order
    QList<bool> matched; // the node's own text holds the filter text
    int firstMatch = 0;  // node number (1-based) of the first match, 0 if none

    // textOf gives the text of node k (1-based) as the tree shows it.
    using TextOf = std::function<QString(int node)>;
    static ContentsFilter apply(const ContentsTree& tree, const TextOf& textOf,
                                const QString& text);
};
