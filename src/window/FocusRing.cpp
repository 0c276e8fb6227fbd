/*
 * Draws a highlight frame as a sibling laid over its target: it shares the target's parent, copies
 * the target's geometry on each move or resize and raises itself above it.
 */
#include "window/FocusRing.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int kWidth = 2;
}

FocusRing::FocusRing(QWidget* target) : QWidget(target->parentWidget()), m_target(target)
{
    setObjectName("FocusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target->installEventFilter(this);
    follow();
}

void FocusRing::follow()
{
    setGeometry(m_target->geometry());
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_target && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        follow();
    return QWidget::eventFilter(watched, e);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // Insetting by half the pen width keeps the 2-pixel stroke inside the widget: it spans 0 to 2
    // instead of being half clipped.
    p.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}
