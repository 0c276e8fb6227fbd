/*
 * Draws the sample book's illustrations with QPainter. Each fish is described by a FishLook and
 * painted by drawFish: fins first, then the body outline over their roots, then scales and
 * markings clipped to the body, then the eye and mouth. Nearly every coordinate comes from along,
 * as a fraction of the fish's box, so one look scales to any box. fishPicture places a fish over a
 * water scene with a caption, and the public functions set one look each. The anatomy diagram,
 * river profile, float rig and the bite animation frames are drawn directly, labelled with label.
 */
#include "bookgen/SamplePictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// How one kind of fish looks; the painter draws it facing left.
struct FishLook {
    QColor back = QColor(70, 90, 80);
    QColor belly = QColor(225, 225, 210);
    QColor fins = QColor(150, 150, 140);
    QColor eye = QColor(230, 200, 60);
    // The outlines below scale their vertical reach by depth*2.4. The default 0.30 gives 0.72.
    double depth = 0.30;    // body height / body length
    double dorsalAt = 0.38; // start of the dorsal fin along the body
    double dorsalLength = 0.18;
    double dorsalHeight = 0.35;
    // 0 gives a blunt head. Larger values move the head's control points, eye, gill and mouth
    // toward the tail, stretching the head.
    double snout = 0.0; // how much the head is drawn out
    int stripes = 0;
    bool spots = false;
    bool spinyDorsal = false;
    bool whiskers = false;
    bool fangs = false;
    bool scales = true;
    // Half-height of the tail lobes, in the same depth-scaled units as the body outline.
    double tailFork = 0.45;
};

QPointF along(const QRectF& r, double fx, double fy)
{
    // fx runs from the box's left edge, the snout, to the right, the tail. fy is measured from the
    // vertical centre in box heights. For a box at (25,40) sized 370x120, along(0.5, -0.1) gives
    // (210, 88).
    return {r.left() + fx * r.width(), r.center().y() + fy * r.height()};
}

QPainterPath bodyPath(const QRectF& r, const FishLook& f)
{
    // For a pike, depth 0.17 gives d = 0.408, so its tail lobes reach ±0.35*0.408, about 0.14 box
    // heights.
    const double d = f.depth * 2.4; // the outline's reach in units of half the box
    // The upper curve runs from the snout to the tail root at 0.80 of the length. A vertical edge
    // at the root, then the lower curve, closes the body; the tail fin fills 0.79..1.0.
    QPainterPath p(along(r, 0.0, 0.02));
    p.cubicTo(along(r, 0.04 + f.snout * 0.2, -0.22 * d), along(r, 0.35, -0.34 * d),
              along(r, 0.80, -0.07 * d));
    p.lineTo(along(r, 0.80, 0.07 * d));
    p.cubicTo(along(r, 0.50, 0.36 * d), along(r, 0.06 + f.snout * 0.2, 0.22 * d),
              along(r, 0.0, 0.02));
    p.closeSubpath();
    return p;
}

// Joins the points with straight lines into a closed polygon. It dereferences the first point
// unchecked, so each call passes at least one.
QPainterPath finPath(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    auto it = points.begin();
    p.moveTo(*it);
    for (++it; it != points.end(); ++it)
        p.lineTo(*it);
    p.closeSubpath();
    return p;
}

