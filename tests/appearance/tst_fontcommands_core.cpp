/*
 * Checks the pure size rules of FontSizeSteps: enlarged and reduced step a size, and the after
 * functions return an Enabling whose optional flags turn commands on or off. The local Commands
 * struct keeps the current state and changes a flag only where the Enabling holds a value, so an
 * empty value leaves that command as it was. The tests press a command while it is enabled, apply
 * one choice to disabled commands, and check the ends of the one-byte size range.
 */
#include "appearance/FontSizeSteps.h"

#include <QtTest>

// The size rules of the font commands, pressed as a user would: a command
// is pressed only while it is enabled.
class TestFontCommandsCore : public QObject {
    Q_OBJECT
private slots:
    void pressUntilDisabled_data();
    void pressUntilDisabled();
    void enablingAfterChoice_data();
    void enablingAfterChoice();
    void sizesStayInOneByte();
};

namespace {
struct Commands {
    bool increase = true;
    bool decrease = true;
    void apply(const FontSizeSteps::Enabling& e)
    {
        increase = e.increase.value_or(increase);
        decrease = e.decrease.value_or(decrease);
    }
};
} // namespace

void TestFontCommandsCore::pressUntilDisabled_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("enlarge");
    QTest::addColumn<QList<int>>("sizes");
    // Sizes step by two; reaching 18 upward or 8 downward disables the command. From 18 one press
    // still goes to 20, since the command starts enabled, and 20 then disables it.
    QTest::newRow("12 up") << 12 << true << QList<int>{14, 16, 18};
    QTest::newRow("12 down") << 12 << false << QList<int>{10, 8};
    QTest::newRow("18 at start, up") << 18 << true << QList<int>{20};
    QTest::newRow("odd 13 up") << 13 << true << QList<int>{15, 17, 19};
    QTest::newRow("odd 13 down") << 13 << false << QList<int>{11, 9, 7};
}

void TestFontCommandsCore::pressUntilDisabled()
{
    QFETCH(int, start);
    QFETCH(bool, enlarge);
    QFETCH(QList<int>, sizes);
    Commands c; // both enabled when the window is created
    int size = start;
    QList<int> seen;
    // The cap of 20 presses ends a loop whose command never disables.
    while ((enlarge ? c.increase : c.decrease) && seen.size() < 20) {
        size = enlarge ? FontSizeSteps::enlarged(size) : FontSizeSteps::reduced(size);
        c.apply(enlarge ? FontSizeSteps::afterEnlarge(size) : FontSizeSteps::afterReduce(size));
        seen << size;
    }
    QCOMPARE(seen, sizes);
    // The other command is enabled by each press.
    QVERIFY(enlarge ? c.decrease : c.increase);
}

void TestFontCommandsCore::enablingAfterChoice_data()
{
    QTest::addColumn<bool>("favourite"); // else the settings OK
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<bool>("decrease");
    // The commands start disabled: a favourite sets both, OK only enables.
    QTest::newRow("favourite 14") << true << 14 << true << true;
    QTest::newRow("favourite 18") << true << 18 << false << true;
    // 17 lies between the limits, so a favourite enables both.
    QTest::newRow("favourite 17") << true << 17 << true << true;
    QTest::newRow("favourite 8") << true << 8 << true << false;
    QTest::newRow("OK 12") << false << 12 << true << true;
    QTest::newRow("OK 18") << false << 18 << false << true;
    QTest::newRow("OK 8") << false << 8 << true << false;
}

void TestFontCommandsCore::enablingAfterChoice()
{
    QFETCH(bool, favourite);
    QFETCH(int, size);
    QFETCH(bool, increase);
    QFETCH(bool, decrease);
    // Both commands start disabled here.
    Commands c{false, false};
    c.apply(favourite ? FontSizeSteps::afterFavourite(size) : FontSizeSteps::afterSettingsOk(size));
    QCOMPARE(c.increase, increase);
    QCOMPARE(c.decrease, decrease);
    if (!favourite) {
        // OK never disables a command.
        Commands on;
        on.apply(FontSizeSteps::afterSettingsOk(size));
        QVERIFY(on.increase && on.decrease);
    }
}

void TestFontCommandsCore::sizesStayInOneByte()
{
    // 0 steps to 2; 254 would step to 256 and is held at 255, which stays; downward the floor is
    // 1.
    QCOMPARE(FontSizeSteps::enlarged(0), 2);
    QCOMPARE(FontSizeSteps::enlarged(254), 255);
    QCOMPARE(FontSizeSteps::enlarged(255), 255);
    QCOMPARE(FontSizeSteps::reduced(2), 1);
    QCOMPARE(FontSizeSteps::reduced(1), 1);
}

QTEST_GUILESS_MAIN(TestFontCommandsCore)
#include "tst_fontcommands_core.moc"
