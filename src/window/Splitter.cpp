#include "window/Splitter.h"

#include "formats/Twips.h"

#include <QMouseEvent>
#include <QScreen>

Splitter::Splitter(QWidget* parent) : QFrame(parent)
{
    setCursor(Qt::SplitHCursor);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setMouseTracking(true); // moves without a button snap the bar too
}

double Splitter::offsetTwips(const QMouseEvent* event) const
{
    const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    return Twips::fromPixels(event->position().x(), dpi);
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    raise();         // dragged over a pane, the bar stays in sight
    event->accept(); // keeps the following moves and the release here
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(offsetTwips(event), event->buttons().testFlag(Qt::LeftButton));
    event->accept();
}

void Splitter::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(offsetTwips(event));
    event->accept();
}
