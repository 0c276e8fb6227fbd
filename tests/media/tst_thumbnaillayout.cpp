/*
 * Checks ThumbnailLayout across five tasks. It picks the picture links out of an article's link
 * targets and maps a target to its 1-based thumbnail number. It also turns a pixel size and
 * resolution into hundredths of a millimetre, fits a picture into a pane with margins, and stacks
 * the fitted thumbnails from a scroll position. keepPictures feeds thumbnailOf, and the placement
 * test takes its expected sizes from fit rather than from fixed numbers, so the two must stay in
 * agreement.
 */
#include "media/ThumbnailLayout.h"

#include <QImage>
#include <QtTest>

class TestThumbnailLayout : public QObject {
    Q_OBJECT
private slots:
    void keepPictures_data();
    void keepPictures();
    void keepsAtMost254();
    void thumbnailOf_data();
    void thumbnailOf();
    void pictureSize_data();
    void pictureSize();
    void fit_data();
    void fit();
    void placeFromValue_data();
    void placeFromValue();
};

void TestThumbnailLayout::keepPictures_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QStringList>("kept");

    // The video is dropped, the bitmap and JPEG are kept, and the input order is preserved.
    QTest::newRow("video, bitmap, jpeg")
        << QStringList{"m\\a.avi", "m\\b.bmp", "m\\c.jpg"} << QStringList{"m\\b.bmp", "m\\c.jpg"};
    // A picture extension anywhere in the path is enough: .JPG in a folder name keeps the target
    // even though the file itself ends in .TXT.
    QTest::newRow("extension inside the path")
        << QStringList{"D:\\FOTO.JPG\\README.TXT"} << QStringList{"D:\\FOTO.JPG\\README.TXT"};
    QTest::newRow("any letter case")
        << QStringList{"x\\Map.Gif", "x\\run.exe", "x\\s.wav", "^x\\doc.txt", "x\\P.BMP"}
        << QStringList{"x\\Map.Gif", "x\\P.BMP"};
    // The letters bmp or jpg without a dot before them do not count, so nothing is kept.
    QTest::newRow("no dot") << QStringList{"x\\bmp", "x\\jpgfile"} << QStringList{};
}

void TestThumbnailLayout::keepPictures()
{
    QFETCH(QStringList, targets);
    QFETCH(QStringList, kept);
    QCOMPARE(ThumbnailLayout::keepPictures(targets), kept);
}

void TestThumbnailLayout::keepsAtMost254()
{
    QStringList targets;
    for (int i = 0; i < 300; ++i)
        targets << QStringLiteral("p%1.bmp").arg(i);
    const QStringList kept = ThumbnailLayout::keepPictures(targets);
    // 300 matching targets are cut to the first 254, which are indices 0 to 253, so the last one
    // kept is p253.bmp.
    QCOMPARE(kept.size(), 254);
    QCOMPARE(kept.last(), QStringLiteral("p253.bmp"));
}

void TestThumbnailLayout::thumbnailOf_data()
{
    // The link targets of an article, in row order.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("thumbnail");
    QTest::newRow("first picture after a video") << "m\\b.bmp" << 1;
    QTest::newRow("third link, second thumbnail") << "m\\c.JPG" << 2;
    QTest::newRow("same picture twice: its first thumbnail") << "m\\e.gif" << 3;
    QTest::newRow("a video has none") << "m\\a.avi" << 0;
    QTest::newRow("a program has none") << "m\\d.exe" << 0;
    QTest::newRow("not among the links") << "m\\z.bmp" << 0;
}

void TestThumbnailLayout::thumbnailOf()
{
    QFETCH(QString, target);
    QFETCH(int, thumbnail);
    // keepPictures leaves b.bmp, c.JPG, e.gif and e.gif, numbered 1 to 4. A target gets the number
    // of its first match, so e.gif is 3, and any target not kept gets 0.
    const QStringList links = {"m\\a.avi", "m\\b.bmp", "m\\c.JPG",
                               "m\\d.exe", "m\\e.gif", "m\\e.gif"};
    QCOMPARE(ThumbnailLayout::thumbnailOf(ThumbnailLayout::keepPictures(links), target), thumbnail);
}

void TestThumbnailLayout::pictureSize_data()
{
    QTest::addColumn<int>("dotsPerMeter");
    QTest::addColumn<double>("himetricOf100px");

    // With no resolution, 96 dpi is assumed: 100 px is 100/96 inch, which is 26.458 mm or 2645.83
    // hundredths of a millimetre.
    QTest::newRow("no resolution: 96 dpi") << 0 << 2645.8333;
    // With a resolution, each pixel is 100000 / dotsPerMeter hundredths of a millimetre, since a
    // metre holds 100000 of them; 7874 dots per metre is about 200 dpi.
    QTest::newRow("200 dpi") << 7874 << 100 * 100000.0 / 7874;
    QTest::newRow("1 pixel per mm") << 1000 << 10000.0;
}