// Called before the body is drawn, so the body covers each fin's root edge.
void drawFins(QPainter& p, const QRectF& r, const FishLook& f)
{
    const double d = f.depth * 2.4;
    p.setPen(QPen(f.fins.darker(140), 1));
    p.setBrush(f.fins);
    // Tail.
    p.drawPath(
        finPath({along(r, 0.79, -0.06 * d), along(r, 1.0, -f.tailFork * d), along(r, 0.93, 0.0),
                 along(r, 1.0, f.tailFork * d), along(r, 0.79, 0.06 * d)}));
    // Dorsal.
    const double a = f.dorsalAt, b = f.dorsalAt + f.dorsalLength;
    // Heights of the back at the fin's start and end, rising toward the middle of the body, so the
    // fin sits on the outline.
    const double topA = -0.30 * d + (a - 0.35) * 0.35 * d, topB = -0.30 * d + (b - 0.35) * 0.38 * d;
    // Ten spine tips (i = 0..9) fall linearly from the full dorsal height to half of it, with a
    // notch 0.05*d above the back after each. A soft second dorsal fin follows just behind.
    if (f.spinyDorsal) {
        QPainterPath spiny(along(r, a, topA + 0.02));
        const int spines = 9;
        for (int i = 0; i <= spines; ++i) {
            const double x = a + (b - a) * i / spines;
            const double base = topA + (topB - topA) * i / spines;
            spiny.lineTo(along(r, x, base - f.dorsalHeight * d * (1.0 - 0.5 * i / spines)));
            spiny.lineTo(along(r, x + (b - a) / spines * 0.6, base - 0.05 * d));
        }
        spiny.lineTo(along(r, b, topB + 0.02));
        spiny.closeSubpath();
        p.drawPath(spiny);
        p.drawPath(finPath({along(r, b + 0.02, topB + 0.03), along(r, b + 0.06, topB - 0.22 * d),
                            along(r, b + 0.17, topB - 0.12 * d), along(r, b + 0.17, topB + 0.08)}));
    } else {
        // A single soft fin: a tall leading edge tapering to the back at its end.
        p.drawPath(finPath({along(r, a, topA + 0.02), along(r, a + 0.04, topA - f.dorsalHeight * d),
                            along(r, b, topB - 0.05 * d), along(r, b, topB + 0.02)}));
    }
    // Anal, pelvic and pectoral fins.
    p.drawPath(finPath({along(r, 0.58, 0.22 * d), along(r, 0.62, 0.40 * d),
                        along(r, 0.72, 0.30 * d), along(r, 0.72, 0.14 * d)}));
    p.drawPath(
        finPath({along(r, 0.38, 0.27 * d), along(r, 0.44, 0.45 * d), along(r, 0.47, 0.27 * d)}));
    // A partly transparent pectoral fin lets the body colour show through where they overlap.
    QColor pectoral = f.fins;
    pectoral.setAlpha(210);
    p.setBrush(pectoral);
    p.drawPath(
        finPath({along(r, 0.21, 0.06 * d), along(r, 0.33, 0.22 * d), along(r, 0.30, 0.08 * d)}));
}

void drawMarkings(QPainter& p, const QRectF& r, const FishLook& f, const QPainterPath& body)
{
    const double d = f.depth * 2.4;
    // Clipping to the body keeps scales, stripes, spots, lateral line and gill arc inside the
    // outline. save and restore undo the clip for the head drawn next.
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    if (f.scales) {
        p.setPen(QPen(QColor(0, 0, 0, 28), 1));
        p.setBrush(Qt::NoBrush);
        const double s = r.height() * 0.07;
        // Rows of half-circle arcs 0.8 scale apart, each row shifted half a scale from the one
        // before, between 22% and 80% of the length.
        for (double y = r.top(); y < r.bottom(); y += s * 0.8)
            for (double x = r.left() + r.width() * 0.22; x < r.left() + r.width() * 0.8; x += s)
                p.drawArc(QRectF(x + (int(y / s) % 2) * s / 2, y, s, s), 90 * 16, 180 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 20, 110));
    for (int i = 0; i < f.stripes; ++i) {
        // Stripes are spread evenly from 0.25 to 0.75 of the length. With one stripe, the max
        // avoids dividing by zero and puts it at 0.25.
        const double x = 0.25 + 0.5 * i / std::max(1, f.stripes - 1);
        p.drawPath(finPath({along(r, x - 0.02, -0.35 * d), along(r, x + 0.03, -0.35 * d),
                            along(r, x + 0.015, 0.12 * d), along(r, x - 0.01, 0.12 * d)}));
    }
    if (f.spots) {
        p.setBrush(QColor(230, 225, 150, 170));
        for (int i = 0; i < 28; ++i) {
            // Fractional parts of multiples of 0.618 and 0.382 scatter the 28 spots without
            // randomness, so the picture is the same on every run.
            const double x = 0.22 + 0.56 * std::fmod(i * 0.618, 1.0);
            const double y = -0.20 * d + 0.30 * d * std::fmod(i * 0.382 + 0.1, 1.0);
            const QPointF c = along(r, x, y);
            p.drawEllipse(c, r.width() * 0.012, r.height() * 0.025);
        }
    }
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.2));
    // The lateral line runs from behind the head to the tail root, slightly descending.
    p.drawLine(along(r, 0.20, -0.05 * d), along(r, 0.80, 0.0));
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.6));
    p.setBrush(Qt::NoBrush);
    // The gill cover arc sits further back as snout grows, matching the stretched head.
    const QPointF gill = along(r, 0.19 + f.snout * 0.08, 0.0);
    p.drawArc(QRectF(gill.x() - r.width() * 0.05, gill.y() - r.height() * 0.28 * d,
                     r.width() * 0.07, r.height() * 0.5 * d),
              -70 * 16, 140 * 16);
    p.restore();
}

