/*
 * Checks the "Найти все" match list model against small fixture books. Each test starts a search
 * over an article range and fills it by calling scanMore under a deadline. It then reads the
 * result back through the model's columns and roles, its row records, its status line or its step
 * walk. viewMatches gives the offsets that the article view's own find reports, so the list's
 * offsets can be compared with what the reader would highlight.
 */
#include "FixtureBook.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "search/MatchList.h"

#include <QtTest>

namespace {

// "щука" in articles 2 (twice, once in a header) and 4; article 3 has "Щукарь"
// (no whole word) and article 1 none.
void writePikeBook(FixtureBook& f)
{
    f.addArticle("1.", "Река", "Река течёт.");
    f.addArticle("1.1.", "Щука", "<HEADER>Щука\r\nЩука караулит добычу в траве у берега реки.");
    f.addArticle("2.", "Дед", "Дед Щукарь рассказывал.");
    f.addArticle("3.", "Озеро", "В озере живёт щука.\r\nИ окунь.");
    f.write();
}

// Searches the article as the view shows it, after ArticleMarkup has applied its markup, so
// offsets count in displayed text. Each search restarts just past the previous hit, so hits never
// overlap: "аа" in "ааааа" gives 0 and 2, then nothing from 4.
QList<qsizetype> viewMatches(const BookStore& book, int n, const QString& what, int options)
{
    const QString shown = ArticleMarkup::apply(book.articleText(n)).text;
    QList<qsizetype> found;
    for (qsizetype p = TextFinder::find(shown, what, 0, -1, options); p >= 0;
         p = TextFinder::find(shown, what, p + what.size(), -1, options))
        found << p;
    return found;
}

} // namespace

// The "Найти все" list: the rows, their counts and excerpts, the walk over
// all matches, and agreement with the view's own find.
class TestMatchList : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void excerptAroundFirstMatch();
    void agreesWithTheView_data();
    void agreesWithTheView();
    void filledInSlicesAndStopped();
    void statusLine_data();
    void statusLine();
    void stepsAcrossArticles();
};

void TestMatchList::rows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::addColumn<QList<int>>("articles");
    QTest::addColumn<QList<int>>("counts");
    // Article n is the n-th one added by writePikeBook. Article 2 matches in its header and its
    // body, 3 through "Щукарь", and 4 once. Whole word drops 3, and match case drops 4, whose
    // "щука" is lower case.
    QTest::newRow("any case") << "щука" << 0 << QList<int>{2, 3, 4} << QList<int>{2, 1, 1};
    QTest::newRow("whole word") << "щука" << int(TextFinder::WholeWord) << QList<int>{2, 4}
                                << QList<int>{2, 1};
    QTest::newRow("match case") << "Щука" << int(TextFinder::MatchCase) << QList<int>{2, 3}
                                << QList<int>{2, 1};
    QTest::newRow("nowhere") << "кит" << 0 << QList<int>{} << QList<int>{};
}

void TestMatchList::rows()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    QFETCH(QList<int>, articles);
    QFETCH(QList<int>, counts);
    FixtureBook f;
    writePikeBook(f);
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    // The loop keeps calling scanMore until it returns false, so the whole range 1 to pairCount
    // has been searched before the rows are read.
    list.start(book, text, options, 1, book.pairCount());
    while (list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
    QList<int> gotArticles, gotCounts;
    for (int r = 0; r < list.rowCount(); ++r) {
        gotArticles << list.data(list.index(r, MatchList::NumberColumn)).toInt();
        gotCounts << list.data(list.index(r, MatchList::CountColumn)).toInt();
    }
    QCOMPARE(gotArticles, articles);
    QCOMPARE(gotCounts, counts);
    // The title column joins the article number and the title, here for article 2.
    if (!articles.isEmpty())
        QCOMPARE(list.data(list.index(0, MatchList::TitleColumn)).toString(), QString("1.1. Щука"));
}

void TestMatchList::excerptAroundFirstMatch()
{
    FixtureBook f;
    f.addArticle("1.", "Длинная", QString(60, 'a') + "\r\nщука" + QString(50, 'b'));
    f.addArticle("2.", "Короткая", "щука");
    f.write();
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    // The search text is upper case with no case option, yet the excerpt's match part shows the
    // article's own lower-case letters.
    list.start(book, "ЩУКА", 0, 1, 2);
    list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever));
    QCOMPARE(list.rowCount(), 2);
    const QModelIndex first = list.index(0, MatchList::ExcerptColumn);
    // Forty characters are kept on each side of the match. Before it come the last 38 a's plus the
    // CR LF, which shows as two spaces; after it come 40 of the 50 b's.
    QCOMPARE(first.data(MatchList::BeforeRole).toString(), QString(38, 'a') + "  ");
    QCOMPARE(first.data(MatchList::MatchRole).toString(), QString("щука"));
    QCOMPARE(first.data(MatchList::AfterRole).toString(), QString(40, 'b'));
    const QModelIndex second = list.index(1, MatchList::ExcerptColumn);
    // With nothing around the match, the before part is empty and the display text is the match
    // alone.
    QCOMPARE(second.data(MatchList::BeforeRole).toString(), QString());
    QCOMPARE(second.data().toString(), QString("щука"));
}

void TestMatchList::agreesWithTheView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::newRow("word") << "щука" << 0;
    QTest::newRow("whole word") << "щука" << int(TextFinder::WholeWord);
    QTest::newRow("overlapping") << "аа" << 0;
    // Spans the line break in article 2, whose shown text begins "Щука\r\nЩука" once the header
    // marker is gone.
    QTest::newRow("header text") << "Щука\r\nЩука" << int(TextFinder::MatchCase);
    // The fifth article holds both "a?c" and "abc", so the list and the view must treat the '?'
    // alike.
    QTest::newRow("wildcards are literal") << "a?c" << 0;
}

