/*
 * Supplies the toolbar pictures as vector drawings. icon() wraps a PaintedIcon engine that, when
 * painting, scales the painter so a 24-unit grid fills a square of the target rect, then calls the
 * drawing for its picture. Drawings use only the five colours from coloursFor, so the disabled
 * mode greys a picture by swapping the palette. kDrawings is indexed by Picture, so its order must
 * follow the enum.
 */
#include "appearance/PaintedIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace PaintedIcons {

namespace {

// Every picture is drawn on a grid of 24 x 24 units.
constexpr double kGrid = 24.0;

// ink draws outlines and text lines, paper fills sheets, accent marks each picture's subject,
// light shades panes and folds, and warm is a second highlight.
struct Colours {
    QColor ink, paper, accent, light, warm;
};

Colours coloursFor(QIcon::Mode mode)
{
    // Disabled gets an all-grey palette; every other mode shares the coloured one.
    if (mode == QIcon::Disabled)
        return {QColor(0xa0, 0xa0, 0xa0), QColor(0xf2, 0xf2, 0xf2), QColor(0xb4, 0xb4, 0xb4),
                QColor(0xe0, 0xe0, 0xe0), QColor(0xc8, 0xc8, 0xc8)};
    return {QColor(0x2e, 0x3b, 0x4a), Qt::white, QColor(0x2f, 0x6f, 0xb5), QColor(0xcf, 0xe0, 0xf4),
            QColor(0xc0, 0x39, 0x2b)};
}

QPen line(const QColor& c, double width = 1.5)
{
    // Round caps and joins, so stroke ends and corners are rounded at any scale.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void textLines(QPainter& p, const Colours& c, double x1, double x2,
               std::initializer_list<double> ys)
{
    // The 1.2-unit ink pen stays set after the call, and later strokes by the caller use it.
    p.setPen(line(c.ink, 1.2));
    for (double y : ys)
        p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

// The window with a pane shaded between x1 and x2, as the pane buttons show it.
void window(QPainter& p, const Colours& c, double x1, double x2)
{
    // The frame spans 2.5..21.5 across and 4.5..19.5 down. The pane, 5.25..18.75 high, stays
    // inside the 0.75-unit half of the border pen. The title line at 7.5 is drawn last, so it
    // crosses the pane.
    const QRectF frame(2.5, 4.5, 19, 15);
    p.setPen(line(c.ink));
    p.setBrush(c.paper);
    p.drawRoundedRect(frame, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c.light);
    p.drawRect(QRectF(x1, 5.25, x2 - x1, 13.5));
    p.setPen(line(c.ink, 1.2));
    p.drawLine(QPointF(2.5, 7.5), QPointF(21.5, 7.5));
}

void drawContents(QPainter& p, const Colours& c)
{
    window(p, c, 3.25, 9.5);
    // No pen is set here: the divider uses the 1.2-unit ink pen that window() left behind.
    p.drawLine(QPointF(9.5, 7.5), QPointF(9.5, 19.5));
    p.setPen(line(c.accent, 1.4));
    p.drawLine(QPointF(4.5, 10.5), QPointF(8, 10.5));
    p.drawLine(QPointF(5.8, 13.5), QPointF(8, 13.5));
    p.drawLine(QPointF(5.8, 16.5), QPointF(8, 16.5));
    textLines(p, c, 11.5, 19.5, {10.5, 13.5, 16.5});
}

void drawPictures(QPainter& p, const Colours& c)
{
    window(p, c, 14.5, 20.75);
    p.drawLine(QPointF(14.5, 7.5), QPointF(14.5, 19.5));
    textLines(p, c, 4.5, 12.5, {10.5, 13.5, 16.5});
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    QPainterPath hill;
    hill.moveTo(15.2, 18.6);
    hill.lineTo(17.3, 13.5);
    hill.lineTo(18.6, 15.8);
    hill.lineTo(19.4, 14.8);
    hill.lineTo(20.8, 18.6);
    hill.closeSubpath();
    p.drawPath(hill);
    p.setBrush(c.warm);
    // The warm disc sits above the accent hill inside the right pane.
    p.drawEllipse(QPointF(18.8, 10.6), 1.3, 1.3);
}

void drawStandardView(QPainter& p, const Colours& c)
{
    window(p, c, 3.25, 8.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c.light);
    // window() shades one pane only, so the right pane is shaded here between x 16 and 20.75.
    p.drawRect(QRectF(16, 7.5, 4.75, 11.25));
    p.setPen(line(c.ink, 1.2));
    p.drawLine(QPointF(8.5, 7.5), QPointF(8.5, 19.5));
    p.drawLine(QPointF(16, 7.5), QPointF(16, 19.5));
    textLines(p, c, 10.5, 14, {10.5, 13.5, 16.5});
}

// Cuts the sheet's top-right corner by fold units and, when fold is positive, draws the flap as a
// light triangle; a fold of 0 gives a plain rectangle.
void page(QPainter& p, const Colours& c, const QRectF& r, double fold)
{
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(line(c.ink));
    p.setBrush(c.paper);
    p.drawPath(sheet);
    if (fold > 0) {
        p.setBrush(c.light);
        p.drawPolygon(QPolygonF({QPointF(r.right() - fold, r.top()),
                                 QPointF(r.right() - fold, r.top() + fold),
                                 QPointF(r.right(), r.top() + fold)}));
    }
}

void drawIndex(QPainter& p, const Colours& c)
{
    page(p, c, QRectF(4.5, 2.5, 15, 19), 0);
    // Four entries, each an accent bullet and a line; pen and brush are set again on every pass
    // because the bullet and the line need different ones.
    for (double y : {7.0, 11.0, 15.0, 18.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawEllipse(QPointF(8, y), 1.3, 1.3);
        p.setPen(line(c.ink, 1.2));
        p.drawLine(QPointF(10.5, y), QPointF(16.5, y));
    }
}

void drawFind(QPainter& p, const Colours& c)
{
    p.setPen(line(c.ink, 3.2));
    p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
    p.setPen(line(c.ink, 1.8));
    p.setBrush(c.light);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(line(c.paper, 1.4));
    // Arc angles are in sixteenths of a degree: a 70° arc from 100° gives a highlight on the upper
    // left of the lens.
    p.drawArc(QRectF(6.2, 6.2, 7.6, 7.6), 100 * 16, 70 * 16);
}

void drawBookmark(QPainter& p, const Colours& c)
{
    page(p, c, QRectF(4.5, 2.5, 15, 19), 0);
    p.setPen(line(c.warm.darker(130), 1.2));
    p.setBrush(c.warm);
    p.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(17.5, 1.5), QPointF(17.5, 14),
                             QPointF(14.75, 11.5), QPointF(12, 14)}));
    // The upper lines stop at x 10 so they end before the ribbon at 12; the lower lines, at 16.5
    // and 19, lie below its lowest point at 14.
    textLines(p, c, 7, 10, {7.5, 10.5});
    textLines(p, c, 7, 17, {16.5, 19});
}

