/*
 * Checks the store that opens a book folder and answers its contents, article texts, link rows and
 * descriptions, and the helpers it rests on: range lines, the link index, the description index,
 * text blocks, the preload, target resolution and the contents tree. Each test writes a small book
 * with FixtureBook into a temporary folder, opens a BookStore on it and compares its answers,
 * often against a second way of reading the same files such as IniDocument, LinkIndex,
 * ArticleBlocks or a direct open. Several tests rewrite, cut, remove or replace files after the
 * store is open, to check what reloadIfChanged and takeProblems report and what the store keeps.
 */
#include "FixtureBook.h"
#include "TestFiles.h"
#include "book/ArticleBlocks.h"
#include "book/BookIniIndex.h"
#include "book/BookPreload.h"
#include "book/BookStore.h"
#include "book/ContentsTree.h"
#include "book/LinkIndex.h"
#include "book/RangeLine.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniDocument.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

// Each private slot is one Qt test; a slot with a _data twin runs once for every row its twin
// adds, reading the row through QFETCH or QTEST.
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
    void descriptionIndexAgreesWithTheProfileRoutines();
    void textsFollowTheFileUnderneath();
    void changedBookIsReadAfresh();
    void vanishedContentsKeepTheBook();
    void unreadableFilesAreTold_data();
    void unreadableFilesAreTold();
    void preloadHandsOverWhatAnOpenReads();
    void resolveTarget_data();
    void resolveTarget();
    void linkKinds();
    void namesAnyCase();
    void contentsTree_data();
    void contentsTree();
};

// An empty temporary folder has no contents file, so open is expected to fail.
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
    // pairCount counts every article added, including the third one, whose text is empty.
    QCOMPARE(b.pairCount(), 3);
    QCOMPARE(b.articleText(1), "Текст первой\r\nстатьи");
    QCOMPARE(b.articleText(2), "Вторая");
    QCOMPARE(b.articleText(3), "");
    // Article numbers start at 1, so 0 and any number past pairCount read as empty text rather
    // than failing.
    QCOMPARE(b.articleText(0), "");
    QCOMPARE(b.articleText(99), "");
    QCOMPARE(b.outlineNumber(2), "1.1.");
}

void TestBookStore::malformedRangesGiveEmptyArticles()
{
    FixtureBook f;
    for (int i = 1; i <= 5; ++i)
        f.addArticle(QString("%1.").arg(i), "T", "abcdef");
    // rangeLines replaces the range lines the fixture would write, one per article in order; with
    // only four given, the fifth article has no line at all.
    f.rangeLines = {"5,5", "x,9", "1,9999999", "7"};
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.articleText(1), "");        // same number twice
    QCOMPARE(b.articleText(2), "");        // not a number
    // The five six-byte texts make a 30-byte file, and the range starting at 1 and ending far past
    // it is cut at the file's end, leaving all 30 bytes.
    QCOMPARE(b.articleText(3).size(), 30); // cut at the end of the text file
    QCOMPARE(b.articleText(4), "");        // no comma
    QCOMPARE(b.articleText(5), "");        // no line at all
}

void TestBookStore::rangeLineForms_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("form");
    QTest::addColumn<qint64>("length");
    // The length is the end minus the start, 25 - 11 = 14; blanks around the numbers are allowed,
    // and a reversed line still parses with its negative length, 3 - 9 = -6.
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
    // A Malformed result gives no meaningful range, so its length is not compared.
    if (form != RangeLine::Malformed)
        QCOMPARE(r.length(), length);
}

