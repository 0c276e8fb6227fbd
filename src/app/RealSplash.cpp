#include "app/RealSplash.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

RealSplash::RealSplash(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName("RealSplash");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(true);
    setStyleSheet("QDialog#RealSplash { background: #f4efe2; border: 2px solid #7a1010; }");
    auto* name = new QLabel(QStringLiteral("Orvanta"), this);
    name->setStyleSheet("font-size: 28pt; font-weight: bold; color: #7a1010;");
    auto* book = new QLabel(title, this);
    book->setStyleSheet("font-size: 14pt; color: #333;");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(name, 0, Qt::AlignCenter);
    layout->addWidget(book, 0, Qt::AlignCenter);
    setFixedSize(420, 200);

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        if (m_handOver)
            m_handOver();
    });
}

void RealSplash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_timer->start();
}
