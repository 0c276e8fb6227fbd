#pragma once

#include <QDialog>
#include <functional>

class QTimer;

// The splash picture shown modally while the main window loads: its timer
// `Timer1` fires 10 ms after the splash appears, runs the hand-over once and
// stops itself; the hand-over hides the splash, which ends the modal wait.
class RealSplash : public QDialog {
    Q_OBJECT
public:
    explicit RealSplash(const QString& title, QWidget* parent = nullptr);
    void setHandOver(std::function<void()> handOver) { m_handOver = std::move(handOver); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTimer* m_timer = nullptr;
    std::function<void()> m_handOver;
};
