/*
 * Gives each pictures-pane thumbnail its behaviour: a label that stretches its picture and carries
 * the zoom pointer and an optional thin border. Mouse and key events become the clicked,
 * rightPressed and hovered signals with the thumbnail's index, and keyboard focus draws a
 * highlight frame.
 */
#include "media/Thumbnail.h"

#include "dialogs/LinkCursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

Thumbnail::Thumbnail(int index, QWidget* parent) : QLabel(parent), m_index(index)
{
    setObjectName(QStringLiteral("IP(%1)").arg(index));
    setScaledContents(true);
    setBordered(true);
    setCursor(zoomCursor());
    // Tracking makes mouseMoveEvent fire with no button held, so hovered is emitted on every move
    // over the thumbnail.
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

void Thumbnail::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (event->modifiers() == Qt::NoModifier &&
        (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
        event->accept();
        emit clicked(m_index);
        return;
    }
    QLabel::keyPressEvent(event);
}

void Thumbnail::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A broad frame in the highlight colour over the picture's edge.
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), 3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // The 3-pixel pen is centred on the path, so an inset of 1.5 keeps the whole stroke inside the
    // widget.
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void Thumbnail::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // The repaint lets paintEvent draw the focus frame, or drop it on focus out.
    update();
}

void Thumbnail::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

void Thumbnail::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightPressed(m_index, event->globalPosition().toPoint());
    // Presses of every button are accepted, so none reach the parent.
    event->accept();
}

void Thumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the left button is released inside the thumbnail, so dragging off it
    // cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    event->accept();
}

void Thumbnail::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(m_index);
    event->accept();
}
