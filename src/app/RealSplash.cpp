/*
 * Builds a frameless, modal splash with the program name and the book title, and runs the caller's
 * hand-over from a 10 ms timer started on each show. The timer's handler stops the timer, runs the
 * hand-over, hides the splash, marks it handed over and quits the local wait loop if one is
 * running.
 */
#include "app/RealSplash.h"

#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kPaper(0xf4, 0xef, 0xe2);
const QColor kInk(0x7a, 0x10, 0x10);

QLabel* label(const QString& text, int pointSize, bool bold, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont font = l->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

} // namespace

RealSplash::RealSplash(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName("RealSplash");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(true);
    // Colours and fonts set directly: a style sheet would cost start-up time.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPaper);
    setPalette(colours);
    setAutoFillBackground(true);
    QLabel* name = label(QStringLiteral("Orvanta"), 28, true, kInk, this);
    QLabel* book = label(title, 14, false, QColor(0x33, 0x33, 0x33), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(name, 0, Qt::AlignCenter);
    layout->addWidget(book, 0, Qt::AlignCenter);
    setFixedSize(420, 200);

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Stopping first keeps the hand-over to one run, even if the hand-over itself spins the
        // event loop.
        m_timer->stop();
        if (m_handOver)
            m_handOver();
        hide();
        m_handedOver = true;
        if (m_wait)
            m_wait->quit();
    });
}

void RealSplash::showUntilHandedOver()
{
    show();
    // The timer may have fired inside show(); a loop started now would never end, since nothing
    // would quit it.
    if (m_handedOver)
        return;
    QEventLoop wait;
    m_wait = &wait;
    wait.exec(QEventLoop::DialogExec);
    m_wait = nullptr;
}

void RealSplash::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(kInk, 2));
    // Inset by one pixel so the 2-pixel frame is not clipped at the widget's edge.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void RealSplash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_timer->start();
}