void drawHead(QPainter& p, const QRectF& r, const FishLook& f)
{
    const double d = f.depth * 2.4;
    // Eye with iris, black pupil at 0.55 of its radius, and a white highlight up and to the left.
    const QPointF eye = along(r, 0.07 + f.snout * 0.12, -0.09 * d);
    const double er = r.height() * 0.045;
    p.setPen(Qt::NoPen);
    p.setBrush(f.eye);
    p.drawEllipse(eye, er, er);
    p.setBrush(Qt::black);
    p.drawEllipse(eye, er * 0.55, er * 0.55);
    p.setBrush(Qt::white);
    p.drawEllipse(eye + QPointF(-er * 0.25, -er * 0.25), er * 0.18, er * 0.18);
    p.setPen(QPen(QColor(40, 30, 30), 1.5));
    // The mouth runs from the snout tip backward and a little down; a longer snout lengthens it.
    p.drawLine(along(r, 0.0, 0.03), along(r, 0.05 + f.snout * 0.06, 0.05 * d));
    if (f.fangs) {
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(along(r, 0.015, 0.03), along(r, 0.017, 0.07));
        p.drawLine(along(r, 0.03, 0.035), along(r, 0.032, 0.075));
    }
    if (f.whiskers) {
        p.setPen(QPen(f.back.darker(130), 2.2));
        p.setBrush(Qt::NoBrush);
        QPainterPath w(along(r, 0.02, 0.0));
        // Two long barbels curve down and back from the snout; two short ones hang below the
        // mouth.
        w.cubicTo(along(r, -0.02, 0.1), along(r, 0.05, 0.35), along(r, 0.12, 0.42));
        p.drawPath(w);
        QPainterPath w2(along(r, 0.02, -0.01));
        w2.cubicTo(along(r, -0.04, -0.2), along(r, 0.0, 0.4), along(r, 0.04, 0.45));
        p.drawPath(w2);
        p.setPen(QPen(f.back.darker(130), 1.2));
        p.drawLine(along(r, 0.03, 0.06), along(r, 0.05, 0.18));
        p.drawLine(along(r, 0.045, 0.07), along(r, 0.07, 0.17));
    }
}

void drawFish(QPainter& p, const QRectF& r, const FishLook& f)
{
    // save and restore keep the antialiasing hint, pens and brushes from leaking into the caller's
    // painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    drawFins(p, r, f);
    const QPainterPath body = bodyPath(r, f);
    // The vertical gradient spans the whole box: dark back at the top, lighter flank, pale belly
    // near the bottom.
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0.15, f.back);
    g.setColorAt(0.55, f.back.lighter(140));
    g.setColorAt(0.85, f.belly);
    p.setPen(QPen(f.back.darker(160), 1.5));
    p.setBrush(g);
    p.drawPath(body);
    drawMarkings(p, r, f, body);
    drawHead(p, r, f);
    p.restore();
}

