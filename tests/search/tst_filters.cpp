/*
 * Table-driven tests of the type-to-filter rules: FoldedText matching, the subject-index rows
 * IndexFilter keeps, and ContentsFilter over a ContentsTree built from number and title pairs.
 * Each slot reads one row of its _data table with QFETCH and compares the result to the expected
 * columns. Across the cases, case differences and ё against е count as equal, and an empty typed
 * string keeps everything.
 */
#include "book/ContentsFilter.h"
#include "formats/FoldedText.h"
#include "search/IndexFilter.h"

#include <QtTest>

// The type-to-filter rules of the contents tree and the subject index.
class TestFilters : public QObject {
    Q_OBJECT
private slots:
    void folding_data();
    void folding();
    void indexRows_data();
    void indexRows();
    void contentsTree_data();
    void contentsTree();
};

void TestFilters::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    // The text side is given unfolded, so a true result here requires contains to fold "Щука"
    // itself before it finds "щу".
    QTest::newRow("case") << "Щука"
                          << "щУ" << true;
    // ё and е match in both directions and in any position, so "ёрш" finds "Ерш" and "лед" finds
    // "ЛЁД".
    QTest::newRow("ё typed for е") << "Ерш"
                                   << "ёрш" << true;
    QTest::newRow("е typed for ё") << "Ёрш"
                                   << "ерш" << true;
    QTest::newRow("Ё in the middle") << "ЛЁД"
                                     << "лед" << true;
    QTest::newRow("latin") << "Salmo Trutta"
                           << "TRUT" << true;
    QTest::newRow("absent") << "Окунь"
                            << "щу" << false;
    // An empty typed string passes every text, so clearing the field brings back the unfiltered
    // view.
    QTest::newRow("empty keeps") << "Окунь"
                                 << "" << true;
}

void TestFilters::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    QCOMPARE(FoldedText::contains(text, FoldedText::fold(typed)), kept);
}

void TestFilters::indexRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<bool>>("visible");
    // rows: "-Е-", "Ёрш", "Елец", "-Щ-", "Щука", "щучка"
    QTest::newRow("empty shows all") << "" << QList<bool>{true, true, true, true, true, true};
    // The dash-framed rows act as letter headings and drop out as soon as anything is typed.
    QTest::newRow("letter rows hidden")
        << "щу" << QList<bool>{false, false, false, false, true, true};
    QTest::newRow("ё folds") << "ерш" << QList<bool>{false, true, false, false, false, false};
    // Typing a heading's own text exactly still shows nothing, so headings are excluded by their
    // form, not by their letters.
    QTest::newRow("a letter row is no match")
        << "-щ-" << QList<bool>{false, false, false, false, false, false};
    // Blanks around the typed text are ignored, so "  елец " picks out only "Елец".
    QTest::newRow("blanks around")
        << "  елец " << QList<bool>{false, false, true, false, false, false};
}

void TestFilters::indexRows()
{
    QFETCH(QString, typed);
    QFETCH(QList<bool>, visible);
    // The expected lists are positional, so this row order must match the order of every visible
    // column above.
    const QStringList rows = {"-Е-", "Ёрш", "Елец", "-Щ-", "Щука", "щучка"};
    QCOMPARE(IndexFilter::visibleRows(rows, typed), visible);
}

void TestFilters::contentsTree_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<bool>>("visible");
    QTest::addColumn<int>("first");
    // 1. Рыбы / 1.1. Хищные / 1.1.1. Щука / 1.2. Мирные / 2. Ёжики
    QTest::newRow("empty keeps all") << "" << QList<bool>{true, true, true, true, true} << 0;
    // A match keeps its ancestors (1. and 1.1.) but not its siblings. firstMatch is the 1-based
    // number of the first matching node, 3 for "Щука".
    QTest::newRow("match with its parents")
        << "щу" << QList<bool>{true, true, true, false, false} << 3;
    // A matching parent does not pull in its children: "Хищные" shows, but "Щука" below it does
    // not.
    QTest::newRow("parent matches alone")
        << "хищ" << QList<bool>{true, true, false, false, false} << 2;
    QTest::newRow("ё") << "еж" << QList<bool>{false, false, false, false, true} << 5;
    // "ы" occurs in "Рыбы", "Хищные" and "Мирные", which are nodes 1, 2 and 4, so firstMatch is
    // the earliest of them, 1.
    QTest::newRow("several, first in load order")
        << "ы" << QList<bool>{true, true, false, true, false} << 1;
    // With no match nothing is shown and firstMatch is 0.
    QTest::newRow("nothing") << "кит" << QList<bool>{false, false, false, false, false} << 0;
}

void TestFilters::contentsTree()
{
    QFETCH(QString, typed);
    QFETCH(QList<bool>, visible);
    QFETCH(int, first);
    const QList<ContentsPair> pairs = {{"1.", "Рыбы"},
                                       {"1.1.", "Хищные"},
                                       {"1.1.1.", "Щука"},
                                       {"1.2.", "Мирные"},
                                       {"2.", "Ёжики"}};
    const ContentsTree tree = ContentsTree::build(pairs);
    // The node count is checked first because textOf below indexes pairs through each node's pair
    // field.
    QCOMPARE(tree.nodes.size(), 5);
    const auto textOf = [&](int k) {
        // k and each node's pair field are both 1-based, hence the two subtractions.
        return ContentsTree::nodeText(pairs[tree.nodes[k - 1].pair - 1], false);
    };
    const ContentsFilter f = ContentsFilter::apply(tree, textOf, typed);
    QCOMPARE(f.visible, visible);
    QCOMPARE(f.firstMatch, first);
}

QTEST_APPLESS_MAIN(TestFilters)
#include "tst_filters.moc"
