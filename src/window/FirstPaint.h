#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a task once, on the event loop's turn after the watched widget's next
// paint once armed: work that start-up need not wait on (the hidden windows
// are made once the first article is on screen).
//   auto* later = new FirstPaint(view->viewport(), [this] { loadHiddenWindows(); }, form);
//   later->arm();
class FirstPaint : public QObject {
    Q_OBJECT
public:
    FirstPaint(QWidget* watched, std::function<void()> task, QObject* parent = nullptr);
    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> m_task;
    bool m_armed = false;
};