void TestBookStore::linkRowsAsTheReadersSeeThem()
{
    FixtureBook f;
    for (int i = 1; i <= 8; ++i)
        f.addArticle(QString("%1.").arg(i), "T", "text of the article");
    // A row is the article number, a kind letter, two numbers and a target; "x,y.avi" below shows
    // the target keeps the rest of the line, commas included.
    f.addLink("2,A,0,4,#1.");
    f.addLink("7,M,1,3,x,y.avi");
    f.addLink("8,P,2,5,^<MEDIADIR>DOCS\\A.DOC");
    // Rows are kept in article order: this row for 7 sits behind the rows for 8, and linkRows(7)
    // is expected to return only the earlier row.
    f.addLink("7,A,5,9,#2."); // after a row of 8: never read for 7
    f.addLink("8,X,6,9,#1.");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.linkRows(7).size(), 1);
    QCOMPARE(b.linkRows(7)[0].target, "x,y.avi");
    QCOMPARE(b.linkRows(8).size(), 2);
    QCOMPARE(b.linkRows(8)[1].kind, QChar('X'));
    // Article 2 has a row of its own; article 1 is only a link's target, which does not count, and
    // article 3 has none.
    QVERIFY(b.articleHasLinks(2));
    QVERIFY(!b.articleHasLinks(1));
    QVERIFY(!b.articleHasLinks(3));

    // Asked in another order, the rows are the same.
    BookStore c;
    // A second store asked in another order must give the same rows, so an earlier question must
    // not leave a position that changes a later answer.
    QVERIFY(c.open(f.folder()));
    QCOMPARE(c.linkRows(8).size(), 2);
    QCOMPARE(c.linkRows(7).size(), 1);
    QCOMPARE(c.linkRows(2).size(), 1);
    // A number past the last article gives no rows.
    QCOMPARE(c.linkRows(99).size(), 0);

    // Read in pieces of a few bytes, rows that cross the pieces are whole.
    for (const qint64 piece : {1, 7, 30}) {
        // The second argument is the size of each read; pieces of 1, 7 and 30 bytes make rows
        // cross piece boundaries, and numbers up to 9, one past the last article, are compared
        // with the store's rows.
        const LinkIndex links(f.folder() + "/RES/Resource04.Dat", piece);
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(links.rows(n).size(), b.linkRows(n).size());
            for (qsizetype i = 0; i < links.rows(n).size(); ++i)
                QCOMPARE(links.rows(n)[i].target, b.linkRows(n)[i].target);
        }
    }
}

void TestBookStore::malformedRowsAreSkipped()
{
    FixtureBook f;
    f.addArticle("1.", "T", "text");
    // Too few fields, a word for the article number and a word for the first number each make a
    // row that is skipped; only the fourth row is well formed.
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
    // The 120-character media description is expected back cut to 99 characters, and its key is
    // found in lower case.
    f.setMediaDescription("FISH.BMP", QString(120, QChar(u'р')));
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.articleDescription("1.2."), "Описание статьи");
    QCOMPARE(b.articleDescription("3."), "(без описания)");
    QCOMPARE(b.mediaDescription("fish.bmp").size(), 99);
    QCOMPARE(b.mediaDescription("none.gif"), "(без описания)");
}

