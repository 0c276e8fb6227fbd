#include "FixtureBook.h"
#include "formats/BookPaths.h"
#include "book/BookStore.h"
#include "book/ContentsTree.h"
#include "book/RangeLine.h"

#include <QtTest>

class TestBookStore : public QObject {
    Q_OBJECT
private slots:
    void missingContentsFile();
    void articleTexts();
    void malformedRangesGiveEmptyArticles();
    void rangeLineForms_data();
    void rangeLineForms();
    void linkRowsAsTheReadersSeeThem();
    void malformedRowsAreSkipped();
    void descriptions();
    void resolveTarget_data();
    void resolveTarget();
    void linkKinds();
    void namesAnyCase();
    void contentsTree_data();
    void contentsTree();
};

void TestBookStore::missingContentsFile()
{
    QTemporaryDir dir;
    BookStore b;
    QVERIFY(!b.open(dir.path()));
}

void TestBookStore::articleTexts()
{
    FixtureBook f;
    f.addArticle("1.", "Первая", "Текст первой\r\nстатьи");
    f.addArticle("1.1.", "Вторая", "Вторая");
    f.addArticle("2.", "Пустая", "");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.pairCount(), 3);
    QCOMPARE(b.articleText(1), "Текст первой\r\nстатьи");
    QCOMPARE(b.articleText(2), "Вторая");
    QCOMPARE(b.articleText(3), "");
    QCOMPARE(b.articleText(0), "");
    QCOMPARE(b.articleText(99), "");
    QCOMPARE(b.outlineNumber(2), "1.1.");
}

void TestBookStore::malformedRangesGiveEmptyArticles()
{
    FixtureBook f;
    for (int i = 1; i <= 5; ++i)
        f.addArticle(QString("%1.").arg(i), "T", "abcdef");
    f.rangeLines = {"5,5", "x,9", "1,9999999", "7"};
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.articleText(1), "");        // same number twice
    QCOMPARE(b.articleText(2), "");        // not a number
    QCOMPARE(b.articleText(3).size(), 30); // cut at the end of the text file
    QCOMPARE(b.articleText(4), "");        // no comma
    QCOMPARE(b.articleText(5), "");        // no line at all
}

void TestBookStore::rangeLineForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("form");
    QTest::addColumn<qint64>("length");
    QTest::newRow("plain") << QByteArray("11,25") << int(RangeLine::Valid) << qint64(14);
    QTest::newRow("blanks") << QByteArray(" 11 , 25 ") << int(RangeLine::Valid) << qint64(14);
    QTest::newRow("empty article") << QByteArray("5,5") << int(RangeLine::Valid) << qint64(0);
    QTest::newRow("reversed") << QByteArray("9,3") << int(RangeLine::Reversed) << qint64(-6);
    QTest::newRow("no comma") << QByteArray("7") << int(RangeLine::Malformed) << qint64(0);
    QTest::newRow("word") << QByteArray("x,9") << int(RangeLine::Malformed) << qint64(0);
    QTest::newRow("start 0") << QByteArray("0,5") << int(RangeLine::Malformed) << qint64(0);
    QTest::newRow("empty line") << QByteArray() << int(RangeLine::Malformed) << qint64(0);
}

void TestBookStore::rangeLineForms()
{
    QFETCH(QByteArray, line);
    QFETCH(int, form);
    QFETCH(qint64, length);
    RangeLine r;
    QCOMPARE(int(RangeLine::parse(line, &r)), form);
    if (form != RangeLine::Malformed)
        QCOMPARE(r.length(), length);
}

void TestBookStore::linkRowsAsTheReadersSeeThem()
{
    FixtureBook f;
    for (int i = 1; i <= 8; ++i)
        f.addArticle(QString("%1.").arg(i), "T", "text of the article");
    f.addLink("2,A,0,4,#1.");
    f.addLink("7,M,1,3,x,y.avi");
    f.addLink("8,P,2,5,^<MEDIADIR>DOCS\\A.DOC");
    f.addLink("7,A,5,9,#2."); // after a row of 8: never read for 7
    f.addLink("8,X,6,9,#1.");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.linkRows(7).size(), 1);
    QCOMPARE(b.linkRows(7)[0].target, "x,y.avi");
    QCOMPARE(b.linkRows(8).size(), 2);
    QCOMPARE(b.linkRows(8)[1].kind, QChar('X'));
    QVERIFY(b.articleHasLinks(2));
    QVERIFY(!b.articleHasLinks(1));
    QVERIFY(!b.articleHasLinks(3));
}

