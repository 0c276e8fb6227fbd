/*
 * Checks that twips boxes become the expected pixel rectangles. Each data row gives a box in
 * twips, a DPI, a downward shift and the expected rectangle. placesAtTheDpi compares that
 * rectangle with TwipsPlacer::rect, with px of the width and with the geometry that place() gives
 * a real button. takesTheWindowsDpi builds the placer from a dialog instead, and expects what
 * converting each field at the dialog's logical vertical DPI gives, so it holds whatever DPI the
 * platform reports.
 */
#include "dialogs/TwipsPlacer.h"
#include "formats/Twips.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

// Controls stand where their twips say at the window's DPI, each edge rounded
// on its own, half a pixel away from zero.
class TestTwipsPlacer : public QObject {
    Q_OBJECT
private slots:
    void placesAtTheDpi_data();
    void placesAtTheDpi();
    void takesTheWindowsDpi();
};

void TestTwipsPlacer::placesAtTheDpi_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("down");
    QTest::addColumn<QRect>("pixels");
    // At 1440 twips an inch and 96 dpi a twip is 1/15 pixel: 2160 → 144, 3960 → 264, 1215 → 81,
    // 375 → 25.
    QTest::newRow("button at 96") << 96.0 << 2160 << 3960 << 1215 << 375 << 0
                                  << QRect(144, 264, 81, 25);
    QTest::newRow("label at 96") << 96.0 << 120 << 165 << 700 << 255 << 0
                                 << QRect(8, 11, 47, 17); // 46.67
    QTest::newRow("halves round up at 144")
        << 144.0 << 4320 << 555 << 1455 << 375 << 0 << QRect(432, 56, 146, 38); // 55.5, 145.5, 37.5
    QTest::newRow("above the page at 120")
        << 120.0 << 4020 << -15 << 1620 << 315 << 0 << QRect(335, -1, 135, 26); // -1.25, 26.25
    // With a shift, the expected y is that of the moved box: (-15 + 840) × 96 / 1440 = 55, while
    // x, w and h convert as usual (4020 → 268, 1620 → 108, 315 → 21).
    QTest::newRow("third colour row at 96")
        << 96.0 << 4020 << -15 << 1620 << 315 << 840 << QRect(268, 55, 108, 21);
    QTest::newRow("second swatch row at 120")
        << 120.0 << 2640 << 480 << 1200 << 285 << 360 << QRect(220, 70, 100, 24); // 23.75
}

void TestTwipsPlacer::placesAtTheDpi()
{
    QFETCH(double, dpi);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, down);
    QFETCH(QRect, pixels);
    const TwipsPlacer placer(dpi);
    const TwipsBox box = TwipsBox{x, y, w, h}.down(down);
    QCOMPARE(placer.rect(box), pixels);
    // The width is w converted on its own, not the right edge minus the left: 1620 twips at 120
    // dpi gives 135.
    QCOMPARE(placer.px(box.w), pixels.width());

    QDialog window;
    auto* button = new QPushButton(&window);
    // The button belongs to the dialog, so it goes with it at the end of the test.
    placer.place(button, box);
    QCOMPARE(button->geometry(), pixels);
}

void TestTwipsPlacer::takesTheWindowsDpi()
{
    QDialog window;
    auto* button = new QPushButton(&window);
    const TwipsBox box{3840, 3240, 1485, 375};
    TwipsPlacer(window).place(button, box);
    const double dpi = window.logicalDpiY();
    QCOMPARE(button->geometry(), QRect(Twips::toPixels(box.x, dpi), Twips::toPixels(box.y, dpi),
                                       Twips::toPixels(box.w, dpi), Twips::toPixels(box.h, dpi)));
}

QTEST_MAIN(TestTwipsPlacer)
#include "tst_twipsplacer.moc"