// The byte index of a description file against the profile routines over
// the decoded text, on random files made of the troublesome pieces.
void TestBookStore::descriptionIndexAgreesWithTheProfileRoutines()
{
    // The pieces mix section headers in other letter cases and with blanks, an empty header, a
    // comment, keys with blanks around them, keys differing only in letter case, a line with no
    // '=', a 130-character value past the limit of 100, a lone CR inside a value, a second '=' in
    // a line, non-breaking spaces and an empty line.
    const QStringList pieces = {"[General Info]",
                                "[general INFO]",
                                " [General Info] ",
                                "[Other]",
                                "[]",
                                "; 1.=comment",
                                "1.=Один",
                                "1. = Раз ",
                                " 1.=Другой",
                                "ФАЙЛ.BMP=Рыба",
                                "файл.bmp=Не та",
                                "Ёж.gif=ёж",
                                "ёЖ.GIF=второй",
                                "=без ключа",
                                "2.",
                                "2.=" + QString(130, QChar(u'ж')),
                                "3.=a\rb",
                                "x=y=z",
                                "X=первый",
                                "\u00a01.\u00a0=nbsp",
                                "1.2.=Описание",
                                ""};
    // The keys probe trailing blanks, letter-case variants, the empty key, keys holding '=', keys
    // that are never present and a character Cp1251 cannot encode.
    const QStringList keys = {"1.",  "1. ", "ФАЙЛ.bmp", "Файл.BMP", "ёж.gif", "ЁЖ.GIF",
                              "",    "2.",  "3.",       "x",        "X=y",    "1.2.",
                              "нет", "?",   "☺.bmp",    "x=y"};
    // The fixed seed makes the 300 rounds build the same files on every run, so a failure can be
    // repeated.
    QRandomGenerator rng(12);
    for (int round = 0; round < 300; ++round) {
        QStringList lines;
        for (int i = rng.bounded(1, 12); i > 0; --i) {
            lines << pieces[rng.bounded(int(pieces.size()))];
        }
        // bounded(4) is 0 one time in four, so about a quarter of the files use bare LF line ends
        // and the rest CRLF.
        const QString text = lines.join(rng.bounded(4) ? "\r\n" : "\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("arts.dat");
        // The text goes through Cp1251 on the way out and back in, so IniDocument sees the same
        // characters as the byte index reading the file.
        QVERIFY(writeFile(path, Cp1251::encode(text)));
        const IniDocument doc = IniDocument::fromText(Cp1251::decode(readFile(path)));
        const BookIniIndex index(path, "General Info");
        for (const QString& key : keys)
            QCOMPARE(index.value(key, "(нет)", 100), doc.value("General Info", key, "(нет)", 100));
        // The keys found, in order, with their lines and values.
        const QList<BookIniIndex::Key> found = index.keys(100);
        const QList<IniDocument::KeyLine> listed = doc.keysOf("General Info");
        QCOMPARE(found.size(), listed.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            QCOMPARE(found[i].key, listed[i].key);
            QCOMPARE(found[i].line, listed[i].line);
            QCOMPARE(found[i].value, doc.value("General Info", listed[i].key, "(нет)", 100));
        }
    }
    // A file that does not exist yields the default for any key.
    QCOMPARE(BookIniIndex("/no/such/file", "General Info").value("1.", "d", 100), "d");
}

// Texts are read when asked for: a text file that shrank gives shorter or
// empty articles, through the single reads and the block reads alike.
void TestBookStore::textsFollowTheFileUnderneath()
{
    // Article i is "Статья i " repeated i times, so the texts grow in length and number 40 is the
    // longest; number 41 lies past the last.
    FixtureBook f;
    for (int i = 1; i <= 40; ++i)
        f.addArticle(QString("%1.").arg(i), "T", QString("Статья %1 ").arg(i).repeated(i));
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    const QString textPath = f.folder() + "/RES/Resource01.Dat";
    const QByteArray whole = readFile(textPath);
    // The text file is cut, after the store was opened, to its whole size, half, one byte and zero
    // bytes, and each cut is read with blocks of 1 and 100 bytes and of the default size.
    for (const qint64 cut : {whole.size(), whole.size() / 2, qint64(1), qint64(0)}) {
        QFile file(textPath);
        QVERIFY(file.resize(cut));
        for (const qint64 blockSize : {qint64(1), qint64(100), ArticleBlocks::defaultBlockSize}) {
            ArticleBlocks blocks(b, blockSize);
            for (int n = 1; n <= 41; ++n) {
                qint64 start = 0, length = 0;
                b.articleRange(n, &start, &length);
                // The expected bytes are the range as first written, cut at the new end: a range
                // starting at 90 of length 20 under a cut at 100 keeps 10 bytes, and one starting
                // at or past the cut keeps none, which the max with 0 ensures.
                const QByteArray expected =
                    whole.mid(start, length).left(std::max<qint64>(0, cut - start));
                QCOMPARE(b.articleBytes(n), expected);
                QCOMPARE(blocks.bytes(n).toByteArray(), expected);
            }
        }
    }
}

void TestBookStore::changedBookIsReadAfresh()
{
    FixtureBook f;
    f.addArticle("1.", "Первая", "Старый текст");
    f.addLink("1,A,0,6,#1.");
    f.setArticleDescription("1.", "Старое");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QCOMPARE(b.linkRows(1).size(), 1);
    QCOMPARE(b.articleDescription("1."), "Старое");
    // Nothing has changed since open, so there is nothing to reload; the generation is saved to
    // see it move afterwards.
    QVERIFY(!b.reloadIfChanged());
    const int generation = b.generation();

    FixtureBook g;
    g.addArticle("1.", "Новая", "Новый текст, длиннее старого");
    g.addArticle("2.", "Вторая", "Ещё");
    g.setArticleDescription("1.", "Новое");
    g.write();
    // The five files of a second book are copied over the first, changing texts, ranges, contents,
    // links and descriptions at once; the new book has no link rows, which the zero below checks.
    for (const char* file : {"/RES/Resource01.Dat", "/RES/Resource02.Dat", "/RES/Resource03.Dat",
                             "/RES/Resource04.Dat", "/RES/arts.dat"})
        QVERIFY(writeFile(f.folder() + file, readFile(g.folder() + file)));
    QVERIFY(b.reloadIfChanged());
    QVERIFY(b.generation() != generation);
    QCOMPARE(b.pairCount(), 2);
    QCOMPARE(b.contents()[0].title, "Новая");
    QCOMPARE(b.articleText(1), "Новый текст, длиннее старого");
    QCOMPARE(b.linkRows(1).size(), 0);
    QCOMPARE(b.articleDescription("1."), "Новое");
    QVERIFY(!b.reloadIfChanged());

    // A file that was missing is looked for again at each display, in any
    // letter case; one that is there keeps its stamp until it changes.
    QVERIFY(!QFileInfo::exists(f.folder() + "/Pictures.Txt"));
    // The fixture wrote no pictures list; one appears under an upper-case name and the reload must
    // find it.
    QVERIFY(writeFile(f.folder() + "/PICTURES.TXT", "[General Info]\r\nfish.bmp=Fish\r\n"));
    QVERIFY(b.reloadIfChanged());
    QCOMPARE(b.mediaDescription("fish.bmp"), "Fish");
    QVERIFY(!b.reloadIfChanged());

    // A file rewritten at the same size is told by its time of change.
    const QString texts = f.folder() + "/RES/Resource01.Dat";
    QByteArray sameSize = readFile(texts);
    // Both words have five letters and Cp1251 uses one byte per letter, so the file keeps its size
    // and only its modification time, set 5 seconds ahead, shows the change.
    sameSize.replace(Cp1251::encode(u"текст"), Cp1251::encode(u"слово"));
    QVERIFY(writeFile(texts, sameSize));
    QFile touched(texts);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(b.reloadIfChanged());
    QCOMPARE(b.articleText(1), "Новый слово, длиннее старого");
}

// A store read on the worker thread and moved into the reader's store reads
// as one opened in place; it counts as a new reading for the text blocks.
// The tree keeps what it showed, and the reader is told why.
void TestBookStore::vanishedContentsKeepTheBook()
{
    FixtureBook f;
    f.addArticle("1.", "Первая", "Текст");
    f.addArticle("2.", "Вторая", "Ещё");
    f.write();
    BookStore b;
    QVERIFY(b.open(f.folder()));
    QVERIFY(b.takeProblems().isEmpty());
    // With the contents file gone, reload reports no change and the store keeps the pairs and
    // texts it had, reporting the loss through takeProblems exactly once.
    QVERIFY(QFile::remove(f.folder() + "/RES/Resource03.Dat"));
    QVERIFY(!b.reloadIfChanged());
    QCOMPARE(b.pairCount(), 2);
    QCOMPARE(b.contents()[1].title, "Вторая");
    QCOMPARE(b.articleText(1), "Текст");
    QCOMPARE(b.takeProblems(),
             QStringList{BookStore::contentsLost(f.folder() + "/RES/Resource03.Dat")});
    QVERIFY(!b.reloadIfChanged()); // told once
    QVERIFY(b.takeProblems().isEmpty());
    // Back again, it is read afresh.
    f.write();
    QVERIFY(b.reloadIfChanged());
    QCOMPARE(b.pairCount(), 2);
}

void TestBookStore::unreadableFilesAreTold_data()
{
    QTest::addColumn<QString>("file");
    // "cr" is a third damage: a contents file whose lines end in bare CR.
    QTest::addColumn<QString>("damage");  // "sparse": a gigabyte; "fifo"
    QTest::addColumn<QString>("problem"); // a text the message holds; empty: none
    QTest::addColumn<int>("pairs");
    QTest::newRow("giant ranges") << "RES/Resource02.Dat"
                                  << "sparse"
                                  << "слишком велик" << 2;
    QTest::newRow("giant links") << "RES/Resource04.Dat"
                                 << "sparse"
                                 << "слишком велик" << 2;
    QTest::newRow("giant descriptions") << "RES/arts.dat"
                                        << "sparse"
                                        << "слишком велик" << 2;
    QTest::newRow("giant contents") << "RES/Resource03.Dat"
                                    << "sparse"
                                    << "слишком велик" << 0;
    QTest::newRow("FIFO texts") << "RES/Resource01.Dat"
                                << "fifo"
                                << "не является" << 2;
    QTest::newRow("FIFO pictures list") << "Pictures.Txt"
                                        << "fifo"
                                        << "не является" << 2;
    QTest::newRow("CR-only contents") << "RES/Resource03.Dat"
                                      << "cr"
                                      << "" << 2;
}

void TestBookStore::unreadableFilesAreTold()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QString, problem);
    QFETCH(int, pairs);
    FixtureBook f;
    f.addArticle("1.", "Первая", "Текст");
    f.addArticle("2.", "Вторая", "Ещё");
    f.write();
    const QString path = f.folder() + '/' + file;
    QFile::remove(path);
    // Resizing an empty file to 1 << 30 bytes makes a one-gigabyte file without writing its data;
    // the store is expected to refuse it as too large, and only a giant contents file leaves no
    // pairs.
    if (damage == "sparse")
        QVERIFY(writeFile(path, "") && QFile(path).resize(qint64(1) << 30));
    else if (damage == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else
        QVERIFY(writeFile(path, Cp1251::encode(u"1.\rПервая\r2.\rВторая\r")));
    BookStore b;
    // open's result is not checked, since with a giant contents file the book opens with no pairs;
    // the row's pair count is checked instead.
    b.open(f.folder());
    QCOMPARE(b.pairCount(), pairs);
    const QStringList told = b.takeProblems();
    QCOMPARE(told.size(), problem.isEmpty() ? 0 : 1);
    if (!problem.isEmpty())
        QVERIFY2(told[0].contains(problem) && told[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(told[0]));
    // Whatever could not be read reads as nothing.
    b.articleText(1);
    b.linkRows(1);
    b.articleDescription("1.");
    b.mediaDescription("a.bmp");
    // A contents file with bare CR line ends is read without a problem and still gives the second
    // title.
    if (damage == "cr")
        QCOMPARE(b.contents()[1].title, "Вторая");
}

void TestBookStore::preloadHandsOverWhatAnOpenReads()
{
    FixtureBook f;
    f.addArticle("1.", "Река", "Текст о реке");
    f.addArticle("1.1.", "Щука", "Щука караулит добычу");
    f.addArticle("2.", "Окунь", "Окунь");
    f.addLink("1,A,0,5,#1.1.");
    f.addLink("2,A,0,4,#2.");
    f.setArticleDescription("1.1.", "Хищник");
    f.write();
    BookStore direct;
    QVERIFY(direct.open(f.folder()));

    // This store is opened on a different book and its first text read through a block, so stale
    // bytes would show if the handover were not seen.
    FixtureBook other; // read before, as by a book switch, and kept in a block
    other.addArticle("1.", "Другая", "Совсем другой текст");
    other.write();
    BookStore taken;
    QVERIFY(taken.open(other.folder()));
    ArticleBlocks blocks(taken);
    QCOMPARE(Cp1251::decode(blocks.bytes(1)), "Совсем другой текст");
    const int before = taken.generation();
    ContentsTree tree;
    {
        // The preload reads the book folder; take moves what it read into the given store and
        // returns the contents tree it built.
        BookPreload preload(f.folder());
        QCOMPARE(preload.folder(), f.folder());
        tree = preload.take(taken);
    } // the preload's own store is gone now
    QVERIFY(taken.isOpen());
    // The generation grows on the handover, so the block reader treats it as a new reading and
    // gives the new book's bytes rather than the text it held.
    QVERIFY(taken.generation() > before);
    QCOMPARE(taken.pairCount(), direct.pairCount());
    for (int n = 1; n <= direct.pairCount(); ++n) {
        QCOMPARE(taken.outlineNumber(n), direct.outlineNumber(n));
        QCOMPARE(taken.pairTitle(n), direct.pairTitle(n));
        QCOMPARE(taken.articleText(n), direct.articleText(n));
        QCOMPARE(blocks.bytes(n), direct.articleBytes(n));
        QCOMPARE(taken.linkRows(n).size(), direct.linkRows(n).size());
    }
    QCOMPARE(taken.articleDescription("1.1."), "Хищник");
    // The tree handed over must match one built from the store opened directly, node by node.
    const ContentsTree expected = ContentsTree::build(direct);
    QCOMPARE(tree.nodes.size(), expected.nodes.size());
    for (int i = 0; i < expected.nodes.size(); ++i) {
        QCOMPARE(tree.nodes[i].pair, expected.nodes[i].pair);
        QCOMPARE(tree.nodes[i].parent, expected.nodes[i].parent);
    }

    // A folder that is no book: nothing open, no nodes.
    BookStore none;
    // A folder with no book in it leaves the store closed and gives an empty tree.
    BookPreload missing(f.folder() + "/nothing");
    QVERIFY(missing.take(none).nodes.isEmpty());
    QVERIFY(!none.isOpen());
}

void TestBookStore::resolveTarget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("resolved");
    // Documents of kind P have the marker replaced by the media folder, keeping the leading '^';
    // pictures of kind M are appended to the media folder as written.
    QTest::newRow("document") << "P"
                              << "^<MEDIADIR>DOCS\\A.DOC"
                              << "^D:\\MEDIA\\DOCS\\A.DOC";
    QTest::newRow("picture") << "M"
                             << "fish.bmp"
                             << "D:\\MEDIA\\fish.bmp";
    QTest::newRow("comma in target") << "M"
                                     << "x,y.avi"
                                     << "D:\\MEDIA\\x,y.avi";
    // A command line with no marker is returned unchanged.
    QTest::newRow("command line") << "P"
                                  << "xterm -e top"
                                  << "xterm -e top";
    QTest::newRow("marker not at start") << "P"
                                         << "ab^<MEDIADIR>c.doc"
                                         << "^D:\\MEDIA\\R>c.doc";
    QTest::newRow("article") << "A"
                             << "#1.2."
                             << "#1.2.";
    // File targets never lead out of the media folder and the book's folder.
    QTest::newRow("up and out") << "M"
                                << "..\\..\\etc\\passwd.bmp"
                                << "";
    QTest::newRow("document up and out") << "P"
                                         << "^<MEDIADIR>..\\..\\etc\\passwd"
                                         << "";
    QTest::newRow("into the book's folder") << "M"
                                            << "..\\BOOK\\RES\\a.bmp"
                                            << "D:\\MEDIA\\..\\BOOK\\RES\\a.bmp";
    // "..\\BOOKS" shares its first letters with the book folder D:\\BOOK but is another folder, so
    // it is refused like any other way out.
    QTest::newRow("into a neighbour") << "M"
                                      << "..\\BOOKS\\a.bmp"
                                      << "";
    // Going down into sub and back up stays inside the media folder, so it is allowed and returned
    // as written.
    QTest::newRow("down and up again") << "M"
                                       << "sub/../fish.bmp"
                                       << "D:\\MEDIA\\sub/../fish.bmp";
    // Only the program part up to ".exe" is checked for leaving the folders; the climbing path in
    // its arguments does not refuse it and is kept as written.
    QTest::newRow("program, arguments not a path") << "M"
                                                   << "run.exe ..\\..\\..\\x"
                                                   << "D:\\MEDIA\\run.exe ..\\..\\..\\x";
    QTest::newRow("program up and out") << "M"
                                        << "..\\..\\usr\\bin\\xterm.exe"
                                        << "";
}

