#pragma once

#include <QLineEdit>
#include <QList>

class ContentsTreeView;

// The filter field `tvFilter` at the top of the contents tree: typing keeps
// the titles that hold the text (ContentsFilter) with their parents, opened
// out; Enter shows the first match, Esc clears the field. Clearing it brings
// back the expanded nodes and the scroll position of before, and the
// selection too unless the user chose another node meanwhile. It lies over
// the top of the tree, shown and hidden with it, a control of the window.
//   new ContentsFilterField(tv);   // owned by the tree's parent
class ContentsFilterField : public QLineEdit {
    Q_OBJECT
public:
    explicit ContentsFilterField(ContentsTreeView* tree);

    bool isFiltering() const { return m_filtering; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void apply(const QString& text);
    void begin();
    void end();
    void placeInTree();
    void setNodeHidden(int k, bool hidden);

    ContentsTreeView* m_tree;
    bool m_filtering = false;
    QList<bool> m_expanded;
    int m_selected = 0;
    int m_scroll = 0;
    int m_firstMatch = 0;
};