void drawNotepad(QPainter& p, const Colours& c)
{
    page(p, c, QRectF(4.5, 2.5, 15, 19), 4.5);
    textLines(p, c, 7.5, 12.5, {7.5});
    textLines(p, c, 7.5, 16.5, {11, 14.5, 18});
    p.setPen(line(c.accent, 2.4));
    p.drawLine(QPointF(13.5, 17.5), QPointF(21, 10));
}

void drawCopy(QPainter& p, const Colours& c)
{
    p.setPen(line(c.ink));
    p.setBrush(c.light);
    p.drawRoundedRect(QRectF(4.5, 4, 15, 18), 1.5, 1.5);
    p.setBrush(c.paper);
    p.drawRect(QRectF(7, 7.5, 10, 12));
    // The ink clip is drawn last, so it overlaps the board's top edge at 4.
    p.setBrush(c.ink);
    p.drawRoundedRect(QRectF(9, 2.5, 6, 3.5), 1, 1);
    textLines(p, c, 9, 15, {10.5, 13.5, 16.5});
}

void drawBack(QPainter& p, const Colours& c)
{
    QPainterPath turn;
    turn.moveTo(8.5, 8.5);
    turn.lineTo(14, 8.5);
    // The curve reaches x 19.625 at its midpoint (0.125·14 + 0.75·21.5 + 0.125·14) and returns to
    // x 10 at the bottom; the head points left from the top end.
    turn.cubicTo(21.5, 8.5, 21.5, 19.5, 14, 19.5);
    turn.lineTo(10, 19.5);
    p.setPen(line(c.accent, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(turn);
    p.setPen(line(c.accent, 1));
    p.setBrush(c.accent);
    p.drawPolygon(QPolygonF({QPointF(3, 8.5), QPointF(9.5, 3.5), QPointF(9.5, 13.5)}));
}

void drawForward(QPainter& p, const Colours& c)
{
    // Mirrors about x = 12: after translating by 24 and scaling x by -1, a point at x lands at 24
    // - x, so the back picture points right.
    p.translate(kGrid, 0);
    p.scale(-1, 1);
    drawBack(p, c);
}

// An arrow pointing left; mirrored for the next article.
void drawArrow(QPainter& p, const Colours& c, bool right)
{
    // The same mirror as drawForward; paint() saves and restores the painter, so the flip ends
    // with this picture.
    if (right) {
        p.translate(kGrid, 0);
        p.scale(-1, 1);
    }
    p.setPen(line(c.accent.darker(140), 1.2));
    p.setBrush(c.accent);
    p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(11, 4), QPointF(11, 8.5), QPointF(21, 8.5),
                             QPointF(21, 15.5), QPointF(11, 15.5), QPointF(11, 20)}));
}

