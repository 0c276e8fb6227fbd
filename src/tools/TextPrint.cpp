/*
 * Wraps the text to the printable width, cuts it into pages of whole lines and paints them with
 * one painter that moves from page to page.
 */
#include "tools/TextPrint.h"

#include "tools/PrintLayout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

bool TextPrint::print(QPagedPaintDevice& device, const QString& text, const QFont& font,
                      int rightSlackTwips)
{
    if (text.isEmpty())
        return true;
    QFont f = font;
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFont().pointSizeF());
    const QFontMetricsF metrics(f, &device);
    // A twip is 1/1440 inch. At 1200 dpi, 640 twips of slack is 640 * 1200 / 1440 = 533.3 device
    // units taken off the right edge.
    const qreal limit = device.width() - rightSlackTwips * device.logicalDpiX() / 1440.0;
    const QString wrapped = PrintLayout::wrap(
        text, [&metrics](QChar c) { return metrics.horizontalAdvance(c); }, limit);
    // Only whole lines fit: a page 1000 units high with a line spacing of 60 holds floor(16.67) =
    // 16 lines.
    const int linesPerPage = int(std::floor(device.height() / metrics.lineSpacing()));
    const QList<QStringList> pages = PrintLayout::pages(wrapped, linesPerPage);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(f);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        qreal y = metrics.ascent();
        for (const QString& line : pages[p]) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    return painter.end();
}