void TestThumbnailLayout::pictureSize()
{
    QFETCH(int, dotsPerMeter);
    QFETCH(double, himetricOf100px);

    const QSizeF s = ThumbnailLayout::pictureSize(QSize(100, 50), dotsPerMeter, dotsPerMeter);
    // The height expected is half the width because the 100x50 pixel size keeps its ratio. The
    // 0.01 tolerance absorbs the rounded 96 dpi constant.
    QVERIFY(qAbs(s.width() - himetricOf100px) < 0.01);
    QVERIFY(qAbs(s.height() - himetricOf100px / 2) < 0.01);

    // The QImage overload is compared only where a positive resolution can be set on the image,
    // and it must give exactly the size computed from the numbers.
    if (dotsPerMeter > 0) {
        QImage image(100, 50, QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QCOMPARE(ThumbnailLayout::pictureSize(image), s);
    }
    // A null image gives an empty size.
    QCOMPARE(ThumbnailLayout::pictureSize(QImage()), QSizeF());
}

void TestThumbnailLayout::fit_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<double>("paneWidth");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // Narrower than the pane: two thirds of its size, centred.
    QTest::newRow("small") << QSizeF(2000, 1500) << 2863.0 << (2863 - 2000 / 1.5) / 2 << 2000 / 1.5
                           << 1000.0;
    // The usable width is the pane less 120 on each side, 2863 - 240 = 2623. A wide picture is
    // scaled to that width, 6000x3000 to 2623x1311.5, and starts at the 120 margin.
    QTest::newRow("wide") << QSizeF(6000, 3000) << 2863.0 << 120.0 << 2623.0 << 1311.5;
    // With this pane the same 2623 caps the height, so 3000x6000 becomes 1311.5x2623 and is
    // centred across the pane.
    QTest::newRow("tall") << QSizeF(3000, 6000) << 2863.0 << (2863 - 1311.5) / 2 << 1311.5
                          << 2623.0;
    // A square as wide as the pane still loses both margins.
    QTest::newRow("square, as wide as the pane")
        << QSizeF(2863, 2863) << 2863.0 << 120.0 << 2623.0 << 2623.0;
    // An empty picture size gets a 1095 square, centred at (2863 - 1095) / 2 = 884. In a 1000
    // pane, the square shrinks to the usable width, 1000 - 240 = 760.
    QTest::newRow("not loaded") << QSizeF() << 2863.0 << (2863 - 1095) / 2.0 << 1095.0 << 1095.0;
    QTest::newRow("not loaded, narrow pane") << QSizeF() << 1000.0 << 120.0 << 760.0 << 760.0;
}

void TestThumbnailLayout::fit()
{
    QFETCH(QSizeF, picture);
    QFETCH(double, paneWidth);
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, height);

    // QCOMPARE compares doubles fuzzily, so values such as 2000 / 1.5 match the computed ones.
    const ThumbnailRect r = ThumbnailLayout::fit(picture, paneWidth);
    QCOMPARE(r.left, left);
    QCOMPARE(r.width, width);
    QCOMPARE(r.height, height);
}

void TestThumbnailLayout::placeFromValue_data()
{
    QTest::addColumn<int>("v");
    QTest::newRow("from the first") << 1;
    QTest::newRow("scrolled to 3") << 3;
    QTest::newRow("scrolled to the last") << 4;
}

void TestThumbnailLayout::placeFromValue()
{
    QFETCH(int, v);
    const double wp = 2863;
    // These are the sizes from fit_data. With v = 3, the third picture is the small one, 1000
    // high, so the fourth starts at 120 + 1000 + 120.
    const QList<QSizeF> pictures{{6000, 3000}, {3000, 6000}, {2000, 1500}, {6000, 3000}};
    // Earlier places, as a previous layout with another width left them.
    QList<ThumbnailRect> thumbs{
        {100, 120, 500, 400}, {100, 640, 500, 300}, {100, 1060, 500, 200}, {100, 1380, 500, 100}};
    // The copy keeps the old heights, which the thumbnails before v must keep after placing.
    const QList<ThumbnailRect> before = thumbs;

    // v is 1-based. Thumbnail v goes to top 120, and each later one gets fit's size and sits 120
    // below the bottom of the one before it. Each earlier one is moved to a top of minus its own
    // height, just out of view.
    ThumbnailLayout::place(thumbs, pictures, v, wp);

    // The ones before v wait just above the pane with the sizes they had.
    for (int i = 1; i < v; ++i) {
        QCOMPARE(thumbs[i - 1].height, before[i - 1].height);
        QCOMPARE(thumbs[i - 1].top, -before[i - 1].height);
    }
    // The first thumbnail shown takes the 120 top margin, whatever top it had before.
    QCOMPARE(thumbs[v - 1].top, 120.0);
    for (int i = v; i <= 4; ++i) {
        const ThumbnailRect expected = ThumbnailLayout::fit(pictures[i - 1], wp);
        QCOMPARE(thumbs[i - 1].left, expected.left);
        QCOMPARE(thumbs[i - 1].width, expected.width);
        QCOMPARE(thumbs[i - 1].height, expected.height);
        if (i > v)
            QCOMPARE(thumbs[i - 1].top, thumbs[i - 2].top + thumbs[i - 2].height + 120);
    }
    if (v == 3) {
        QCOMPARE(thumbs[3].top, 120 + 1000.0 + 120); // thumbnail 4 under thumbnail 3
        QCOMPARE(thumbs[1].top, -300.0);             // thumbnail 2 just above the pane
    }
}

QTEST_GUILESS_MAIN(TestThumbnailLayout)
#include "tst_thumbnaillayout.moc"