void drawWater(QPainter& p, const QRect& area)
{
    QLinearGradient water(0, area.top(), 0, area.bottom());
    water.setColorAt(0, QColor(120, 180, 190));
    water.setColorAt(1, QColor(40, 90, 100));
    p.fillRect(area, water);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 170, 120));
    QPainterPath sand(QPointF(area.left(), area.bottom()));
    // The sand edge is sampled every 10 px, running one step past the right edge so the wavy top
    // reaches it.
    for (int x = area.left(); x <= area.right() + 10; x += 10)
        sand.lineTo(x, area.bottom() - 14 - 5 * std::sin(x * 0.05));
    sand.lineTo(area.right(), area.bottom());
    p.drawPath(sand);
    p.setPen(QPen(QColor(40, 110, 50), 3));
    for (int i = 0; i < 7; ++i) {
        // Seven weeds spaced evenly from 20 px in, their heights stepping through three lengths by
        // i%3.
        const double x = area.left() + 20 + i * area.width() / 7.0;
        QPainterPath weed(QPointF(x, area.bottom() - 10));
        weed.cubicTo(x - 12, area.bottom() - 50, x + 14, area.bottom() - 70, x + 2,
                     area.bottom() - 90 - (i % 3) * 15);
        p.drawPath(weed);
    }
}

void drawCaption(QPainter& p, const QRect& area, const QString& name, const QString& latin)
{
    QFont f = p.font();
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 240));
    // Name and Latin name share one baseline box, inset 12 px at the sides and 6 px from the
    // bottom. The name is left-aligned in bold 17 px, the Latin right-aligned in italic 14 px.
    const QRect box = area.adjusted(12, 0, -12, -6);
    p.drawText(box, Qt::AlignLeft | Qt::AlignBottom, name);
    f.setBold(false);
    f.setItalic(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(box, Qt::AlignRight | Qt::AlignBottom, latin);
}

QImage fishPicture(const FishLook& look, const QRectF& fishBox, const QString& name,
                   const QString& latin)
{
    // Every fish picture is 420x230; each caller picks the fish box to suit that fish's
    // proportions.
    QImage img(420, 230, QImage::Format_RGB32);
    QPainter p(&img);
    drawWater(p, img.rect());
    drawFish(p, fishBox, look);
    drawCaption(p, img.rect(), name, latin);
    return img;
}

void label(QPainter& p, QPointF at, QPointF text, const QString& caption)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(at, text);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(at, 2.5, 2.5);
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(caption);
    // The text goes on the far side of its anchor from the pointed-at spot: right-aligned ending 4
    // px short when to the left, starting 4 px after when to the right.
    const double x = text.x() < at.x() ? text.x() - w - 4 : text.x() + 4;
    p.setPen(Qt::black);
    // Lowering the baseline by half the ascent roughly centres the text on the end of the leader
    // line.
    p.drawText(QPointF(x, text.y() + fm.ascent() / 2 - 1), caption);
}

} // namespace

