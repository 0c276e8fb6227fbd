#include "book/ContentsTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>

ContentsTreeView::ContentsTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("tv");
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem*, int) { emit nodeClicked(); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
                // A mouse press raises itemClicked itself; code selects quietly.
                if (now && !m_quiet && !m_mouse)
                    emit nodeClicked();
            });
}

void ContentsTreeView::mousePressEvent(QMouseEvent* e)
{
    // The right button only opens the context menu: the selection stays on
    // the article shown, which the menu's commands and the next steps use.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    m_mouse = true;
    QTreeWidget::mousePressEvent(e);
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
    QTreeWidget::mouseReleaseEvent(e);
}

void ContentsTreeView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}

void ContentsTreeView::build(const QList<ContentsPair>& pairs, bool showNumbers)
{
    m_quiet = true;
    clear();
    m_items.clear();
    m_model = ContentsTree::build(pairs, showNumbers);
    m_items.reserve(m_model.nodes.size());
    QList<QTreeWidgetItem*> roots;
    for (qsizetype i = 0; i < m_model.nodes.size(); ++i) {
        const ContentsTree::Node& n = m_model.nodes[i];
        auto* it = new QTreeWidgetItem(QStringList{n.text});
        it->setData(0, Qt::UserRole, int(i + 1));
        if (n.parent < 0)
            roots << it;
        else
            m_items[n.parent]->addChild(it);
        m_items << it;
    }
    addTopLevelItems(roots);
    m_quiet = false;
}

int ContentsTreeView::selectedIndex() const
{
    const QTreeWidgetItem* it = currentItem();
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

QTreeWidgetItem* ContentsTreeView::item(int k) const
{
    return k >= 1 && k <= m_items.size() ? m_items[k - 1] : nullptr;
}

void ContentsTreeView::selectNode(int k)
{
    if (QTreeWidgetItem* it = item(k)) {
        m_quiet = true;
        setCurrentItem(it);
        m_quiet = false;
    }
}

void ContentsTreeView::makeVisible(int k)
{
    QTreeWidgetItem* it = item(k);
    if (!it)
        return;
    for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(it);
}

QString ContentsTreeView::nodeText(int k) const
{
    const QTreeWidgetItem* it = item(k);
    return it ? it->text(0) : QString();
}

void ContentsTreeView::collapseAllNodes()
{
    for (QTreeWidgetItem* it : std::as_const(m_items))
        it->setExpanded(false);
}

void ContentsTreeView::expandAllNodes()
{
    for (QTreeWidgetItem* it : std::as_const(m_items))
        it->setExpanded(true);
    if (const int k = selectedIndex())
        makeVisible(k);
}

void ContentsTreeView::switchNumbers(const QList<ContentsPair>& pairs, bool showNumbers)
{
    QList<bool> expanded;
    expanded.reserve(m_items.size());
    for (const QTreeWidgetItem* it : std::as_const(m_items))
        expanded << it->isExpanded();
    const int selected = selectedIndex();
    build(pairs, showNumbers);
    for (qsizetype i = 0; i < m_items.size() && i < expanded.size(); ++i)
        m_items[i]->setExpanded(expanded[i]);
    selectNode(selected);
}
