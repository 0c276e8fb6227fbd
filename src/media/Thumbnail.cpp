#include "media/Thumbnail.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

Thumbnail::Thumbnail(int index, QWidget* parent) : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("IP(%1)").arg(index));
    setScaledContents(true);
    setBordered(true);
    setCursor(zoomCursor());
    setMouseTracking(true);
}

void Thumbnail::setBordered(bool on)
{
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setLineWidth(1);
}

QCursor Thumbnail::zoomCursor()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn twice, white under black, so it shows on dark and light pictures.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
    }
    p.end();
    return QCursor(pm, 16, 16);
}

void Thumbnail::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightPressed(m_index, event->globalPosition().toPoint());
    event->accept();
}

void Thumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    event->accept();
}

void Thumbnail::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(m_index);
    event->accept();
}
