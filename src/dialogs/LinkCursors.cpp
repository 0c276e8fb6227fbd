#include "dialogs/LinkCursors.h"

#include <QHash>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void drawPage(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 18, 25);
    for (int y = 8; y <= 23; y += 4)
        p.drawLine(10, y, y == 23 ? 17 : 22, y);
}

void drawCamera(QPainter& p)
{
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(3, 12, 18, 12);
    p.drawEllipse(4, 3, 8, 8);
    p.drawEllipse(13, 3, 8, 8);
    QPolygon lens;
    lens << QPoint(21, 16) << QPoint(29, 12) << QPoint(29, 24) << QPoint(21, 20);
    p.drawPolygon(lens);
}

void drawWindow(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(3, 6, 26, 20);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(3, 6, 26, 5);
}

void drawNotes(QPainter& p)
{
    p.setBrush(Qt::black);
    p.drawEllipse(5, 21, 7, 5);
    p.drawEllipse(19, 18, 7, 5);
    p.drawLine(11, 23, 11, 6);
    p.drawLine(25, 20, 25, 3);
    QPolygon beam;
    beam << QPoint(11, 6) << QPoint(25, 3) << QPoint(25, 7) << QPoint(11, 10);
    p.drawPolygon(beam);
}

void drawCircledPlus(QPainter& p)
{
    // Drawn twice, white under black, so it shows on dark and light pictures.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
    }
}

} // namespace

namespace LinkCursors {

QPixmap picture(Id id)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    switch (id) {
    case ArticleLink:
        drawPage(p);
        break;
    case VideoLink:
        drawCamera(p);
        break;
    case ProgramLink:
        drawWindow(p);
        break;
    case AudioLink:
        drawNotes(p);
        break;
    case Thumbnail:
    case PictureLink:
        drawCircledPlus(p);
        break;
    }
    return pm;
}

QCursor cursor(Id id)
{
    // Drawn once per id: every thumbnail and link hover asks again. Kept
    // for the program's life (a pixmap must not outlive the application
    // object, so the cache is never destroyed).
    static auto* drawn = new QHash<int, QCursor>;
    const auto it = drawn->constFind(id);
    if (it != drawn->constEnd())
        return *it;
    return *drawn->insert(id, QCursor(picture(id), 16, 16));
}

} // namespace LinkCursors
