#include "window/FocusReturn.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

bool canHold(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

FocusReturn::FocusReturn(QWidget* window, QWidget* fallback, QObject* parent)
    : QObject(parent), m_window(window), m_fallback(fallback)
{
    m_window->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_window) {
        switch (e->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowDeactivate:
            keep();
            break;
        // Once the window has settled: a dialog's own command (a bookmark
        // shown) may have moved the focus before it closed.
        case QEvent::WindowUnblocked:
            QTimer::singleShot(0, this, [this] { restore(true); });
            break;
        case QEvent::WindowActivate:
            QTimer::singleShot(0, this, [this] { restore(false); });
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, e);
}

void FocusReturn::keep()
{
    // A second window over the first keeps what the first found.
    QWidget* f = m_window->focusWidget();
    if (f && f != m_window && canHold(f))
        m_kept = f;
}

void FocusReturn::restore(bool always)
{
    QWidget* now = m_window->focusWidget();
    if (!always && now && now != m_window && canHold(now))
        return;
    if (canHold(m_kept))
        m_kept->setFocus(Qt::OtherFocusReason);
    else if (canHold(m_fallback))
        m_fallback->setFocus(Qt::OtherFocusReason);
}
