#include "media/Thumbnail.h"

#include "viewer/LinkCursors.h"

#include <QMouseEvent>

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
    return LinkCursors::cursor(LinkCursors::Thumbnail);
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
