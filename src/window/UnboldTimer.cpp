/*
 * Makes the view's bold base font plain again 10 ms after it turns bold. An event filter watches
 * the view's font changes, and the single-shot timer is started only while the font is bold.
 */
#include "window/UnboldTimer.h"

#include "viewer/RichTextView.h"

#include <QEvent>

UnboldTimer::UnboldTimer(RichTextView* view, QObject* parent)
    : QObject(parent), m_view(view), m_timer(this)
{
    m_timer.setObjectName("Timer1");
    m_timer.setSingleShot(true);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_view->baseFontBold())
            m_view->setBaseFontBold(false);
    });
    m_view->installEventFilter(this);
    // A font that is already bold at construction is handled here, since no FontChange arrives for
    // it.
    if (m_view->baseFontBold())
        m_timer.start();
}

bool UnboldTimer::eventFilter(QObject* watched, QEvent* e)
{
    // Counted from the moment the font turned bold, not from the last change.
    if (watched == m_view && e->type() == QEvent::FontChange && !m_timer.isActive() &&
        m_view->baseFontBold())
        m_timer.start();
    return QObject::eventFilter(watched, e);
}
