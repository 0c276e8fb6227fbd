#pragma once

#include <QDialog>
#include <functional>

class QEventLoop;
class QTimer;

// The splash picture shown modally while the main window loads: its timer
// `Timer1` fires 10 ms after the splash appears, runs the hand-over once and
// stops itself; the splash is then hidden, which ends the modal wait.
//   splash.setHandOver([&] { form = loadMainWindow(); });
//   splash.showUntilHandedOver();
class RealSplash : public QDialog {
    Q_OBJECT
public:
    explicit RealSplash(const QString& title, QWidget* parent = nullptr);
    void setHandOver(std::function<void()> handOver) { m_handOver = std::move(handOver); }

    // Shows the splash and returns once the hand-over has run and the splash
    // is hidden. The timer may fire while the window system is still showing
    // the splash, before any wait has begun; the wait is then skipped.
    void showUntilHandedOver();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QTimer* m_timer = nullptr;
    std::function<void()> m_handOver;
    bool m_handedOver = false;
    QEventLoop* m_wait = nullptr;
};