namespace SamplePictures {

QImage pike()
{
    FishLook f;
    f.back = QColor(70, 95, 45);
    f.belly = QColor(225, 225, 190);
    f.fins = QColor(150, 110, 60);
    // A long slim body, dorsal fin far back near the tail, a stretched snout and pale spots.
    f.depth = 0.17;
    f.dorsalAt = 0.62;
    f.dorsalLength = 0.13;
    f.dorsalHeight = 0.35;
    f.snout = 0.5;
    f.spots = true;
    f.tailFork = 0.35;
    return fishPicture(f, QRectF(25, 40, 370, 120), QString::fromUtf8("Щука"),
                       QStringLiteral("Esox lucius"));
}

QImage perch()
{
    FishLook f;
    f.back = QColor(75, 95, 40);
    f.belly = QColor(235, 225, 170);
    f.fins = QColor(225, 95, 40);
    f.depth = 0.30;
    f.dorsalAt = 0.30;
    f.dorsalLength = 0.20;
    f.dorsalHeight = 0.30;
    // Six dark bars and a spiny dorsal fin.
    f.stripes = 6;
    f.spinyDorsal = true;
    return fishPicture(f, QRectF(60, 45, 300, 120), QString::fromUtf8("Окунь"),
                       QStringLiteral("Perca fluviatilis"));
}

QImage zander()
{
    FishLook f;
    f.back = QColor(85, 95, 90);
    f.belly = QColor(230, 230, 225);
    f.fins = QColor(150, 150, 130);
    f.eye = QColor(210, 210, 170);
    f.depth = 0.20;
    f.dorsalAt = 0.30;
    f.dorsalLength = 0.18;
    f.dorsalHeight = 0.30;
    f.stripes = 8;
    f.spinyDorsal = true;
    f.fangs = true;
    f.snout = 0.2;
    return fishPicture(f, QRectF(35, 45, 350, 115), QString::fromUtf8("Судак"),
                       QStringLiteral("Sander lucioperca"));
}

QImage catfish()
{
    FishLook f;
    f.back = QColor(55, 60, 50);
    f.belly = QColor(185, 180, 160);
    f.fins = QColor(70, 70, 60);
    f.depth = 0.19;
    f.dorsalAt = 0.30;
    f.dorsalLength = 0.05;
    f.dorsalHeight = 0.12;
    // No scales and whiskers, with a tiny dorsal fin and a shallow tail fork.
    f.scales = false;
    f.whiskers = true;
    f.tailFork = 0.18;
    return fishPicture(f, QRectF(30, 50, 370, 115), QString::fromUtf8("Сом"),
                       QStringLiteral("Silurus glanis"));
}

QImage bream()
{
    FishLook f;
    f.back = QColor(95, 85, 50);
    f.belly = QColor(220, 190, 120);
    f.fins = QColor(110, 100, 80);
    f.depth = 0.42;
    f.dorsalAt = 0.40;
    f.dorsalLength = 0.13;
    f.dorsalHeight = 0.28;
    f.tailFork = 0.55;
    return fishPicture(f, QRectF(80, 25, 270, 150), QString::fromUtf8("Лещ"),
                       QStringLiteral("Abramis brama"));
}

QImage crucian()
{
    FishLook f;
    f.back = QColor(120, 95, 30);
    f.belly = QColor(240, 200, 90);
    f.fins = QColor(150, 110, 50);
    f.depth = 0.45;
    f.dorsalAt = 0.32;
    f.dorsalLength = 0.35;
    f.dorsalHeight = 0.20;
    f.tailFork = 0.40;
    return fishPicture(f, QRectF(95, 25, 240, 150), QString::fromUtf8("Золотой карась"),
                       QStringLiteral("Carassius carassius"));
}

QImage anatomy()
{
    QImage img(600, 320, QImage::Format_RGB32);
    img.fill(QColor(250, 247, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    FishLook f;
    f.back = QColor(95, 110, 120);
    f.belly = QColor(235, 235, 230);
    f.fins = QColor(210, 120, 90);
    f.eye = QColor(220, 70, 50);
    // Default look in a fixed box. The label points below are computed with along and the same d,
    // so they stay on the parts drawFish paints.
    const QRectF r(170, 80, 280, 160);
    drawFish(p, r, f);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const double d = f.depth * 2.4;
    // Each label names the part at its first point, with text placed around the fish at fixed
    // canvas positions.
    label(p, along(r, 0.43, -0.45 * d), QPointF(330, 40), QString::fromUtf8("спинной плавник"));
    label(p, along(r, 0.95, -0.2 * d), QPointF(455, 75), QString::fromUtf8("хвостовой плавник"));
    label(p, along(r, 0.60, -0.03 * d), QPointF(455, 150), QString::fromUtf8("боковая линия"));
    label(p, along(r, 0.66, 0.31 * d), QPointF(440, 275), QString::fromUtf8("анальный плавник"));
    label(p, along(r, 0.43, 0.36 * d), QPointF(300, 295), QString::fromUtf8("брюшной плавник"));
    label(p, along(r, 0.28, 0.16 * d), QPointF(150, 270), QString::fromUtf8("грудной плавник"));
    label(p, along(r, 0.17, -0.14 * d), QPointF(150, 70), QString::fromUtf8("жаберная крышка"));
    label(p, along(r, 0.07, -0.09 * d), QPointF(150, 140), QString::fromUtf8("глаз"));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(12, 0, img.width(), 30), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Строение рыбы"));
    return img;
}

QImage riverProfile()
{
    QImage img(540, 260, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 90);
    sky.setColorAt(0, QColor(170, 210, 240));
    sky.setColorAt(1, QColor(230, 240, 250));
    p.fillRect(img.rect(), sky);
    const double surface = 90;
    // The bottom: a deep reach, a shallow riffle, a pool, then another reach.
    auto bottomAt = [](double x) {
        // The bottom depth is a gently waving reach, raised by a Gaussian riffle around x=250 and
        // deepened by a pool around x=380. At x=250: 170+18·sin(5) ≈ 152.7, minus 52 gives ≈
        // 100.7, just 11 px under the surface at 90.
        const double reach = 170 + 18 * std::sin(x * 0.02);
        const double riffle = 52 * std::exp(-std::pow((x - 250) / 45, 2));
        const double pool = 55 * std::exp(-std::pow((x - 380) / 30, 2));
        return reach - riffle + pool;
    };
    QPainterPath water(QPointF(0, surface));
    // The water is filled from the surface down to the bottom line.
    for (int x = 0; x <= img.width(); x += 4)
        water.lineTo(x, bottomAt(x));
    water.lineTo(img.width(), surface);
    water.closeSubpath();
    QLinearGradient wg(0, surface, 0, img.height());
    wg.setColorAt(0, QColor(90, 150, 180));
    wg.setColorAt(1, QColor(20, 60, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(wg);
    p.drawPath(water);
    // The ground is filled from the same bottom line to the image's lower edge, so the two shapes
    // meet without a gap.
    QPainterPath ground(QPointF(0, img.height()));
    for (int x = 0; x <= img.width(); x += 4)
        ground.lineTo(x, bottomAt(x));
    ground.lineTo(img.width(), img.height());
    ground.closeSubpath();
    p.setBrush(QColor(150, 120, 80));
    p.drawPath(ground);
    p.setPen(QPen(QColor(240, 250, 255), 1.5));
    // Small surface arcs over the riffle, between x 215 and 287, mark broken water.
    for (int x = 215; x < 290; x += 12)
        p.drawArc(QRectF(x, surface - 4, 10, 6), 0, 180 * 16);
    p.setPen(QPen(QColor(30, 70, 100), 2));
    p.drawLine(QPointF(0, surface), QPointF(img.width(), surface));
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(70, 140), QString::fromUtf8("плёс"));
    p.drawText(QPointF(470, 150), QString::fromUtf8("плёс"));
    p.drawText(QPointF(360, 200), QString::fromUtf8("омут"));
    p.setPen(QColor(20, 50, 80));
    p.drawText(QPointF(222, 72), QString::fromUtf8("перекат"));
    p.drawText(QPointF(12, 24), QString::fromUtf8("течение  →"));
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(QColor(230, 240, 250));
    p.drawText(QPointF(150, 182), QString::fromUtf8("бровка"));
    p.setPen(QPen(QColor(230, 240, 250), 1));
    // The "бровка" label points at the slope by following bottomAt at x=195.
    p.drawLine(QPointF(175, 170), QPointF(195, bottomAt(195)));
    // A few fishes where they like to stand.
    FishLook small;
    small.back = QColor(40, 50, 45);
    small.belly = QColor(120, 130, 120);
    small.fins = QColor(60, 60, 55);
    small.scales = false;
    // Unscaled small fishes: one in the pool, one off the reach's slope, one near the riffle.
    drawFish(p, QRectF(365, 222, 50, 16), small);
    drawFish(p, QRectF(110, 150, 40, 14), small);
    drawFish(p, QRectF(300, 120, 32, 11), small);
    return img;
}

QImage floatRig()
{
    QImage img(390, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The top 120 px are air and the rest is water, so the float's red antenna (96..118) sits just
    // above the surface.
    p.fillRect(QRect(0, 0, 390, 120), QColor(225, 238, 248));
    QLinearGradient wg(0, 120, 0, 400);
    wg.setColorAt(0, QColor(120, 170, 190));
    wg.setColorAt(1, QColor(50, 90, 110));
    p.fillRect(QRect(0, 120, 390, 280), wg);
    p.setPen(QPen(QColor(120, 80, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 110), QPointF(150, 20));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(150, 20), QPointF(190, 100));
    p.drawLine(QPointF(190, 100), QPointF(190, 340));
    // Float: antenna above the water, body below.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 40, 30));
    p.drawRect(QRectF(187, 96, 6, 22));
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(QRectF(181, 118, 18, 48));
    p.setBrush(QColor(90, 90, 90));
    // Three sinkers 12 px apart, then a smaller shot on the leader.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(190, 250 + i * 12), 4.5, 4.5);
    p.drawEllipse(QPointF(190, 310), 3, 3);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook(QPointF(190, 340));
    hook.lineTo(190, 365);
    // A straight shank, then a half-circle bend ending in a short point.
    hook.arcTo(QRectF(180, 355, 20, 20), 180, 180);
    hook.lineTo(200, 358);
    p.drawPath(hook);
    p.setPen(QPen(QColor(180, 80, 90), 4, Qt::SolidLine, Qt::RoundCap));
    // A thick pink arc on the hook stands for the bait.
    p.drawArc(QRectF(178, 356, 16, 18), 90 * 16, 200 * 16);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    label(p, QPointF(80, 66), QPointF(100, 100), QString::fromUtf8("удилище"));
    label(p, QPointF(190, 200), QPointF(240, 200), QString::fromUtf8("леска"));
    label(p, QPointF(196, 140), QPointF(240, 150), QString::fromUtf8("поплавок"));
    label(p, QPointF(195, 262), QPointF(240, 262), QString::fromUtf8("грузила"));
    label(p, QPointF(190, 325), QPointF(240, 322), QString::fromUtf8("поводок"));
    label(p, QPointF(200, 362), QPointF(240, 378), QString::fromUtf8("крючок с наживкой"));
    return img;
}

QImage biteFrame(int i, int count, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    const double w = size.width(), h = size.height();
    // t runs from 0 to 1 across the clip, with 0 for a single frame. With 30 frames, t = i/29.
    const double t = count > 1 ? double(i) / (count - 1) : 0.0;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, h);
    water.setColorAt(0, QColor(110, 160, 170));
    water.setColorAt(1, QColor(40, 85, 95));
    p.fillRect(img.rect(), water);
    // Still, then a tremble, then the float goes under and aside.
    double dip = 0, shift = 0, tremble = 0;
    // Frames with 0.35 < t ≤ 0.6 bob by up to 3% of the height. With 30 frames these are frames 11
    // to 17.
    if (t > 0.35 && t <= 0.6)
        tremble = std::sin(i * 2.5) * h * 0.03;
    if (t > 0.6) {
        // After t = 0.6, k goes from 0 to 1. The dip reaches its full 16% of the height once k =
        // 0.625 (t = 0.85), while the float keeps sliding up to 12% of the width aside.
        const double k = (t - 0.6) / 0.4;
        dip = std::min(1.0, k * 1.6) * h * 0.16;
        shift = k * w * 0.12;
    }
    const QPointF base(w * 0.5 + shift, h * 0.55);
    // Rings start spreading at t = 0.35. Rings 1 and 2 have a head start of 0.25 and 0.5, so they
    // already show while the float is still.
    const double ring = t > 0.35 ? (t - 0.35) * 2.2 : 0.0;
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        const double rr = (ring + k * 0.25) * w * 0.25;
        if (rr <= 0)
            continue;
        // Alpha fades with radius and stops at 0. Rings stay centred on the float's starting spot
        // even as it moves aside.
        p.setPen(QPen(QColor(220, 240, 250, std::max(0, 160 - int(rr * 2))), 1.2));
        p.drawEllipse(QPointF(w * 0.5, h * 0.56), rr, rr * 0.28);
    }
    p.setPen(QPen(QColor(30, 30, 30), 1));
    // The line comes from the top edge down to the top of the float body, following the tremble
    // and the dip.
    p.drawLine(QPointF(base.x(), 0), QPointF(base.x(), base.y() + tremble + dip - h * 0.12));
    // The antenna shrinks as the float sinks and is not drawn once the dip reaches 12% of the
    // height.
    const double antenna = std::max(0.0, h * 0.12 - dip);
    if (antenna > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 40, 30));
        p.drawRect(QRectF(base.x() - 2, base.y() + tremble - antenna, 4, antenna));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 230, 120));
    // The translucent body below the surface follows the tremble and the dip.
    p.drawEllipse(QPointF(base.x(), base.y() + tremble + dip + h * 0.06), 5, 12);
    p.setPen(QPen(QColor(220, 240, 250), 1));
    // The surface line is drawn last, over the line and float.
    p.drawLine(QPointF(0, h * 0.555), QPointF(w, h * 0.555));
    return img;
}

} // namespace SamplePictures
