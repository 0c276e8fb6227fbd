/*
 * Checks FindWindowPlace::aside, which takes the find window's rectangle, the match rectangle and
 * the screen and returns where the window's top-left corner should go. Each data row gives a match
 * and the expected corner. For a window that overlapped the match and was moved, aside() also
 * checks that it lands inside the screen and clear of the match.
 */
#include "search/FindWindowPlace.h"

#include <QtTest>

// Where the find window stands so that the match it shows stays in sight.
class TestFindWindowPlace : public QObject {
    Q_OBJECT
private slots:
    void aside_data();
    void aside();
};

void TestFindWindowPlace::aside_data()
{
    // A 1000 x 800 screen and a 400 x 200 window at (300, 300), at (300, 590)
    // for "no room below".
    constexpr int g = FindWindowPlace::gap;
    QTest::addColumn<QRect>("match");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("match in sight") << QRect(50, 100, 60, 16) << QPoint(300, 300);
    QTest::newRow("no match") << QRect() << QPoint(300, 300);
    // The nearest way off the match.
    QTest::newRow("under the window's top: below the match")
        << QRect(350, 310, 60, 16) << QPoint(300, 326 + g);
    QTest::newRow("under its bottom: above the match")
        << QRect(350, 480, 60, 16) << QPoint(300, 480 - g - 200);
    QTest::newRow("lines over its top half: below them")
        << QRect(0, 300, 1000, 150) << QPoint(300, 450 + g);
    QTest::newRow("no room below: above")
        << QRect(350, 700, 60, 16) << QPoint(300, 700 - g - 200);
    QTest::newRow("a tall match: beside it")
        << QRect(300, 0, 100, 800) << QPoint(400 + g, 300);
    QTest::newRow("a tall match at the right: left of it")
        << QRect(650, 0, 100, 800) << QPoint(650 - g - 400, 300);
    QTest::newRow("nowhere to go: it stays") << QRect(0, 0, 1000, 800) << QPoint(300, 300);
}

void TestFindWindowPlace::aside()
{
    QFETCH(QRect, match);
    QFETCH(QPoint, to);
    const QRect screen(0, 0, 1000, 800);
    // Only this row uses a lower window. With the match ending at 716, the 84 rows left below it
    // cannot hold the 200-high window, so it must go above.
    const QRect window = QTest::currentDataTag() == QByteArray("no room below: above")
                             ? QRect(300, 590, 400, 200)
                             : QRect(300, 300, 400, 200);
    const QPoint at = FindWindowPlace::aside(window, match, screen);
    QCOMPARE(at, to);
    const QRect placed(at, window.size());
    if (!match.isEmpty() && window.intersects(match) && to != window.topLeft()) {
        QVERIFY(screen.contains(placed));
        QVERIFY(!placed.intersects(match));
    }
}

QTEST_MAIN(TestFindWindowPlace)
#include "tst_findwindowplace.moc"
