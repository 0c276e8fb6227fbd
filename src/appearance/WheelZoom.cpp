/*
 * Filters wheel events on one widget: with Ctrl alone held, wheel turns become whole steps, each
 * triggering the increase or decrease action once, and the event is consumed.
 */
#include "appearance/WheelZoom.h"

#include <QAction>
#include <QWheelEvent>
#include <QWidget>

WheelZoom::WheelZoom(QWidget* watched, QAction* increase, QAction* decrease, QObject* parent)
    : QObject(parent), m_increase(increase), m_decrease(decrease)
{
    watched->installEventFilter(this);
}

bool WheelZoom::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWheelEvent*>(e);
    // Any other modifiers, Ctrl+Shift included, scroll normally.
    if (w->modifiers() != Qt::ControlModifier) {
        m_steps.reset();
        return false;
    }
    for (int n = m_steps.add(w->angleDelta().y()); n != 0; n += n > 0 ? -1 : 1)
        (n > 0 ? m_increase : m_decrease)->trigger();
    return true;
}
