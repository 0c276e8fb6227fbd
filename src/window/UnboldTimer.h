#pragma once

#include <QObject>
#include <QTimer>

class RichTextView;

// Keeps the view's base font plain: whenever the font turns bold, the timer
// `Timer1` makes it plain again 10 ms later. It runs only while the font is
// bold, so an idle reader is not woken.
//   UnboldTimer u(view, parent);
//   view->setBaseFontWeight(900); // u.timer()->isActive(); 10 ms on, plain again
class UnboldTimer : public QObject {
    Q_OBJECT
public:
    UnboldTimer(RichTextView* view, QObject* parent);

    const QTimer* timer() const { return &m_timer; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    RichTextView* m_view;
    QTimer m_timer;
};
