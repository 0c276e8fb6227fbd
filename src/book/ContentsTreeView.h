#pragma once

#include "book/ContentsTree.h"

#include <QTreeWidget>

// The contents tree `tv`. Node numbers are 1-based positions among the
// nodes in load order (the article number of a well-formed book). Selecting
// a node from code shows nothing; a user's click or keyboard move raises
// nodeClicked(), whose handler shows the article.
class ContentsTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ContentsTreeView(QWidget* parent = nullptr);

    // Removes all nodes and adds the book's ones.
    void build(const QList<ContentsPair>& pairs, bool showNumbers);
    const ContentsTree& model() const { return m_model; }

    int nodeCount() const { return int(m_items.size()); }
    int selectedIndex() const; // 0 when nothing is selected
    void selectNode(int k);
    void makeVisible(int k);
    QString nodeText(int k) const;
    QString selectedText() const { return nodeText(selectedIndex()); }

    void collapseAllNodes(); // first level
    void expandAllNodes();   // all levels, then the selection made visible
    // Rebuilds with or without section numbers, keeping the expanded states
    // (by position) and the selection; the article is not shown again.
    void switchNumbers(const QList<ContentsPair>& pairs, bool showNumbers);

    QTreeWidgetItem* item(int k) const;
    // Room at the top of the tree for a field above the nodes.
    void reserveTop(int pixels) { setViewportMargins(0, pixels, 0, 0); }

signals:
    void nodeClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    ContentsTree m_model;
    QList<QTreeWidgetItem*> m_items;
    bool m_quiet = false;
    bool m_mouse = false;
};