void TestMatchList::agreesWithTheView()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    FixtureBook f;
    writePikeBook(f);
    f.addArticle("4.", "Знаки", "ааааа a?c abc");
    f.write();
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    list.start(book, text, options, 1, book.pairCount());
    list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever));
    int r = 0;
    // Rows must follow article order, with one row for each article where the view finds something
    // and none for the others. r counts the rows checked so far, and the final compare rules out
    // extra rows.
    for (int n = 1; n <= book.pairCount(); ++n) {
        const QList<qsizetype> expected = viewMatches(book, n, text, options);
        if (expected.isEmpty())
            continue;
        QVERIFY(r < list.rowCount());
        QCOMPARE(list.row(r).article, n);
        QCOMPARE(list.row(r).offsets, expected);
        ++r;
    }
    QCOMPARE(list.rowCount(), r);
}

void TestMatchList::filledInSlicesAndStopped()
{
    FixtureBook f;
    for (int k = 1; k <= 30; ++k)
        f.addArticle(QString("%1.").arg(k), QString("Статья %1").arg(k), "Щука и ещё щука.");
    f.write();
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.start(book, "щука", 0, 1, 30);
    QVERIFY(list.isRunning());
    // An expired deadline still searches one article per slice.
    QVERIFY(list.scanMore(QDeadlineTimer(0)));
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.searched(), 1);
    // Each slice adds one article and so one row, and each new row raises its own rowsInserted.
    QVERIFY(list.scanMore(QDeadlineTimer(0)));
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(inserted.size(), 2);
    list.stop();
    QVERIFY(!list.isRunning());
    // After stop, scanMore does no work and returns false even with an endless deadline.
    QVERIFY(!list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever)));
    QCOMPARE(list.rowCount(), 2);
    // 4 is two searched articles times two matches each.
    QCOMPARE(list.matchCount(), 4);
    list.clear();
    QCOMPARE(list.rowCount(), 0);
    QVERIFY(!list.step(true).isValid());
}

void TestMatchList::statusLine_data()
{
    // Slices of one article each, then the list stopped, or left running,
    // or filled to its end; every article holds "щука" twice.
    QTest::addColumn<int>("slices");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("line");
    // Each slice searches one article with two hits, so two slices report 4 matches.
    QTest::newRow("running") << 2 << "run" << "Найти все: статья 2 из 40, совпадений 4";
    // The article word follows the count: 1 and 21 take "статье", while 3 and 11 take "статьях".
    QTest::newRow("stopped after 1") << 1 << "stop" << "Поиск прерван: найдено 2 в 1 статье из 40";
    QTest::newRow("stopped after 3")
        << 3 << "stop" << "Поиск прерван: найдено 6 в 3 статьях из 40";
    QTest::newRow("stopped after 11")
        << 11 << "stop" << "Поиск прерван: найдено 22 в 11 статьях из 40";
    QTest::newRow("stopped after 21")
        << 21 << "stop" << "Поиск прерван: найдено 42 в 21 статье из 40";
    // Forty slices have already searched every article, so stopping then gives the finished line
    // and wasStopped stays false.
    QTest::newRow("stopped after the last")
        << 40 << "stop" << "Найдено совпадений: 80, статей: 40";
    QTest::newRow("done") << 0 << "end" << "Найдено совпадений: 80, статей: 40";
}

void TestMatchList::statusLine()
{
    QFETCH(int, slices);
    QFETCH(QString, then);
    QFETCH(QString, line);
    FixtureBook f;
    for (int k = 1; k <= 40; ++k)
        f.addArticle(QString("%1.").arg(k), QString("Статья %1").arg(k), "Щука и ещё щука.");
    f.write();
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    list.start(book, "щука", 0, 1, 40);
    for (int i = 0; i < slices; ++i)
        list.scanMore(QDeadlineTimer(0));
    if (then == "stop")
        list.stop();
    else if (then == "end")
        while (list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
        }
    QCOMPARE(list.statusLine(), line);
    QCOMPARE(list.wasStopped(), line.startsWith("Поиск прерван"));

    list.start(book, "окунь", 0, 1, 40); // nothing to find: the caller says so
    while (list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
    QCOMPARE(list.statusLine(), QString());
}

void TestMatchList::stepsAcrossArticles()
{
    FixtureBook f;
    writePikeBook(f);
    BookStore book;
    QVERIFY(book.open(f.folder()));
    MatchList list;
    list.start(book, "щука", 0, 1, book.pairCount());
    list.scanMore(QDeadlineTimer(QDeadlineTimer::Forever));
    QList<QPair<int, qsizetype>> forward;
    for (int i = 0; i < 5; ++i) {
        // step(true) moves to the next match after the current one and crosses article boundaries;
        // each Hit is read back through article and offset.
        const MatchList::Hit h = list.step(true);
        forward << qMakePair(list.article(h), list.offset(h));
    }
    // Article 2 shows "Щука\r\nЩука ..." (marker removed); the walk wraps.
    const QList<QPair<int, qsizetype>> expected = {{2, 0}, {2, 6}, {3, 4}, {4, 14}, {2, 0}};
    QCOMPARE(forward, expected);
    // Stepping backwards from the wrapped first hit lands on the last hit, in article 4.
    const MatchList::Hit back = list.step(false);
    QCOMPARE(list.article(back), 4);
    list.setCurrent({});
    QCOMPARE(list.article(list.step(false)), 4); // from nothing, backwards is the last
}

QTEST_APPLESS_MAIN(TestMatchList)
#include "tst_matchlist.moc"
