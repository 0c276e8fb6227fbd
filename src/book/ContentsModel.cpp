/*
 * Turns the parent links of a ContentsTree into per-node child lists and row numbers. A model
 * index carries its node's 0-based position as its internal id, so parent and data look the node
 * up directly.
 */
#include "book/ContentsModel.h"

void ContentsModel::reset(ContentsTree tree, TextOf textOf)
{
    beginResetModel();
    m_tree = std::move(tree);
    m_textOf = std::move(textOf);
    const qsizetype n = m_tree.nodes.size();
    // There is one list per node, plus a last one for top-level nodes. For example, parents [-1,
    // 0, 0, -1] give children[4] = {0, 3} and children[0] = {1, 2}, with rows [0, 0, 1, 1].
    m_children = QList<QList<int>>(n + 1);
    m_row = QList<int>(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int parent = m_tree.nodes[i].parent;
        QList<int>& siblings = m_children[parent < 0 ? n : parent];
        // A node's row is the number of siblings added before it.
        m_row[i] = int(siblings.size());
        siblings.append(int(i));
    }
    endResetModel();
}

QModelIndex ContentsModel::indexOfNode(int k) const
{
    if (k < 1 || k > nodeCount())
        return {};
    return createIndex(m_row[k - 1], 0, quintptr(k - 1));
}

int ContentsModel::nodeOf(const QModelIndex& index)
{
    return index.isValid() ? int(index.internalId()) + 1 : 0;
}

const QList<int>& ContentsModel::childrenOf(const QModelIndex& parent) const
{
    // An invalid parent means the root, whose children sit in the last list.
    return m_children[parent.isValid() ? qsizetype(parent.internalId()) : m_children.size() - 1];
}

QModelIndex ContentsModel::index(int row, int column, const QModelIndex& parent) const
{
    // Before the first reset m_children is empty, and the model has no rows.
    if (column != 0 || row < 0 || m_children.isEmpty())
        return {};
    const QList<int>& children = childrenOf(parent);
    return row < children.size() ? createIndex(row, 0, quintptr(children[row])) : QModelIndex();
}

QModelIndex ContentsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const int parent = m_tree.nodes[qsizetype(child.internalId())].parent;
    return parent < 0 ? QModelIndex() : createIndex(m_row[parent], 0, quintptr(parent));
}

int ContentsModel::rowCount(const QModelIndex& parent) const
{
    if (m_children.isEmpty() || parent.column() > 0)
        return 0;
    return int(childrenOf(parent).size());
}

int ContentsModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool ContentsModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant ContentsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const qsizetype node = qsizetype(index.internalId());
    if (role == Qt::DisplayRole)
        return m_textOf ? m_textOf(m_tree.nodes[node].pair) : QString();
    if (role == Qt::UserRole)
        return int(node + 1);
    return {};
}
