/*
 * Checks the pure pieces behind article display. ArticleMarkup::apply removes <HEADER> and
 * <BULLET> markers and records the runs they format, and LinkRow parsing is tested alongside it.
 * LinkTables shifts link offsets past the removed markers, colours links, sorts them into tables
 * and steps between them, and TextFinder::find searches the text. The marker handling is also
 * compared with plainPass, a one-marker-at-a-time reference, on thousands of random texts.
 */
#include "book/ArticleMarkup.h"
#include "book/LinkRow.h"
#include "book/LinkTables.h"
#include "book/TextFinder.h"

#include <QtTest>

#include <random>

using Run = ArticleMarkup::Run;
// Lets addColumn and QFETCH carry lists of runs.
Q_DECLARE_METATYPE(QList<Run>)

class TestArticleMarkup : public QObject {
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void passesAgreeWithPlainRemoval();
    void linkOffsets_data();
    void linkOffsets();
    void linkColours_data();
    void linkColours();
    void tablesAndTargets();
    void stepLink_data();
    void stepLink();
    void rowFieldsAreSixteenBit_data();
    void rowFieldsAreSixteenBit();
    void find_data();
    void find();
};

void TestArticleMarkup::passes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<Run>>("headers");
    QTest::addColumn<QList<Run>>("bullets");

    QTest::newRow("header title") << "<HEADER>Title\r\nText"
                                  << "Title\r\nText" << QList<Run>{{0, 5}} << QList<Run>{};
    // The header pass runs first and the bullet pass only searches from where it ended, so the
    // bullet before the header stays in the text as written; both runs are counted in the text
    // without the header marker.
    QTest::newRow("bullet then header then bullet")
        << "<BULLET>a\r\n<HEADER>B\r\n<BULLET>c"
        << "<BULLET>a\r\nB\r\nc" << QList<Run>{{11, 1}} << QList<Run>{{14, 1}};
    // The marker sits at 3 and the line-break search starts at 4, past the CR LF right there, so
    // the run {3, 6} covers that break and "next" up to the following CR LF at 9.
    QTest::newRow("empty marker line formats the next line")
        << "x\r\n<HEADER>\r\nnext\r\nlast"
        << "x\r\n\r\nnext\r\nlast" << QList<Run>{{3, 6}} << QList<Run>{};
    // With no CR LF after the marker the run goes to the end of text: "end" at 3, length 3.
    QTest::newRow("marker on the last line") << "a\r\n<BULLET>end"
                                             << "a\r\nend" << QList<Run>{} << QList<Run>{{3, 3}};
    QTest::newRow("two bullets") << "<BULLET>one\r\n<BULLET>two\r\n"
                                 << "one\r\ntwo\r\n"
                                 << QList<Run>{} << QList<Run>{{0, 3}, {5, 3}};
    QTest::newRow("no markers") << "plain"
                                << "plain" << QList<Run>{} << QList<Run>{};
}

void TestArticleMarkup::passes()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QList<Run>, headers);
    QFETCH(QList<Run>, bullets);
    const ArticleMarkup m = ArticleMarkup::apply(stored);
    QCOMPARE(m.text, shown);
    QCOMPARE(m.headerRuns, headers);
    QCOMPARE(m.bulletRuns, bullets);
}

namespace {

// The passes as the rule states them, one marker at a time: find it without
// regard to case from the cursor, remove it, format up to the CR LF found
// from one character after its place.
qsizetype plainPass(QString* text, const QString& marker, qsizetype from,
                    QList<qsizetype>* positions, QList<Run>* runs)
{
    qsizetype cursor = from;
    for (;;) {
        const qsizetype p = text->indexOf(marker, cursor, Qt::CaseInsensitive);
        // Returning the cursor lets the bullet pass start where the header pass stopped, which
        // apply must match.
        if (p < 0)
            return cursor;
        text->remove(p, marker.size());
        // Searching from p + 1 skips a CR LF at the marker's own place, so an empty marker line
        // formats the line after it.
        qsizetype e = text->indexOf(QStringLiteral("\r\n"), p + 1);
        if (e < 0)
            e = text->size();
        runs->append({p, e - p});
        positions->append(p);
        // The next marker is sought from the end of this run, so a second marker inside the
        // formatted run stays in the text.
        cursor = e;
    }
}

} // namespace

