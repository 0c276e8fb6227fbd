#include "frame/NavigationHistory.h"

#include <QtTest>

class TestNavigationHistory : public QObject {
    Q_OBJECT
private slots:
    void sameArticleAddsNothing();
    void visitAfterBackOverwrites();
    void keepsTheLatestThousand();
};

void TestNavigationHistory::sameArticleAddsNothing()
{
    NavigationHistory h;
    h.start(1);
    QVERIFY(!h.record(1));
    QVERIFY(!h.canGoBack());
    QVERIFY(h.record(2));
    QVERIFY(!h.record(2));
    QCOMPARE(h.position(), 2);
    QCOMPARE(h.back(), 1);
    QVERIFY(!h.record(1)); // the display after Back finds its own article
    QVERIFY(!h.canGoBack());
    QCOMPARE(h.back(), 0);
    QCOMPARE(h.position(), 1);
}

void TestNavigationHistory::visitAfterBackOverwrites()
{
    NavigationHistory h;
    h.start(1);
    h.record(2);
    h.record(3);
    QCOMPARE(h.back(), 2);
    QCOMPARE(h.back(), 1);
    QVERIFY(h.record(4));
    QCOMPARE(h.position(), 2);
    QCOMPARE(h.entry(2), 4);
    QCOMPARE(h.back(), 1);
}

void TestNavigationHistory::keepsTheLatestThousand()
{
    NavigationHistory h;
    h.start(1);
    for (int k = 2; k <= NavigationHistory::capacity + 5; ++k)
        QVERIFY(h.record(k));
    QCOMPARE(h.position(), NavigationHistory::capacity);
    QCOMPARE(h.entry(1), 6);
    QCOMPARE(h.entry(NavigationHistory::capacity), NavigationHistory::capacity + 5);
    QCOMPARE(h.entry(NavigationHistory::capacity + 1), 0);

    for (int k = NavigationHistory::capacity + 4; k >= 6; --k)
        QCOMPARE(h.back(), k);
    QVERIFY(!h.canGoBack());
    QCOMPARE(h.back(), 0);

    // Back at the bottom of a full table, a visit overwrites above it.
    QVERIFY(h.record(7));
    QCOMPARE(h.position(), 2);
    QCOMPARE(h.entry(2), 7);
}

QTEST_APPLESS_MAIN(TestNavigationHistory)
#include "tst_navigationhistory.moc"
