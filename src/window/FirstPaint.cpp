/*
 * Defers a task until the watched widget paints after arm(). Clearing the flag makes each arm()
 * run the task once, and the zero timer lets the paint finish first.
 */
#include "window/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(QWidget* watched, std::function<void()> task, QObject* parent)
    : QObject(parent), m_task(std::move(task))
{
    watched->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Paint && m_armed) {
        m_armed = false;
        QTimer::singleShot(0, this, [this] { m_task(); });
    }
    return QObject::eventFilter(watched, e);
}
