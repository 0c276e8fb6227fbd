/*
 * Sets the help line from mouse moves. One event filter sees the toolbar, its children and any
 * widgets registered for the ready message, and turns each move into either a button's tooltip or
 * the ready message, which it passes to setHelpLine. Widgets are registered through watch into two
 * lists. The toolbar list is filled in the constructor, so buttons added later need another
 * watchToolBar call.
 */
#include "window/StatusHints.h"

#include "viewer/ArticleDisplay.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <QWidget>

namespace {
QString readyMessage()
{
    return ArticleDisplay::readyMessage();
}
} // namespace

StatusHints::StatusHints(QToolBar* toolBar, const QList<QAction*>& buttons,
                         const QStringList& toolTips,
                         std::function<void(const QString&)> setHelpLine, QObject* parent)
    : QObject(parent), m_toolBar(toolBar), m_buttons(buttons), m_toolTips(toolTips),
      m_setHelpLine(std::move(setHelpLine))
{
    watchToolBar();
}

void StatusHints::watch(QWidget* w, QList<QWidget*>* into)
{
    // A widget already in the list is skipped, so repeated watch calls never install the filter
    // twice.
    if (!w || into->contains(w))
        return;
    into->append(w);
    w->setMouseTracking(true);
    w->installEventFilter(this);
    // A destroyed widget is removed from its list.
    connect(w, &QObject::destroyed, this, [this, w, into] { into->removeAll(w); });
}

void StatusHints::watchToolBar()
{
    if (!m_toolBar)
        return;
    watch(m_toolBar, &m_toolBarWidgets);
    for (QWidget* child : m_toolBar->findChildren<QWidget*>())
        watch(child, &m_toolBarWidgets);
}

void StatusHints::watchReady(QWidget* w, bool withChildren)
{
    if (!w)
        return;
    watch(w, &m_readyWidgets);
    if (withChildren)
        for (QWidget* child : w->findChildren<QWidget*>())
            watch(child, &m_readyWidgets);
}

QString StatusHints::toolBarHint(double x) const
{
    QString line = readyMessage();
    // Counting starts at 1 because tooltip slot 0 belongs to no button. The bounds are strict: a
    // button at left 10 and width 24 matches X 11 to 33, while X 10 keeps the ready message. A
    // later match overrides an earlier one, and a missing slot gives an empty string.
    for (int i = 1; i <= m_buttons.size(); ++i) {
        const QWidget* w = m_toolBar->widgetForAction(m_buttons[i - 1]);
        if (!w || !w->isVisible())
            continue;
        const QRect r = w->geometry();
        if (x > r.left() && r.left() + r.width() > x)
            line = m_toolTips.value(i);
    }
    return line;
}

bool StatusHints::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::MouseMove)
        return QObject::eventFilter(watched, e);
    auto* w = static_cast<QWidget*>(watched);
    if (m_toolBarWidgets.contains(w)) {
        // The move arrives at the child under the mouse, so the global position is mapped into
        // toolbar coordinates, where the buttons' geometry is measured.
        const QPointF global = static_cast<QMouseEvent*>(e)->globalPosition();
        m_setHelpLine(toolBarHint(m_toolBar->mapFromGlobal(global).x()));
    } else if (m_readyWidgets.contains(w)) {
        m_setHelpLine(readyMessage());
    }
    return QObject::eventFilter(watched, e);
}