// Random texts of markers in any case, broken markers, markers that a
// removal joins, Cyrillic letters that look like a marker's, lone CR and LF: the same text, runs
// and positions as removing the markers one by one.
void TestArticleMarkup::passesAgreeWithPlainRemoval()
{
    static const char* const pieces[] = {"<HEADER>", "<header>", "<HeAdEr>", "<BULLET>", "<bullet>",
                                         "<BULL",    "ET>",      "<HEAD",    "<",        ">",
                                         "\r\n",     "\r",       "\n",       "a",        " ",
                                         "Ñ",     "<<BULLET>"};
    constexpr int pieceCount = int(sizeof(pieces) / sizeof(pieces[0]));
    // A fixed seed keeps the 3000 texts the same on every run, so a failure can be repeated.
    std::mt19937 rng(25);
    for (int round = 0; round < 3000; ++round) {
        QString stored;
        // From 0 to 23 pieces, so the empty text is tried too.
        const int n = int(rng() % 24);
        for (int i = 0; i < n; ++i)
            stored += QString::fromUtf8(pieces[rng() % pieceCount]);

        QString text = stored;
        QList<qsizetype> headerPositions, bulletPositions;
        QList<Run> headerRuns, bulletRuns;
        const qsizetype after =
            plainPass(&text, QStringLiteral("<HEADER>"), 0, &headerPositions, &headerRuns);
        plainPass(&text, QStringLiteral("<BULLET>"), after, &bulletPositions, &bulletRuns);

        const ArticleMarkup m = ArticleMarkup::apply(stored);
        QCOMPARE(m.text, text);
        QCOMPARE(m.headerRuns, headerRuns);
        QCOMPARE(m.headerPositions, headerPositions);
        QCOMPARE(m.bulletRuns, bulletRuns);
        QCOMPARE(m.bulletPositions, bulletPositions);
    }
}

void TestArticleMarkup::linkOffsets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("shownStart");
    QTest::addColumn<int>("tableStart");

    const QString headed = "<HEADER>" + QString(20, 'T') + "\r\n" + QString(40, 'x');
    // The header marker's 8 characters come off before the link: 30 becomes 22.
    QTest::newRow("after a header line") << headed << 30 << 22 << 22;
    const QString bulleted = QString(38, 'x') + "\r\n<BULLET>" + QString(30, 'y');
    // The link starts right after the bullet marker, so 48 shifts by 8 to 40.
    QTest::newRow("just after a bullet marker") << bulleted << 48 << 40 << 40;
    QTest::newRow("before the bullet marker") << bulleted << 30 << 30 << 30;
    // The article table stores 1 for a link that starts at 0, while the span keeps 0.
    QTest::newRow("at offset 0") << QString("link text") << 0 << 0 << 1;
    // A header above a bulleted list: the bullet positions are counted
    // without the header marker, so the header shift comes first.
    const QString glossary = "<HEADER>Header\r\nSee word\r\n<BULLET>Term rest";
    QTest::newRow("header, link just before a bullet line") << glossary << 20 << 12 << 12;
    // Stored 34 is "Term" after both markers: 34 − 8 − 8 = 18; at 20 only the header marker
    // precedes the link, giving 12.
    QTest::newRow("header, link just after the bullet marker") << glossary << 34 << 18 << 18;
}

