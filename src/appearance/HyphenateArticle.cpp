/*
 * Re-breaks the shown article in twips. The view's width and the base font's character widths are
 * converted from pixels at the view's horizontal DPI, and ArticleBreaker inserts the breaks. The
 * InsertionMap it returns shifts every link position, so the link spans coloured again land on the
 * same words of the new text.
 */
#include "appearance/HyphenateArticle.h"

#include "appearance/ArticleBreaker.h"
#include "book/LinkTables.h"
#include "formats/ReaderSettings.h"
#include "formats/Twips.h"
#include "viewer/RichTextView.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <tuple>

namespace {

constexpr int kLimitInsetTwips = 600;
constexpr int kMarginInsetTwips = 400;

// Sets the wait cursor for its lifetime and restores it on every exit; copying is deleted so each
// set is restored once.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The face and size of the base font only: a bold or italic base font is a
// passing state of the view, not how the article is shown.
QFont measuringFont(const RichTextView& view)
{
    const QFont base = view.baseFont();
    QFont f(base.family());
    // A font set in pixels has no point size, so its pixel size is carried over instead.
    if (base.pointSizeF() > 0)
        f.setPointSizeF(base.pointSizeF());
    else
        f.setPixelSize(base.pixelSize());
    return f;
}

void moveLinks(LinkTables& links, const InsertionMap& map)
{
    for (QList<LinkTables::Entry>* table : {&links.articleLinks, &links.mediaLinks}) {
        for (LinkTables::Entry& e : *table)
            std::tie(e.start, e.end) = map.mapRange(e.start, e.end);
    }
    for (LinkTables::Span& s : links.spans) {
        const auto [start, end] = map.mapRange(s.start, s.start + s.length);
        s.start = start;
        s.length = std::max(end - start, 0);
    }
}

void colourLinks(RichTextView& view, const LinkTables& links, const ColorScheme& colors)
{
    for (const LinkTables::Span& s : links.spans) {
        view.select(s.start, s.length);
        view.setSelColor(LinkTables::rgbOf(s.color, colors));
        view.setSelUnderline(false);
    }
    view.select(0, 0);
}

} // namespace

void HyphenateArticle(RichTextView& view, LinkTables& links, const ColorScheme& colors)
{
    const BusyPointer busy;
    const double dpi = view.logicalDpiX();
    const double widthTwips = Twips::fromPixels(view.width(), dpi);
    const QFontMetricsF metrics(measuringFont(view), &view);
    const auto measure = [&](const QString& s) {
        return Twips::fromPixels(metrics.horizontalAdvance(s), dpi);
    };

    const ArticleBreaker::Result broken =
        ArticleBreaker::rebreak(view.text(), widthTwips - kLimitInsetTwips, measure);
    moveLinks(links, broken.insertions);

    // Text, margin and link colours change inside one bulk edit; colourLinks ends with an empty
    // selection at 0, leaving the caret at the article's start.
    view.beginBulkEdit();
    view.setText(broken.text, colors.textColor, false);
    view.setRightMargin(int(widthTwips) - kMarginInsetTwips);
    colourLinks(view, links, colors);
    view.endBulkEdit();
}
