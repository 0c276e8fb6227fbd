/*
 * Shows a ContentsTree through the ContentsModel it owns and turns user actions into
 * nodeClicked(), while changes made by code stay silent. Three flags decide this: m_quiet is set
 * around model resets and selectNode, m_mouse around the base class's handling of a press
 * (clicked() reports that one), and m_ownKeys makes moves silent and leaves Enter, Return or Space
 * to show. Every build overload ends in reset; switchNumbers rebuilds through keepingState, so
 * expansion and selection survive.
 */
#include "book/ContentsTreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>

ContentsTreeView::ContentsTreeView(QWidget* parent)
    : QTreeView(parent), m_model(new ContentsModel(this))
{
    setObjectName("tv");
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    setEditTriggers(NoEditTriggers);
    setModel(m_model);
    setAccessibleName(QStringLiteral("Содержание"));
    // clicked() comes on release over the pressed item, so a click on the node that is already
    // current still shows its article.
    connect(this, &QAbstractItemView::clicked, this, [this] { emit nodeClicked(); });
}

void ContentsTreeView::keyPressEvent(QKeyEvent* e)
{
    const bool show =
        e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    // Only with keys of its own, no modifier and a current node; otherwise these keys go to the
    // tree as usual.
    if (m_ownKeys && show && e->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        emit nodeClicked();
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}

void ContentsTreeView::mousePressEvent(QMouseEvent* e)
{
    // The right button only opens the context menu: the selection stays on
    // the article shown, which the menu's commands and the next steps use.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    // The base press may move the current index; the flag keeps currentChanged from raising
    // nodeClicked() before clicked() raises it again.
    m_mouse = true;
    QTreeView::mousePressEvent(e);
    m_mouse = false;
}

void ContentsTreeView::mouseReleaseEvent(QMouseEvent* e)
{
    // Without its press, a right release would count as a click on the
    // node pressed last.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(e);
}

void ContentsTreeView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(e);
}

void ContentsTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // A mouse press raises clicked() itself; code selects quietly; with
    // keys of its own a move only moves.
    if (current.isValid() && !m_quiet && !m_mouse && !m_ownKeys)
        emit nodeClicked();
}

void ContentsTreeView::reserveTop(int pixels)
{
    m_top = pixels;
    updateGeometries();
}

void ContentsTreeView::updateGeometries()
{
    // The tree sets its margins for its header, hidden here; the room above
    // the rows is put back each time.
    QTreeView::updateGeometries();
    // Setting the margins only when they differ keeps each pass from setting them once more.
    if (viewportMargins().top() != m_top)
        setViewportMargins(0, m_top, 0, 0);
}

void ContentsTreeView::reset(ContentsTree tree, ContentsModel::TextOf textOf)
{
    // Resetting the model changes the current index; the flag keeps that change from showing an
    // article.
    m_quiet = true;
    m_model->reset(std::move(tree), std::move(textOf));
    m_quiet = false;
}

void ContentsTreeView::build(const BookStore& book, bool showNumbers)
{
    build(book, ContentsTree::build(book), showNumbers);
}

void ContentsTreeView::build(const BookStore& book, ContentsTree tree, bool showNumbers)
{
    // The book is held by reference, so it must outlive the tree's texts; the pairs overload below
    // copies its list into the closure instead.
    reset(std::move(tree), [&book, showNumbers](int pair) {
        return ContentsTree::nodeText(book, pair, showNumbers);
    });
}

void ContentsTreeView::build(const QList<ContentsPair>& pairs, bool showNumbers)
{
    reset(ContentsTree::build(pairs), [pairs, showNumbers](int pair) {
        return ContentsTree::nodeText(pairs[pair - 1], showNumbers);
    });
}

int ContentsTreeView::selectedIndex() const
{
    return ContentsModel::nodeOf(currentIndex());
}

void ContentsTreeView::selectNode(int k)
{
    const QModelIndex index = nodeIndex(k);
    if (index.isValid()) {
        m_quiet = true;
        setCurrentIndex(index);
        m_quiet = false;
    }
}

void ContentsTreeView::makeVisible(int k)
{
    const QModelIndex index = nodeIndex(k);
    if (!index.isValid())
        return;
    // Each ancestor is opened, from the node's parent upward, before scrolling; a collapsed one
    // would keep the row hidden.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        setExpanded(p, true);
    scrollTo(index);
}

QString ContentsTreeView::nodeText(int k) const
{
    return nodeIndex(k).data().toString();
}

void ContentsTreeView::collapseAllNodes()
{
    collapseAll();
}

void ContentsTreeView::expandAllNodes()
{
    expandAll();
    // 0 means nothing is selected, so nothing is scrolled to.
    if (const int k = selectedIndex())
        makeVisible(k);
}

void ContentsTreeView::switchNumbers(const BookStore& book, bool showNumbers)
{
    keepingState([&] { build(book, showNumbers); });
}

void ContentsTreeView::switchNumbers(const QList<ContentsPair>& pairs, bool showNumbers)
{
    keepingState([&] { build(pairs, showNumbers); });
}

void ContentsTreeView::keepingState(const std::function<void()>& rebuild)
{
    // States are kept by position: node k of the new tree gets the state of node k of the old one,
    // and the loop below stops at the shorter of the two.
    QList<bool> expanded(nodeCount());
    for (int k = 1; k <= nodeCount(); ++k)
        expanded[k - 1] = isNodeExpanded(k);
    const int selected = selectedIndex();
    rebuild();
    for (int k = 1; k <= nodeCount() && k <= expanded.size(); ++k) {
        if (expanded[k - 1])
            setNodeExpanded(k, true);
    }
    // selectNode is quiet, so the article on screen is not shown again.
    selectNode(selected);
}
