#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

// The help line under the mouse. A move over the toolbar shows the saved
// tooltip of the button under the mouse (empty over a separator, the ready
// message on an edge or beside the buttons); a move over a watched widget
// (the tree, the status bar, the window background) brings back the ready
// message. A real move lands on the child under the mouse (a button, the
// status bar's panel), so every child is watched and the position is taken
// in the toolbar's own coordinates.
//   auto* hints = new StatusHints(toolBar, buttons, savedToolTips, setHelpLine, form);
//   hints->watchReady(statusBar);
class StatusHints : public QObject {
    Q_OBJECT
public:
    StatusHints(QToolBar* toolBar, const QList<QAction*>& buttons, const QStringList& toolTips,
                std::function<void(const QString&)> setHelpLine, QObject* parent = nullptr);

    // Moves over w (and its children) show the ready message.
    void watchReady(QWidget* w, bool withChildren = true);
    // The toolbar and its buttons as they are now.
    void watchToolBar();

    // The line for toolbar X (toolbar coordinates); slot i of the tooltips
    // belongs to button i.
    QString toolBarHint(double x) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watch(QWidget* w, QList<QWidget*>* into);

    QToolBar* m_toolBar;
    QList<QAction*> m_buttons;
    const QStringList& m_toolTips;
    std::function<void(const QString&)> m_setHelpLine;
    QList<QWidget*> m_toolBarWidgets;
    QList<QWidget*> m_readyWidgets;
};
