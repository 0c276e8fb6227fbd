#pragma once

#include "window/NavigationHistory.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;

// Back, Forward and the "История" list over the history of shown articles.
// The Back items share one enabled state, as do the Forward items; Back's
// toolbar button carries the list as its drop-down. A step emits
// stepTo(k), a pick from the list chosen(k); the window shows k and the
// display records it again, which adds nothing at the position.
//   HistoryCommands h({menu.back, button}, {menu.forward}, menu.history, titleOf, shown, form);
//   h.restart(1); h.record(2); h.goBack(); // emits stepTo(1)
class HistoryCommands : public QObject {
    Q_OBJECT
public:
    // titleOf(k) is article k's title as the tree shows it, empty when the
    // book has no article k; shown() is the article on screen.
    HistoryCommands(const QList<QAction*>& backItems, const QList<QAction*>& forwardItems,
                    QMenu* list, std::function<QString(int)> titleOf, std::function<int()> shown,
                    QObject* parent = nullptr);

    void record(int article);
    void restart(int article);
    void goBack();
    void goForward();
    // The list as Back's drop-down on the toolbar.
    void attachToButton(QToolBar* toolBar, QAction* backButton);
    const NavigationHistory& history() const { return m_history; }

signals:
    void stepTo(int article);
    void chosen(int article);

private:
    void step(int article);
    void updateItems();
    void fillList();

    NavigationHistory m_history;
    QActionGroup* m_back;
    QList<QAction*> m_forward;
    QMenu* m_list;
    std::function<QString(int)> m_titleOf;
    std::function<int()> m_shown;
};
