#pragma once

#include <QTreeView>

// The rows of the "Найти все" list (`lstAll`): article number, title, count
// and the first match with its surroundings, the match in bold. Enter or a
// double click on a row raises opened(row).
class MatchListView : public QTreeView {
    Q_OBJECT
public:
    explicit MatchListView(QWidget* parent = nullptr);

    // The number and count columns as wide as their headers and as numbers
    // of `digits` figures, so neither is ever cut; the title column gets
    // titleWidth and the excerpt the rest.
    void fitColumns(int titleWidth, int digits);

signals:
    void opened(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
