#pragma once

#include <QFrame>

// A thin bar between two panes with the horizontal-resize pointer. It only
// reports the mouse; the window layout decides where the bar goes. Offsets
// are measured from the bar's left edge, in twips; moves arrive with and
// without a pressed button. A pressed bar stands above the panes it crosses.
class Splitter : public QFrame {
    Q_OBJECT
public:
    explicit Splitter(QWidget* parent = nullptr);

signals:
    void mouseMoved(double offsetXTwips, bool leftButtonDown);
    void released(double offsetXTwips);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double offsetTwips(const QMouseEvent* event) const;
};
