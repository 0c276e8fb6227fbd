/*
 * Turns the mouse's back and forward buttons into Back and Forward over the main window. An
 * application-wide filter catches presses on child widgets before those widgets see them.
 */
#include "window/HistoryMouseButtons.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

HistoryMouseButtons::HistoryMouseButtons(QWidget* window, QAction* back, QAction* forward,
                                         QObject* parent)
    : QObject(parent), m_window(window), m_back(back), m_forward(forward)
{
    qApp->installEventFilter(this);
}

HistoryMouseButtons::~HistoryMouseButtons()
{
    qApp->removeEventFilter(this);
}

bool HistoryMouseButtons::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, e);
    const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
    auto* w = qobject_cast<QWidget*>(watched);
    // Other buttons, non-widget targets and other windows pass on untouched.
    if ((button != Qt::BackButton && button != Qt::ForwardButton) || !w || w->window() != m_window)
        return QObject::eventFilter(watched, e);
    // Each press steps (the second of a quick pair comes as a double click);
    // the release is the same button's and goes nowhere else.
    if (type != QEvent::MouseButtonRelease) {
        QAction* step = button == Qt::BackButton ? m_back : m_forward;
        if (step->isEnabled())
            step->trigger();
    }
    // Every press, double click and release of these buttons over the window is swallowed, even
    // when the item is disabled.
    return true;
}
