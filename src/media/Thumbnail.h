#pragma once

#include <QLabel>

// One thumbnail `IP(i)` of the pictures pane: the picture stretched to the
// control, a thin border that link selection moves from one to another, and
// the zoom pointer. It reports clicks, right presses and moves with its index.
// Given the focus (keyboard navigation), it is marked, and Enter or Space
// counts as a click.
class Thumbnail : public QLabel {
    Q_OBJECT
public:
    Thumbnail(int index, QWidget* parent);

    int index() const { return m_index; }
    void setBordered(bool on);
    bool isBordered() const { return frameShape() != QFrame::NoFrame; }

    // Cursor 107: a circled plus, hot spot in the middle.
    static QCursor zoomCursor();

signals:
    void clicked(int index);
    void rightPressed(int index, QPoint globalPos);
    void hovered(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_index;
};
