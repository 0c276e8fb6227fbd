/*
 * Table-driven checks of two helpers. AudioCaption turns a length in milliseconds into a seconds
 * string, in a given locale or the system one, and into a caption around that number.
 * MediaGeometry centres an image in a window and converts between a video's size and the window
 * that holds it. Each _data slot feeds rows to its test slot through QFETCH, and no state is
 * shared between slots.
 */
#include "media/AudioCaption.h"
#include "media/MediaGeometry.h"

#include <QtTest>

class TestPlayersCaption : public QObject {
    Q_OBJECT
private slots:
    void seconds_data();
    void seconds();
    void captionUsesSystemSeparator();
    void centredTopLeft_data();
    void centredTopLeft();
    void videoWindowFollowsVideo();
};

void TestPlayersCaption::seconds_data()
{
    // ms is the input, c the text expected in the C locale, and russian the same number with the
    // Russian decimal comma.
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("russian");

    // Hundredths are cut: 12345 ms is 12.345 s, which is written 12.34, and 12349 ms also gives
    // 12.34, not 12.35.
    QTest::newRow("hundredths cut, not rounded") << qint64(12345) << "12.34"
                                                 << "12,34";
    QTest::newRow("last digit rounds up if rounded") << qint64(12349) << "12.34"
                                                     << "12,34";
    QTest::newRow("whole seconds") << qint64(12000) << "12"
                                   << "12";
    QTest::newRow("trailing zero dropped") << qint64(12300) << "12.3"
                                           << "12,3";
    QTest::newRow("leading zero kept") << qint64(1050) << "1.05"
                                       << "1,05";
    // 9 ms is below one hundredth, so it truncates to 0 and no fraction is written; zero and
    // negative lengths give the same bare 0.
    QTest::newRow("under a hundredth") << qint64(9) << "0"
                                       << "0";
    QTest::newRow("one hundredth") << qint64(10) << "0.01"
                                   << "0,01";
    QTest::newRow("unknown length") << qint64(0) << "0"
                                    << "0";
    QTest::newRow("no length") << qint64(-1) << "0"
                               << "0";
    // 3725990 ms is 3725.99 s, and the expected text has no group separator in either locale.
    QTest::newRow("no thousands grouping") << qint64(3725990) << "3725.99"
                                           << "3725,99";
}

void TestPlayersCaption::seconds()
{
    QFETCH(qint64, ms);
    QFETCH(QString, c);
    QFETCH(QString, russian);
    // Each row is checked in both locales, and the caption wraps the Russian form of the number:
    // 12345 ms gives the label followed by (12,34 c).
    QCOMPARE(AudioCaption::seconds(ms, QLocale::c()), c);
    QCOMPARE(AudioCaption::seconds(ms, QLocale(QLocale::Russian, QLocale::Russia)), russian);
    QCOMPARE(AudioCaption::caption(ms, QLocale(QLocale::Russian, QLocale::Russia)),
             QStringLiteral("Аудиофрагмент (") + russian + QStringLiteral(" c)"));
}

void TestPlayersCaption::captionUsesSystemSeparator()
{
    // The decimal point comes from QLocale::system(), so the test holds whether the machine's
    // locale writes a point or a comma; the one-argument caption must therefore follow the system
    // locale.
    const QString expected = QStringLiteral("Аудиофрагмент (12") +
                             QLocale::system().decimalPoint() + QStringLiteral("34 c)");
    QCOMPARE(AudioCaption::caption(12345), expected);
    // The c is Latin, not the Cyrillic letter that looks the same.
    QVERIFY(AudioCaption::caption(12345).endsWith(QLatin1String(" c)")));
}

void TestPlayersCaption::centredTopLeft_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("topLeft");

    // The top-left is half the size difference: (800 - 100) / 2 = 350 and (600 - 80) / 2 = 260.
    QTest::newRow("smaller") << QSize(800, 600) << QSize(100, 80) << QPoint(350, 260);
    // An odd difference rounds down: 699 / 2 gives 349 and 519 / 2 gives 259.
    QTest::newRow("odd difference") << QSize(800, 600) << QSize(101, 81) << QPoint(349, 259);
    QTest::newRow("same size") << QSize(800, 600) << QSize(800, 600) << QPoint(0, 0);
    // A larger image gets a negative offset and overflows equally on both sides: (800 - 1000) / 2
    // = -100.
    QTest::newRow("wider, cut left and right")
        << QSize(800, 600) << QSize(1000, 60) << QPoint(-100, 270);
    QTest::newRow("larger both ways") << QSize(800, 600) << QSize(1200, 900) << QPoint(-200, -150);
}

void TestPlayersCaption::centredTopLeft()
{
    QFETCH(QSize, window);
    QFETCH(QSize, image);
    QFETCH(QPoint, topLeft);
    QCOMPARE(MediaGeometry::centredTopLeft(window, image), topLeft);
}

void TestPlayersCaption::videoWindowFollowsVideo()
{
    // The window is the video plus the given extra height, 240 + 23 = 263. videoAreaSize undoes
    // that and stops at zero when the window is shorter than the extra height: 10 - 23 gives 0,
    // not -13.
    QCOMPARE(MediaGeometry::videoWindowSize({320, 240}, 23), QSize(320, 263));
    QCOMPARE(MediaGeometry::videoAreaSize({320, 263}, 23), QSize(320, 240));
    QCOMPARE(MediaGeometry::videoAreaSize({320, 10}, 23), QSize(320, 0));
}

QTEST_GUILESS_MAIN(TestPlayersCaption)
#include "tst_players_caption.moc"
