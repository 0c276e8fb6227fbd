#pragma once

#include <QWidget>

// A frame in the highlight colour laid over the edge of a control that has
// no focus mark of its own (the article view), following it as it moves;
// clicks pass through it.
//   auto* ring = new FocusRing(txt);
//   ring->setVisible(txt->hasFocus());
class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void follow();

    QWidget* m_target;
};
