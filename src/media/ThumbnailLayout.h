#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QStringList>

class QImage;

// A thumbnail's place inside the pictures pane, in twips.
struct ThumbnailRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The pictures pane's arithmetic: which link targets get thumbnails, how big
// a picture is in hundredths of a millimetre, how it is scaled to the pane's
// width Wp (twips) and where the column starts for the scroll value v.
//   ThumbnailLayout::fit(QSizeF(2000, 1000), 2863) -> width 1333.33, centred
class ThumbnailLayout {
public:
    static constexpr int maxThumbnails = 254;
    static constexpr double gap = 120;        // above the first one and between two
    static constexpr double emptySize = 1095; // a thumbnail without a picture

    // The targets that name a picture (.BMP .JPG .GIF anywhere, any case),
    // in order, at most maxThumbnails of them.
    static QStringList keepPictures(const QStringList& targets);

    // The thumbnail (1-based) of a link target among the kept pictures; 0
    // when it has none. Thumbnails count pictures only: the third link is
    // the second thumbnail when the first link is a video.
    static int thumbnailOf(const QStringList& kept, const QString& target);

    // Size in hundredths of a millimetre; a resolution of 0 counts as 96 dpi.
    static QSizeF pictureSize(QSize pixels, int dotsPerMeterX, int dotsPerMeterY);
    static QSizeF pictureSize(const QImage& image);

    // Left, width and height of a picture of that size in a pane Wp wide.
    static ThumbnailRect fit(QSizeF picture, double paneWidth);

    // Lays the column out from thumbnail v (1-based): those before v go
    // just above the pane, v gets top 120 and each next one 120 below the
    // one before. thumbs holds the current places (same count as pictures)
    // and is updated in place; the thumbnails before v keep their sizes.
    static void place(QList<ThumbnailRect>& thumbs, const QList<QSizeF>& pictures, int v,
                      double paneWidth);
};