void drawHelp(QPainter& p, const Colours& c)
{
    p.setPen(line(c.accent.darker(140), 1.2));
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    QPainterPath mark;
    mark.moveTo(8.9, 9.4);
    mark.cubicTo(8.9, 5.4, 15.1, 5.4, 15.1, 9.4);
    // The hook ends at 12, 14.6, leaving a gap above the dot centred at 17.8 with a radius of 1.4.
    mark.cubicTo(15.1, 12, 12, 11.8, 12, 14.6);
    p.setPen(line(c.paper, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(c.paper);
    p.drawEllipse(QPointF(12, 17.8), 1.4, 1.4);
}

void drawClearText(QPainter& p, const Colours& c)
{
    p.setPen(Qt::NoPen);
    // The ink brightened by a factor of 2.2 makes a lighter disc, so the paper cross shows against
    // it.
    p.setBrush(c.ink.lighter(220));
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(line(c.paper, 2.4));
    p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
}

void drawMoreButtons(QPainter& p, const Colours& c)
{
    p.setPen(line(c.ink, 2));
    p.setBrush(Qt::NoBrush);
    // Two chevrons 6.5 units apart, each 5.5 wide, both pointing right.
    for (double x : {6.0, 12.5}) {
        p.drawPolyline(QPolygonF({QPointF(x, 6.5), QPointF(x + 5.5, 12), QPointF(x, 17.5)}));
    }
}

void drawPrevious(QPainter& p, const Colours& c)
{
    drawArrow(p, c, false);
}

void drawNext(QPainter& p, const Colours& c)
{
    drawArrow(p, c, true);
}

// In the order of the pictures.
using Drawing = void (*)(QPainter&, const Colours&);
// paint() indexes this by Picture; the static_assert catches a wrong count but not a swapped
// order.
constexpr Drawing kDrawings[] = {
    drawContents, drawPictures, drawStandardView, drawIndex,       drawFind,
    drawBookmark, drawNotepad,  drawCopy,         drawBack,        drawForward,
    drawPrevious, drawNext,     drawHelp,         drawClearText,   drawMoreButtons,
};
static_assert(std::size(kDrawings) == MoreButtons + 1);

class PaintedIcon : public QIconEngine {
public:
    explicit PaintedIcon(Picture picture) : m_picture(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The smaller side sets the scale: at 16 pixels, one grid unit is two thirds of a pixel.
        const double side = std::min(rect.width(), rect.height());
        // save and restore keep the translation, the scale and any mirroring by a drawing from
        // reaching the caller's painter.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.center().x() + 0.5 - side / 2, rect.center().y() + 0.5 - side / 2);
        painter->scale(side / kGrid, side / kGrid);
        kDrawings[m_picture](*painter, coloursFor(mode));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // The pixmap starts transparent, so only the drawn shapes are opaque.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // The picture is the engine's only state, so a clone needs nothing else.
    QIconEngine* clone() const override { return new PaintedIcon(m_picture); }
    QString key() const override { return QStringLiteral("OrvantaPaintedIcon"); }

private:
    Picture m_picture;
};

} // namespace

QIcon icon(Picture picture)
{
    // QIcon takes ownership of the engine.
    return QIcon(new PaintedIcon(picture));
}

} // namespace PaintedIcons
