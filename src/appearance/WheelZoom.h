#pragma once

#include "appearance/WheelSteps.h"

#include <QObject>

class QAction;
class QWidget;

// Ctrl + wheel over a widget runs the font commands' Increase and Decrease
// items, one trigger per whole wheel step (WheelSteps), so their limits hold;
// a wheel without Ctrl scrolls as before and starts the steps afresh.
//   new WheelZoom(view->viewport(), menus.increase, menus.decrease, form);
class WheelZoom : public QObject {
    Q_OBJECT
public:
    WheelZoom(QWidget* watched, QAction* increase, QAction* decrease, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QAction* m_increase;
    QAction* m_decrease;
    WheelSteps m_steps;
};
