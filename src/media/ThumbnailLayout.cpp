/*
 * Works out the pictures pane's thumbnails: which link targets get one, their pictures' sizes in
 * hundredths of a millimetre, their scaled size and left edge in a pane of a given width, and
 * their tops down a column that starts at scroll value v.
 */
#include "media/ThumbnailLayout.h"

#include "book/LinkRow.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr double kHimetricPerMeter = 100000;
constexpr double kDefaultDotsPerMeter = 96 / 0.0254;

double himetric(int pixels, int dotsPerMeter)
{
    // A non-positive resolution counts as 96 dpi (about 3779.5 dots per metre). For example, 100
    // pixels at that resolution give 100 × 100000 / 3779.5 ≈ 2645.8.
    return pixels * kHimetricPerMeter / (dotsPerMeter > 0 ? dotsPerMeter : kDefaultDotsPerMeter);
}

} // namespace

QStringList ThumbnailLayout::keepPictures(const QStringList& targets)
{
    QStringList kept;
    for (const QString& t : targets) {
        // The loop stops once 254 are kept; targets that are not pictures are skipped and do not
        // count towards that limit.
        if (kept.size() == maxThumbnails)
            break;
        if (LinkKind::isPicture(t))
            kept << t;
    }
    return kept;
}

QSizeF ThumbnailLayout::pictureSize(QSize pixels, int dotsPerMeterX, int dotsPerMeterY)
{
    return {himetric(pixels.width(), dotsPerMeterX), himetric(pixels.height(), dotsPerMeterY)};
}

QSizeF ThumbnailLayout::pictureSize(const QImage& image)
{
    if (image.isNull())
        return {};
    return pictureSize(image.size(), image.dotsPerMeterX(), image.dotsPerMeterY());
}

ThumbnailRect ThumbnailLayout::fit(QSizeF picture, double paneWidth)
{
    ThumbnailRect r;
    const double pw = picture.width();
    const double ph = picture.height();
    // An empty picture gets a square that leaves 120 on each side, capped at emptySize. For a pane
    // 2863 wide this is min(2623, 1095) = 1095, with left 884.
    if (pw <= 0 || ph <= 0) {
        // No picture: an empty box of the thumbnail's size, as far as it fits.
        r.width = r.height = std::clamp(paneWidth - 240, 0.0, emptySize);
        r.left = (paneWidth - r.width) / 2;
        return r;
    }
    // A picture narrower than the pane is shrunk by 1.5 and centred. Otherwise a landscape picture
    // spans the pane minus 240 from left 120, e.g. 3000×1500 in 2863 becomes 2623×1311.5. A
    // portrait picture is given that height and centred.
    if (paneWidth > pw) {
        r.width = pw / 1.5;
        r.height = ph / 1.5;
        r.left = (paneWidth - r.width) / 2;
    } else if (ph < pw) {
        r.width = paneWidth - 240;
        r.height = r.width * ph / pw;
        r.left = 120;
    } else {
        r.height = paneWidth - 240;
        r.width = r.height * pw / ph;
        r.left = (paneWidth - r.width) / 2;
    }
    return r;
}

void ThumbnailLayout::place(QList<ThumbnailRect>& thumbs, const QList<QSizeF>& pictures, int v,
                            double paneWidth)
{
    const int count = int(std::min(thumbs.size(), pictures.size()));
    // For v = 3, thumbnail 2 is parked at −height. Thumbnail 3 then gets −height + height + 120 =
    // 120.
    v = std::max(v, 1);
    // Every thumbnail before v is parked above the pane, not only v - 1, so
    // that showing the whole column never shows one at a stale place.
    for (int i = 1; i < v && i <= count; ++i)
        thumbs[i - 1].top = -thumbs[i - 1].height;
    if (v == 1 && count > 0)
        thumbs[0].top = gap;
    for (int i = v; i <= count; ++i) {
        const double top = thumbs[i - 1].top;
        thumbs[i - 1] = fit(pictures[i - 1], paneWidth);
        if (i > 1) {
            const ThumbnailRect& prev = thumbs[i - 2];
            thumbs[i - 1].top = prev.top + prev.height + gap;
        } else {
            thumbs[i - 1].top = top;
        }
    }
}

int ThumbnailLayout::thumbnailOf(const QStringList& kept, const QString& target)
{
    // indexOf returns −1 for a target that is not kept, so this gives 0.
    return int(kept.indexOf(target)) + 1;
}
