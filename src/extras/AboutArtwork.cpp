/*
 * Draws the About box's pictures with QPainter instead of loading images, so they scale to any
 * size. Every shape is placed by at() as a fraction of the target rectangle. background() paints
 * four layers in a fixed order: sky, linked points, open book, then title. Each layer covers the
 * ones painted before it, so the title lies over the book and the lines. ribbon() paints a
 * separate bookmark on a transparent pixmap, so whatever lies beneath it shows around the cloth.
 */
#include "extras/AboutArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include <array>

namespace AboutArtwork {

namespace {

// Shared palette: night and plum for the sky's top and bottom, gold for lines, dots, title and
// ribbon trim, and ivory with a darker shade for the paper.
const QColor kNight(20, 33, 61);
const QColor kPlum(52, 30, 62);
const QColor kGold(232, 198, 106);
const QColor kIvory(246, 238, 218);
const QColor kPageShade(214, 200, 170);

// Maps fractions of the rectangle to a point; for a 400x300 rectangle, (0.5, 0.92) gives (200,
// 276).
QPointF at(const QRectF& r, double fx, double fy)
{
    return {r.left() + fx * r.width(), r.top() + fy * r.height()};
}

void paintSky(QPainter& p, const QRectF& r)
{
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kPlum);
    p.fillRect(r, sky);

    // A warm glow centred near the bottom middle, fading from alpha 110 to fully transparent at
    // 55% of the width, so the book seems lit from below.
    QRadialGradient glow(at(r, 0.5, 0.92), r.width() * 0.55);
    glow.setColorAt(0, QColor(255, 214, 140, 110));
    glow.setColorAt(1, QColor(255, 214, 140, 0));
    p.fillRect(r, glow);
}

// Points of light joined like the articles of a book by their links.
void paintLinks(QPainter& p, const QRectF& r)
{
    // Positions as (x, y) fractions, all in the upper half, from 0.05 to 0.45 of the height, so no
    // point falls on the book below.
    static constexpr std::array<std::array<double, 2>, 12> points{{
        {0.42, 0.10},
        {0.55, 0.18},
        {0.68, 0.08},
        {0.80, 0.20},
        {0.92, 0.12},
        {0.62, 0.30},
        {0.75, 0.36},
        {0.88, 0.33},
        {0.50, 0.38},
        {0.95, 0.45},
        {0.36, 0.26},
        {0.83, 0.05},
    }};
    // Each pair indexes into points; {10, 1} joins (0.36, 0.26) to (0.55, 0.18). Every index must
    // stay below 12.
    static constexpr std::array<std::array<int, 2>, 14> edges{{
        {0, 1},
        {1, 2},
        {2, 3},
        {3, 4},
        {1, 5},
        {5, 6},
        {6, 7},
        {3, 7},
        {5, 8},
        {7, 9},
        {10, 1},
        {10, 8},
        {2, 11},
        {11, 4},
    }};
    QColor line = kGold;
    line.setAlpha(70);
    p.setPen(QPen(line, std::max(1.0, r.width() / 600)));
    for (const auto& e : edges)
        p.drawLine(at(r, points[e[0]][0], points[e[0]][1]),
                   at(r, points[e[1]][0], points[e[1]][1]));
    p.setPen(Qt::NoPen);
    const double radius = std::max(1.5, r.width() / 220);
    for (std::size_t i = 0; i < points.size(); ++i) {
        QColor dot = kGold;
        // Dots 0, 3, 6 and 9 are fully opaque and the rest are dimmer, which gives the points
        // uneven brightness.
        dot.setAlpha(i % 3 == 0 ? 255 : 170);
        p.setBrush(dot);
        p.drawEllipse(at(r, points[i][0], points[i][1]), radius, radius);
    }
}

// One page as a closed outline. side mirrors it, -1 for the left page and +1 for the right. The
// top edge curves from the spine out to 27% of the width, the outer edge drops straight, and a
// curve returns to the spine's foot. For 400x300 the left page's top corner is at (92, 207).
QPainterPath page(const QRectF& r, bool left)
{
    const double side = left ? -1 : 1;
    const QPointF spineTop = at(r, 0.5, 0.70);
    const QPointF spineFoot = at(r, 0.5, 0.97);
    const double w = r.width() * 0.27;
    QPainterPath path(spineTop);
    path.cubicTo(spineTop + QPointF(side * w * 0.35, -r.height() * 0.05),
                 spineTop + QPointF(side * w * 0.75, -r.height() * 0.03),
                 spineTop + QPointF(side * w, -r.height() * 0.01));
    path.lineTo(spineFoot + QPointF(side * w, -r.height() * 0.03));
    path.cubicTo(spineFoot + QPointF(side * w * 0.7, -r.height() * 0.05),
                 spineFoot + QPointF(side * w * 0.3, -r.height() * 0.04), spineFoot);
    path.closeSubpath();
    return path;
}

void paintBook(QPainter& p, const QRectF& r)
{
    for (bool left : {true, false}) {
        const QPainterPath path = page(r, left);
        // The paper is shaded at the spine and turns ivory a quarter of the way toward x 0.23 or
        // 0.77.
        QLinearGradient paper(at(r, 0.5, 0), at(r, left ? 0.23 : 0.77, 0));
        paper.setColorAt(0, kPageShade);
        paper.setColorAt(0.25, kIvory);
        paper.setColorAt(1, kIvory);
        p.setPen(QPen(QColor(120, 96, 60), 1));
        p.setBrush(paper);
        p.drawPath(path);

        // Lines of text, following the page's curve roughly.
        p.setPen(QPen(QColor(150, 135, 110), std::max(1.0, r.height() / 300)));
        const double side = left ? -1 : 1;
        for (int i = 0; i < 5; ++i) {
            // Five lines from y 0.74 to 0.90, each rising 0.012 toward the outer edge to follow
            // the page's upward curve.
            const double y = 0.74 + i * 0.04;
            p.drawLine(at(r, 0.5 + side * 0.04, y), at(r, 0.5 + side * 0.23, y - 0.012));
        }
    }
    // Painted after both pages, so the spine line stays on top of their edges.
    p.setPen(QPen(QColor(90, 60, 40), std::max(1.0, r.width() / 400)));
    p.drawLine(at(r, 0.5, 0.70), at(r, 0.5, 0.97));
}

void paintTitle(QPainter& p, const QRectF& r)
{
    QFont title(QStringLiteral("Times New Roman"));
    title.setStyleHint(QFont::Serif);
    title.setItalic(true);
    title.setBold(true);
    // 13% of the height, but never under 8 pixels, so tiny sizes still draw legible glyphs.
    title.setPixelSize(std::max(8, int(r.height() * 0.13)));
    p.setFont(title);
    const QRectF band(at(r, 0, 0.44), QSizeF(r.width(), r.height() * 0.17));
    // A translucent black copy 2 pixels down and right, under the gold text, acts as its shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(band.translated(2, 2), Qt::AlignCenter, QStringLiteral("Orvanta Master"));
    p.setPen(kGold);
    p.drawText(band, Qt::AlignCenter, QStringLiteral("Orvanta Master"));

    QFont version = title;
    version.setBold(false);
    version.setPixelSize(std::max(6, int(r.height() * 0.055)));
    p.setFont(version);
    p.setPen(kIvory);
    const QRectF under(at(r, 0, 0.60), QSizeF(r.width(), r.height() * 0.07));
    p.drawText(under, Qt::AlignCenter, QStringLiteral("2.0"));
}

} // namespace