void TestBookStore::resolveTarget()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, resolved);
    // The media folder ends with a backslash and the book folder does not; a refused target comes
    // back as an empty string.
    QCOMPARE(BookStore::resolveTarget(kind.at(0), target, "D:\\MEDIA\\", "D:\\BOOK"), resolved);
}

void TestBookStore::linkKinds()
{
    QVERIFY(LinkKind::isVideo("clip.avi.txt"));
    QVERIFY(LinkKind::isVideo("x,y.AVI"));
    QVERIFY(LinkKind::isPicture("D:\\FOTO.JPG\\README.TXT"));
    QVERIFY(LinkKind::isAudio("song.Wav"));
    // "a.bm" is not a picture, so the extension must match whole, not as a prefix.
    QVERIFY(!LinkKind::isPicture("a.bm"));
    QCOMPARE(lastPathComponent("D:\\MEDIA\\fish.bmp"), "fish.bmp");
    QCOMPARE(lastPathComponent("fish.bmp"), "fish.bmp");
    // The last component is what follows the final backslash, so a path ending in one gives an
    // empty name.
    QCOMPARE(lastPathComponent("D:\\MEDIA\\"), "");
}

void TestBookStore::namesAnyCase()
{
    FixtureBook f;
    f.addArticle("1.", "T", "Текст");
    f.write();
    QDir d(f.folder());
    // The folder and the text file are renamed in other letter cases after writing; both the store
    // and resolveBookPath must find them, the latter returning the names as they are on disk.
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
    // Parents are indexes into the node list, -1 for the top level; a node's text is its number
    // when shown, a blank and its title, so with numbers hidden a leading blank remains.
    QTest::newRow("three levels") << QStringList{"1.", "1.1.", "1.1.1.", "2."} << false
                                  << QStringList{" T1.", " T1.1.", " T1.1.1.", " T2."}
                                  << QList<int>{-1, 0, 1, -1};
    QTest::newRow("numbers shown") << QStringList{"1.", "1.1."} << true
                                   << QStringList{"1. T1.", "1.1. T1.1."} << QList<int>{-1, 0};
    // A number without a final dot still makes a top-level node.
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
    const ContentsTree t = ContentsTree::build(pairs);
    QCOMPARE(t.pairCount, numbers.size());
    QStringList gotTexts;
    QList<int> gotParents;
    for (const auto& n : t.nodes) {
        // Node pair numbers start at 1, hence the index pair - 1 into the list.
        gotTexts << ContentsTree::nodeText(pairs[n.pair - 1], showNumbers);
        gotParents << n.parent;
    }

    // The same tree from the book's own contents file.
    FixtureBook f;
    for (const QString& n : numbers)
        f.addArticle(n, "T" + n, "text");
    f.write();
    BookStore book;
    QVERIFY(book.open(f.folder()));
    // Building from the opened store must give the same nodes, parents and texts as building from
    // the plain list.
    const ContentsTree fromBook = ContentsTree::build(book);
    QCOMPARE(fromBook.nodes.size(), t.nodes.size());
    for (qsizetype i = 0; i < t.nodes.size(); ++i) {
        QCOMPARE(fromBook.nodes[i].pair, t.nodes[i].pair);
        QCOMPARE(fromBook.nodes[i].parent, t.nodes[i].parent);
        QCOMPARE(ContentsTree::nodeText(book, t.nodes[i].pair, showNumbers), gotTexts[i]);
    }
    for (int k = 1; k <= numbers.size(); ++k)
        QCOMPARE(book.outlineNumber(k), numbers[k - 1]);
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotParents, parents);
}

QTEST_GUILESS_MAIN(TestBookStore)
#include "tst_bookstore.moc"
