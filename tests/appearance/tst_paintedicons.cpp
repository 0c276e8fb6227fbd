#include "appearance/PaintedIcons.h"
#include "appearance/ReaderStyle.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

// The reader's drawn pictures: each one is drawn at every size a toolbar
// asks for, the pictures differ from one another, and a disabled one is grey.
// The reader's style hands them out in place of the style's decoded ones.
class TestPaintedIcons : public QObject {
    Q_OBJECT
private slots:
    void drawnAtEverySize_data();
    void drawnAtEverySize();
    void picturesDiffer();
    void styleHandsOutThePictures();
};

namespace {

constexpr int kPictures = PaintedIcons::MoreButtons + 1;

QImage picture(int p, int side, QIcon::Mode mode = QIcon::Normal)
{
    return PaintedIcons::icon(PaintedIcons::Picture(p))
        .pixmap(QSize(side, side), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

struct Coverage {
    int drawn = 0;    // pixels not transparent
    int coloured = 0; // drawn pixels with a colour, not a grey
    QRect bounds;
};

Coverage coverage(const QImage& image)
{
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            if (px.alpha() < 32)
                continue;
            ++c.drawn;
            c.bounds |= QRect(x, y, 1, 1);
            if (px.hsvSaturation() > 40)
                ++c.coloured;
        }
    }
    return c;
}

} // namespace

void TestPaintedIcons::drawnAtEverySize_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 32, 48})
        QTest::addRow("%d px", side) << side;
}

void TestPaintedIcons::drawnAtEverySize()
{
    QFETCH(int, side);
    for (int p = 0; p < kPictures; ++p) {
        const QImage normal = picture(p, side);
        QCOMPARE(normal.size(), QSize(side, side));
        const Coverage n = coverage(normal);
        // Something is drawn, it stays inside the square and fills a fair part of it.
        QVERIFY2(n.drawn > side * side / 10, qPrintable(QString::number(p)));
        QVERIFY2(n.bounds.width() > side / 2 && n.bounds.height() > side / 2,
                 qPrintable(QString::number(p)));
        const Coverage d = coverage(picture(p, side, QIcon::Disabled));
        QVERIFY2(d.drawn > 0 && d.coloured == 0, qPrintable(QString::number(p)));
    }
}

void TestPaintedIcons::picturesDiffer()
{
    for (int a = 0; a < kPictures; ++a) {
        for (int b = a + 1; b < kPictures; ++b)
            QVERIFY2(picture(a, 24) != picture(b, 24), qPrintable(QString("%1 %2").arg(a).arg(b)));
    }
}

void TestPaintedIcons::styleHandsOutThePictures()
{
    ReaderStyle style;
    const QImage clear = style.standardIcon(QStyle::SP_LineEditClearButton)
                             .pixmap(QSize(16, 16))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(clear, picture(PaintedIcons::ClearText, 16));
    const QImage more = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                            .pixmap(QSize(16, 16))
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(more, picture(PaintedIcons::MoreButtons, 16));
    // The rest are the platform style's own.
    QVERIFY(!style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}

QTEST_MAIN(TestPaintedIcons)
#include "tst_paintedicons.moc"
