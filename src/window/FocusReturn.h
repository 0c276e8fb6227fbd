#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The focus comes back to the control that had it when a modal window (a
// dialog, a message, a player) opened over the window, once it closes;
// when that control is gone or hidden, the article has it. A window that is
// not modal (the notepad) leaves the focus where the window keeps it, or,
// when that control is gone, gives it back the same way.
//   new FocusReturn(form, txt, form);
class FocusReturn : public QObject {
    Q_OBJECT
public:
    FocusReturn(QWidget* window, QWidget* fallback, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void keep();
    void restore(bool always);

    QWidget* m_window;
    QWidget* m_fallback;
    QPointer<QWidget> m_kept;
};