QPixmap background(QSize size)
{
    // Growing a zero size to 1x1 keeps the pixmap from being null, so QPainter has something to
    // paint on.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(pixmap.size()));
    paintSky(p, r);
    paintLinks(p, r);
    paintBook(p, r);
    paintTitle(p, r);
    return pixmap;
}

QPixmap ribbon(QSize size)
{
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(pixmap.size()));
    const double inset = r.width() * 0.12;
    const QRectF band = r.adjusted(inset, 0, -inset, 0);

    QPainterPath path(band.topLeft());
    path.lineTo(band.topRight());
    path.lineTo(band.bottomRight());
    // The notch point sits 55% of the band's width above the bottom. In a 40x100 pixmap the band
    // is 30.4 wide, so the notch is at y 83.28.
    path.lineTo(band.center().x(), band.bottom() - band.width() * 0.55);
    path.lineTo(band.bottomLeft());
    path.closeSubpath();

    QLinearGradient cloth(band.topLeft(), band.topRight());
    cloth.setColorAt(0, QColor(120, 22, 38));
    cloth.setColorAt(0.5, QColor(184, 50, 63));
    cloth.setColorAt(1, QColor(120, 22, 38));
    p.setPen(QPen(kGold, std::max(1.0, r.width() / 20)));
    p.setBrush(cloth);
    p.drawPath(path);

    // A small gold lozenge near the top.
    const QPointF c(band.center().x(), r.height() * 0.18);
    // Half-diagonal of the diamond, 28% of the band's width, around a centre 18% down from the
    // top.
    const double d = band.width() * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPolygon(
        QPolygonF({c + QPointF(0, -d), c + QPointF(d, 0), c + QPointF(0, d), c + QPointF(-d, 0)}));
    return pixmap;
}

} // namespace AboutArtwork
