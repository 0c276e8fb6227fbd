/*
 * Checks NavigationHistory without any widgets. It is a table of visited article numbers: start
 * fills position 1, record writes above the current position, back and forward move along the
 * table, and recent lists the articles. back and forward return the article at the new position,
 * or 0 when there is none. The tests imitate the window: after Back or Forward, the article shown
 * is recorded again, and record returns false when it matches the current entry.
 */
#include "window/NavigationHistory.h"

#include <QtTest>

class TestNavigationHistory : public QObject {
    Q_OBJECT
private slots:
    void sameArticleAddsNothing();
    void visitAfterBackOverwrites();
    void keepsTheLatestThousand();
    void forwardUndoesBack_data();
    void forwardUndoesBack();
    void recentList_data();
    void recentList();
};

void TestNavigationHistory::sameArticleAddsNothing()
{
    NavigationHistory h;
    h.start(1);
    // Recording the article already at the current position returns false and changes neither the
    // position nor the table.
    QVERIFY(!h.record(1));
    QVERIFY(!h.canGoBack());
    QVERIFY(h.record(2));
    QVERIFY(!h.record(2));
    QCOMPARE(h.position(), 2);
    // Back from position 2 returns article 1. With nothing below, the next back returns 0 and the
    // position stays at 1.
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
    // After two Backs the position is 1. Visiting 4 writes it at position 2 in place of 2 and
    // drops 3 above it, so Back from there leads to 1 again.
    QVERIFY(h.record(4));
    QCOMPARE(h.position(), 2);
    QCOMPARE(h.entry(2), 4);
    QCOMPARE(h.back(), 1);
}

void TestNavigationHistory::keepsTheLatestThousand()
{
    NavigationHistory h;
    h.start(1);
    // Start plus capacity + 4 records gives capacity + 5 articles. The oldest five (1 to 5) fall
    // off, so position 1 holds 6 and the top holds capacity + 5.
    for (int k = 2; k <= NavigationHistory::capacity + 5; ++k)
        QVERIFY(h.record(k));
    QCOMPARE(h.position(), NavigationHistory::capacity);
    QCOMPARE(h.entry(1), 6);
    QCOMPARE(h.entry(NavigationHistory::capacity), NavigationHistory::capacity + 5);
    QCOMPARE(h.entry(NavigationHistory::capacity + 1), 0);

    // Walking back from the top returns capacity + 4 down to 6 in capacity - 1 steps. At position
    // 1, back returns 0.
    for (int k = NavigationHistory::capacity + 4; k >= 6; --k)
        QCOMPARE(h.back(), k);
    QVERIFY(!h.canGoBack());
    QCOMPARE(h.back(), 0);

    // Back at the bottom of a full table, a visit overwrites above it.
    QVERIFY(h.record(7));
    QCOMPARE(h.position(), 2);
    QCOMPARE(h.entry(2), 7);
}

// Steps: a number visits that article, "<" is Back, ">" is Forward. The
// result is the article each step shows (0: nothing) and what Forward may
// do at the end.
void TestNavigationHistory::forwardUndoesBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("canForward");
    // In "back then forward", visits 2 and 3 reach position 3. Two Backs show 2 and 1, each
    // re-recorded without change. Two Forwards then show 2 and 3 and reach the top, so no Forward
    // is left.
    QTest::newRow("nothing to redo") << QStringList{"2", ">"} << QList<int>{2, 0} << false;
    QTest::newRow("back then forward")
        << QStringList{"2", "3", "<", "<", ">", ">"} << QList<int>{2, 3, 2, 1, 2, 3} << false;
    QTest::newRow("forward stops at the top")
        << QStringList{"2", "<", ">", ">"} << QList<int>{2, 1, 2, 0} << false;
    QTest::newRow("new visit clears forward")
        << QStringList{"2", "3", "<", "<", "4", ">"} << QList<int>{2, 3, 2, 1, 4, 0} << false;
    // Recording 2 right after Back has shown 2 matches the current entry, so nothing is
    // overwritten and 3 stays reachable by Forward.
    QTest::newRow("same article again keeps forward")
        << QStringList{"2", "3", "<", "2"} << QList<int>{2, 3, 2, 2} << true;
    QTest::newRow("forward part left after back")
        << QStringList{"2", "3", "<"} << QList<int>{2, 3, 2} << true;
}

void TestNavigationHistory::forwardUndoesBack()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, shown);
    QFETCH(bool, canForward);
    NavigationHistory h;
    h.start(1);
    QList<int> got;
    for (const QString& s : steps) {
        int k = 0;
        if (s == "<")
            k = h.back();
        else if (s == ">")
            k = h.forward();
        else
            k = s.toInt();
        // A step that returns 0 shows nothing, so nothing is recorded for it.
        if (k > 0)
            h.record(k); // the display that follows records what it shows
        got << k;
    }
    QCOMPARE(got, shown);
    QCOMPARE(h.canGoForward(), canForward);
}

void TestNavigationHistory::recentList_data()
{
    QTest::addColumn<QList<int>>("visits");
    QTest::addColumn<QList<int>>("recent");
    QTest::newRow("start only") << QList<int>{} << QList<int>{1};
    QTest::newRow("newest first") << QList<int>{2, 3} << QList<int>{3, 2, 1};
    // The visits make the history 1, 2, 1, 3, 2. Read newest first, with each article kept once,
    // that gives 2, 3, 1.
    QTest::newRow("distinct") << QList<int>{2, 1, 3, 2} << QList<int>{2, 3, 1};
    QList<int> many;
    QList<int> last20;
    // Articles 1 to 30 are visited in turn, and only the 20 newest, 30 down to 11, are expected in
    // the list.
    for (int k = 2; k <= 30; ++k)
        many << k;
    for (int k = 30; k >= 11; --k)
        last20 << k;
    QTest::newRow("limit of twenty") << many << last20;
}

void TestNavigationHistory::recentList()
{
    QFETCH(QList<int>, visits);
    QFETCH(QList<int>, recent);
    NavigationHistory h;
    h.start(1);
    for (int k : visits)
        h.record(k);
    QCOMPARE(h.recent(), recent);
}

// No application object is created; NavigationHistory is used here with no widgets or event loop.
QTEST_APPLESS_MAIN(TestNavigationHistory)
#include "tst_navigationhistory.moc"