void TestArticleMarkup::linkOffsets()
{
    QFETCH(QString, stored);
    QFETCH(int, start);
    QFETCH(int, shownStart);
    QFETCH(int, tableStart);
    const ArticleMarkup m = ArticleMarkup::apply(stored);
    LinkRow row;
    // A four-character article link from start to start + 4.
    QVERIFY(LinkRow::parse(QString("1,A,%1,%2,#1.").arg(start).arg(start + 4), &row));
    const LinkTables t = LinkTables::build({row}, m, "/m\\");
    QCOMPARE(t.spans[0].start, shownStart);
    QCOMPARE(t.spans[0].length, 4);
    QCOMPARE(t.articleLinks[0].start, tableStart);
    // The table's end is the shifted end, even where its start was entered as 1.
    QCOMPARE(t.articleLinks[0].end, shownStart + 4);
}

void TestArticleMarkup::linkColours_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("color");
    using C = LinkTables::Color;
    QTest::newRow("article") << "1,A,0,1,#1." << int(C::ArticleLink);
    QTest::newRow("bmp") << "1,M,0,1,a.bmp" << int(C::PictureLink);
    QTest::newRow("avi") << "1,M,0,1,b.avi" << int(C::MediaLink);
    QTest::newRow("exe") << "1,M,0,1,c.exe" << int(C::MediaLink);
    // The last extension decides: .avi wins over .jpg.
    QTest::newRow("video over picture") << "1,M,0,1,a.jpg.avi" << int(C::MediaLink);
    QTest::newRow("program") << "1,P,0,1,xterm" << int(C::MediaLink);
    // An unknown kind keeps the text colour, and so does media with an unknown extension.
    QTest::newRow("unknown kind") << "1,X,0,1,#1." << int(C::Text);
    QTest::newRow("media without a known type") << "1,M,0,1,notes.txt" << int(C::Text);
}

void TestArticleMarkup::linkColours()
{
    QFETCH(QString, row);
    QFETCH(int, color);
    LinkRow r;
    QVERIFY(LinkRow::parse(row, &r));
    QCOMPARE(int(LinkTables::colorOf(r)), color);
}

void TestArticleMarkup::rowFieldsAreSixteenBit_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("taken");
    // Each field must fit a signed 16-bit value; both edges of that range are accepted, and one
    // past either edge is refused.
    QTest::newRow("edges") << "32767,A,-32768,32767,#2." << true;
    QTest::newRow("extreme start and end") << "1,A,-2147483648,2147483647,#2." << false;
    QTest::newRow("start past 16 bits") << "1,A,32768,32769,#2." << false;
    QTest::newRow("article past 16 bits") << "65537,A,0,1,#2." << false;
    QTest::newRow("end below 16 bits") << "1,A,0,-32769,#2." << false;
}

void TestArticleMarkup::rowFieldsAreSixteenBit()
{
    QFETCH(QString, row);
    QFETCH(bool, taken);
    LinkRow r;
    QCOMPARE(LinkRow::parse(row, &r), taken);
    if (!taken)
        return;
    // The shift past markers and the tables keep such a row in range.
    const ArticleMarkup m = ArticleMarkup::apply(QString("<BULLET>a<HEADER>b\r\n").repeated(3));
    const LinkTables t = LinkTables::build({r}, m, "/m\\");
    QCOMPARE(t.spans.size(), 1);
    // For the edge row that length is 32767 − (−32768) = 65535, so after the markers' shift the
    // span must still hold more than the row's 16 bits.
    QCOMPARE(t.spans[0].length, r.end - r.start);
}

void TestArticleMarkup::tablesAndTargets()
{
    QList<LinkRow> rows;
    for (const char* line : {"1,M,0,3,a.avi", "1,A,4,6,#2.", "1,M,7,9,b.bmp", "1,X,10,12,#3.",
                             "1,P,13,15,^<MEDIADIR>DOCS\\A.DOC", "1,M,16,18,c.jpg"}) {
        LinkRow r;
        QVERIFY(LinkRow::parse(line, &r));
        rows << r;
    }
    const LinkTables t = LinkTables::build(rows, ArticleMarkup::apply(QString(20, 'x')), "D:\\M\\");
    // The X row goes with the A row into the article table, keeping its target #3.
    QCOMPARE(t.articleLinks.size(), 2);
    QCOMPARE(t.articleLinks[1].target, "#3.");
    QCOMPARE(t.mediaLinks.size(), 4);
    QCOMPARE(t.pictureList,
             (QStringList{"D:\\M\\a.avi", "D:\\M\\b.bmp", "^D:\\M\\DOCS\\A.DOC", "D:\\M\\c.jpg"}));
}