void TestBookStore::malformedRowsAreSkipped()
{
    FixtureBook f;
    f.addArticle("1.", "T", "text");
    f.addLink("1,A,0");
    f.addLink("one,A,0,1,#1.");
    f.addLink("1,A,zero,1,#1.");
    f.addLink("1,M,0,2,a.bmp");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.linkRows(1).size(), 1);
    QCOMPARE(b.linkRows(1)[0].target, "a.bmp");
}

void TestBookStore::descriptions()
{
    FixtureBook f;
    f.addArticle("1.2.", "T", "x");
    f.setArticleDescription("1.2.", "Описание статьи");
    f.setMediaDescription("FISH.BMP", QString(120, QChar(u'р')));
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.articleDescription("1.2."), "Описание статьи");
    QCOMPARE(b.articleDescription("3."), "(без описания)");
    QCOMPARE(b.mediaDescription("fish.bmp").size(), 99);
    QCOMPARE(b.mediaDescription("none.gif"), "(без описания)");
}

void TestBookStore::resolveTarget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("document") << "P"
                              << "^<MEDIADIR>DOCS\\A.DOC"
                              << "^D:\\MEDIA\\DOCS\\A.DOC";
    QTest::newRow("picture") << "M"
                             << "fish.bmp"
                             << "D:\\MEDIA\\fish.bmp";
    QTest::newRow("comma in target") << "M"
                                     << "x,y.avi"
                                     << "D:\\MEDIA\\x,y.avi";
    QTest::newRow("command line") << "P"
                                  << "xterm -e top"
                                  << "xterm -e top";
    QTest::newRow("marker not at start") << "P"
                                         << "ab^<MEDIADIR>c.doc"
                                         << "^D:\\MEDIA\\R>c.doc";
    QTest::newRow("article") << "A"
                             << "#1.2."
                             << "#1.2.";
}

void TestBookStore::resolveTarget()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, resolved);
    QCOMPARE(BookStore::resolveTarget(kind.at(0), target, "D:\\MEDIA\\"), resolved);
}

void TestBookStore::linkKinds()
{
    QVERIFY(LinkKind::isVideo("clip.avi.txt"));
    QVERIFY(LinkKind::isVideo("x,y.AVI"));
    QVERIFY(LinkKind::isPicture("D:\\FOTO.JPG\\README.TXT"));
    QVERIFY(LinkKind::isAudio("song.Wav"));
    QVERIFY(!LinkKind::isPicture("a.bm"));
    QCOMPARE(lastPathComponent("D:\\MEDIA\\fish.bmp"), "fish.bmp");
    QCOMPARE(lastPathComponent("fish.bmp"), "fish.bmp");
    QCOMPARE(lastPathComponent("D:\\MEDIA\\"), "");
}

void TestBookStore::namesAnyCase()
{
    FixtureBook f;
    f.addArticle("1.", "T", "Текст");
    f.write();
    QDir d(f.folder());
    QVERIFY(d.rename("RES", "res"));
    QVERIFY(d.rename("res/Resource01.Dat", "res/RESOURCE01.DAT"));
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.articleText(1), "Текст");
    QCOMPARE(resolveBookPath(f.folder(), "\\Res\\resource01.dat"),
             f.folder() + "/res/RESOURCE01.DAT");
}

void TestBookStore::contentsTree_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("showNumbers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("parents");
    QTest::newRow("three levels") << QStringList{"1.", "1.1.", "1.1.1.", "2."} << false
                                  << QStringList{" T1.", " T1.1.", " T1.1.1.", " T2."}
                                  << QList<int>{-1, 0, 1, -1};
    QTest::newRow("numbers shown") << QStringList{"1.", "1.1."} << true
                                   << QStringList{"1. T1.", "1.1. T1.1."} << QList<int>{-1, 0};
    QTest::newRow("number without dot")
        << QStringList{"7", "8."} << false << QStringList{" T7", " T8."} << QList<int>{-1, -1};
    // A duplicate key and an orphan add no node but still count.
    QTest::newRow("pairs that cannot be added")
        << QStringList{"1.", "1.", "3.1.", "2."} << false << QStringList{" T1.", " T2."}
        << QList<int>{-1, -1};
}

void TestBookStore::contentsTree()
{
    QFETCH(QStringList, numbers);
    QFETCH(bool, showNumbers);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, parents);
    QList<ContentsPair> pairs;
    for (const QString& n : numbers)
        pairs.append({n, "T" + n});
    const ContentsTree t = ContentsTree::build(pairs, showNumbers);
    QCOMPARE(t.pairCount, numbers.size());
    QCOMPARE(t.outlineNumbers, numbers);
    QStringList gotTexts;
    QList<int> gotParents;
    for (const auto& n : t.nodes) {
        gotTexts << n.text;
        gotParents << n.parent;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotParents, parents);
}

QTEST_GUILESS_MAIN(TestBookStore)
#include "tst_bookstore.moc"
