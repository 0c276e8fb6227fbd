#pragma once

#include "book/ContentsModel.h"

#include <QTreeView>

// The contents tree `tv`, a view over ContentsModel. Node numbers are
// 1-based positions among the nodes in load order (the article number of a
// well-formed book). Selecting a node from code shows nothing; a user's
// click or keyboard move raises nodeClicked(), whose handler shows the
// article. The right button leaves the selection alone (it opens the
// context menu only). With keys of its own (keyboard navigation), a key
// moves, folds and unfolds without showing; Enter or Space shows the node.
class ContentsTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit ContentsTreeView(QWidget* parent = nullptr);

    // Removes all nodes and adds the book's ones, all collapsed. The view
    // reads the node texts from the book as it shows them.
    void build(const BookStore& book, bool showNumbers);
    void build(const BookStore& book, ContentsTree tree, bool showNumbers); // tree of book
    void build(const QList<ContentsPair>& pairs, bool showNumbers);
    const ContentsTree& contentsTree() const { return m_model->tree(); }

    int nodeCount() const { return m_model->nodeCount(); }
    int selectedIndex() const; // 0 when nothing is selected
    void selectNode(int k);
    void makeVisible(int k);
    QString nodeText(int k) const;
    QString selectedText() const { return nodeText(selectedIndex()); }
    QModelIndex nodeIndex(int k) const { return m_model->indexOfNode(k); }
    bool isNodeExpanded(int k) const { return isExpanded(nodeIndex(k)); }
    void setNodeExpanded(int k, bool expanded) { setExpanded(nodeIndex(k), expanded); }

    void collapseAllNodes(); // first level
    void expandAllNodes();   // all levels, then the selection made visible
    // Rebuilds with or without section numbers, keeping the expanded states
    // (by position) and the selection; the article is not shown again.
    void switchNumbers(const BookStore& book, bool showNumbers);
    void switchNumbers(const QList<ContentsPair>& pairs, bool showNumbers);
    // Room at the top of the tree for a field above the nodes.
    void reserveTop(int pixels);
    void setOwnKeys(bool on) { m_ownKeys = on; }
    bool ownKeys() const { return m_ownKeys; }

signals:
    void nodeClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;

private:
    void reset(ContentsTree tree, ContentsModel::TextOf textOf);
    void keepingState(const std::function<void()>& rebuild);

    ContentsModel* m_model;
    bool m_quiet = false;
    bool m_mouse = false;
    bool m_ownKeys = false;
    int m_top = 0;
};