void TestArticleMarkup::stepLink_data()
{
    // Article links start at 5 and 20, media links at 1 (entered for 0) and 12.
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("expected");
    QTest::newRow("forward from the top") << 0 << true << 30 << 1;
    // From a caret on a link's start the step goes to the nearest later start in either table,
    // here the media link at 12.
    QTest::newRow("forward: nearest of the two tables") << 5 << true << 30 << 12;
    QTest::newRow("forward onto an article link") << 12 << true << 30 << 20;
    // With no later link the caret goes to the text's end.
    QTest::newRow("forward past the last link: end of text") << 20 << true << 30 << 30;
    // The next start, 20, lies past a 15-character text, so the step stops at 15.
    QTest::newRow("forward beyond a shortened text") << 12 << true << 15 << 15;
    QTest::newRow("back to the link before") << 20 << false << 30 << 12;
    // Inside the link at 5..8 the step back lands on its start.
    QTest::newRow("back from inside a link") << 7 << false << 30 << 5;
    // Nothing starts before 1, so the step back goes to the top.
    QTest::newRow("back before the first link: top") << 1 << false << 30 << 0;
}

void TestArticleMarkup::stepLink()
{
    QFETCH(int, caret);
    QFETCH(bool, forward);
    QFETCH(int, textLength);
    QFETCH(int, expected);
    LinkTables t;
    t.articleLinks = {{5, 8, "#2.", 'A'}, {20, 24, "#3.", 'A'}};
    t.mediaLinks = {{1, 3, "a.avi", 'M'}, {12, 15, "b.bmp", 'M'}};
    QCOMPARE(t.stepLink(caret, forward, textLength), expected);
}

void TestArticleMarkup::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Options are 0 to ignore case, 4 to match case and 2 for whole words, as the row names show.
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found");
    QTest::newRow("any case, Cyrillic") << "Рыба и рыбка"
                                        << "РЫБ" << 1 << -1 << 0 << 7;
    QTest::newRow("match case") << "Рыба и рыбка"
                                << "Рыб" << 1 << -1 << 4 << -1;
    QTest::newRow("whole word") << "рыбка рыба"
                                << "рыба" << 0 << -1 << 2 << 6;
    QTest::newRow("whole word at the end") << "рыбка"
                                           << "рыб" << 0 << -1 << 2 << -1;
    QTest::newRow("match must end before end") << "abcabc"
                                               << "abc" << 1 << 5 << 0 << -1;
    QTest::newRow("match may end at the end") << "abc abc"
                                              << "abc" << 1 << 7 << 0 << 4;
    QTest::newRow("question mark literal") << "a?c abc"
                                           << "a?c" << 0 << -1 << 0 << 0;
    QTest::newRow("star literal") << "abc a*c"
                                  << "a*c" << 0 << -1 << 0 << 4;
    QTest::newRow("hash literal") << "n1 n#"
                                  << "n#" << 0 << -1 << 0 << 3;
    QTest::newRow("line break counts two") << "a\r\nb"
                                           << "b" << 0 << -1 << 0 << 3;
}

void TestArticleMarkup::find()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, options);
    QFETCH(int, found);
    QCOMPARE(int(TextFinder::find(text, what, start, end, options)), found);
}

// These tests need no GUI application.
QTEST_GUILESS_MAIN(TestArticleMarkup)
#include "tst_articlemarkup.moc"
