#pragma once

#include "book/ContentsTree.h"

#include <QAbstractItemModel>

#include <functional>

// The contents tree as an item model: one row per node, a node's children
// in the order they were added, the node text as the display role and the
// node number (1-based position among all nodes) as Qt::UserRole. A view
// asks only for the rows it shows, so a 32000-node book costs one table.
//   ContentsModel m;
//   m.reset(ContentsTree::build(book), [&](int pair) { return ContentsTree::nodeText(book, pair,
//   false); }); m.index(0, 0).data() == " Title"
class ContentsModel : public QAbstractItemModel {
public:
    explicit ContentsModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

    using TextOf = std::function<QString(int pair)>;
    void reset(ContentsTree tree, TextOf textOf);
    const ContentsTree& tree() const { return m_tree; }
    int nodeCount() const { return int(m_tree.nodes.size()); }

    QModelIndex indexOfNode(int k) const;        // invalid when there is no node k
    static int nodeOf(const QModelIndex& index); // 0 for an invalid index

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const QList<int>& childrenOf(const QModelIndex& parent) const;

    ContentsTree m_tree;
    TextOf m_textOf;
    QList<QList<int>> m_children; // per node; the last entry holds the root nodes
    QList<int> m_row;             // a node's row under its parent
};
