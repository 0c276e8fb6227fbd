/*
 * Lays a line edit over the top of the contents tree and follows the tree's moves, resizes, shows
 * and hides through an event filter. The first nonblank text calls begin, which saves every node's
 * expansion, the selection and the scroll value. Each text then hides the rows that ContentsFilter
 * drops and expands the parents of the rows it keeps. Text that trims to empty calls end, which
 * shows all rows again and restores the saved state.
 */
#include "book/ContentsFilterField.h"

#include "book/ContentsFilter.h"
#include "book/ContentsTreeView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

// The field is the tree's sibling, laid over the room the tree keeps above
// its rows: a child of the tree would be hidden from assistive tools (a view
// shows them its cells only) and from the window's focus chain.
ContentsFilterField::ContentsFilterField(ContentsTreeView* tree)
    : QLineEdit(tree->parentWidget()), m_tree(tree)
{
    setObjectName("tvFilter");
    setPlaceholderText(QStringLiteral("Фильтр"));
    setAccessibleName(QStringLiteral("Фильтр содержания"));
    setClearButtonEnabled(true);
    // The tree keeps room above its rows equal to the field's height, so the field covers no row.
    tree->reserveTop(sizeHint().height());
    tree->installEventFilter(this);
    placeInTree();
    // The field starts visible only when the tree would be visible within the same parent.
    setVisible(tree->isVisibleTo(parentWidget()));
    connect(this, &QLineEdit::textChanged, this, &ContentsFilterField::apply);
}

bool ContentsFilterField::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_tree) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            placeInTree();
            break;
        case QEvent::Show:
            placeInTree();
            show();
            break;
        case QEvent::Hide:
            // A Hide event also arrives when the window hides. Only a tree hidden itself takes the
            // field along.
            if (m_tree->isHidden()) // not when the whole window goes
                hide();
            break;
        default:
            break;
        }
    }
    // The event goes on to the base class, so the tree still handles every event itself.
    return QLineEdit::eventFilter(watched, e);
}

void ContentsFilterField::placeInTree()
{
    const int frame = m_tree->frameWidth();
    setGeometry(m_tree->x() + frame, m_tree->y() + frame, m_tree->width() - 2 * frame,
                sizeHint().height());
    raise();
}

void ContentsFilterField::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        e->accept();
        return;
    }
    // With no match, Enter falls through to QLineEdit's own handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_firstMatch > 0) {
        m_tree->selectNode(m_firstMatch);
        m_tree->makeVisible(m_firstMatch);
        emit m_tree->nodeClicked();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void ContentsFilterField::begin()
{
    m_filtering = true;
    m_expanded.clear();
    for (int k = 1; k <= m_tree->nodeCount(); ++k)
        m_expanded << m_tree->isNodeExpanded(k);
    m_selected = m_tree->selectedIndex();
    m_scroll = m_tree->verticalScrollBar()->value();
}

void ContentsFilterField::end()
{
    m_filtering = false;
    m_firstMatch = 0;
    for (int k = 1; k <= m_tree->nodeCount(); ++k) {
        setNodeHidden(k, false);
        // value returns false for a node past the saved list, so a node added during filtering is
        // left collapsed.
        m_tree->setNodeExpanded(k, m_expanded.value(k - 1));
    }
    const int chosen = m_tree->selectedIndex();
    // A different selected node made while filtering is kept and scrolled to. The saved selection
    // and scroll position are then dropped.
    if (chosen != m_selected && chosen > 0) {
        m_tree->makeVisible(chosen); // the user chose an article while filtering
        return;
    }
    m_tree->selectNode(m_selected);
    m_tree->verticalScrollBar()->setValue(m_scroll);
}

void ContentsFilterField::apply(const QString& text)
{
    const bool empty = text.trimmed().isEmpty();
    if (empty) {
        if (m_filtering)
            end();
        return;
    }
    if (!m_filtering)
        begin();
    const ContentsFilter f = ContentsFilter::apply(
        m_tree->contentsTree(), [this](int k) { return m_tree->nodeText(k); }, text);
    m_firstMatch = f.firstMatch;
    // Repaints are held off during the loop, which may hide and expand every node.
    m_tree->setUpdatesEnabled(false);
    // The bound by both sizes keeps k inside the filter's lists when the tree and the filter
    // disagree in size.
    for (int k = 1; k <= m_tree->nodeCount() && k <= f.visible.size(); ++k) {
        const bool show = f.visible[k - 1];
        setNodeHidden(k, !show);
        // The parents of what is kept are opened out to show it.
        const int parent = m_tree->contentsTree().nodes[k - 1].parent;
        if (show && parent >= 0)
            m_tree->setNodeExpanded(parent + 1, true);
    }
    m_tree->setUpdatesEnabled(true);
}

void ContentsFilterField::setNodeHidden(int k, bool hidden)
{
    const QModelIndex index = m_tree->nodeIndex(k);
    // setRowHidden is called only for a real change, so unchanged rows cause no relayout.
    if (index.isValid() && m_tree->isRowHidden(index.row(), index.parent()) != hidden)
        m_tree->setRowHidden(index.row(), index.parent(), hidden);
}
