/*
 * Tests BookCheck::run on the CheckFixture book and on the generated sample book. Each fault row
 * builds a fresh fixture and applies a Fault lambda that rewrites one or more of its files. It
 * then runs the checker and compares the report's problems, as "kind@article:line" keys in report
 * order, with the expected list; the exit status must be 1. Clean books must give no keys and
 * status 0, and books the checker cannot read give status 2. Other tests pin where a bad byte is
 * reported, the wording and view selection of one problem, and faults planted in a copy of the
 * sample.
 */
#include "CheckFixture.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "bookgen/SampleBook.h"
#include "check/BookCheck.h"
#include "check/CheckReportFormat.h"
#include "formats/IniFile.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using Fault = std::function<void(CheckFixture&)>;
// Registers the std::function type so QTest::addColumn<Fault> and QFETCH can carry lambdas through
// data rows.
Q_DECLARE_METATYPE(Fault)

namespace {

// Keys come out in the report's own order, so comparing lists checks the order of problems as well
// as which ones there are.
QStringList keysOf(const BookCheckReport& r)
{
    QStringList keys;
    for (const BookProblem& p : r.problems)
        keys << problemKey(p);
    return keys;
}

} // namespace

class TestBookCheck : public QObject {
    Q_OBJECT
private slots:
    void cleanFixture();
    void sampleBookIsClean();
    void oneFaultEach_data();
    void oneFaultEach();
    void badBytesFoundAnywhere_data();
    void badBytesFoundAnywhere();
    void problemsNameArticleLinkAndEffect();
    void faultsOfTheSampleCopy();
    void unreadableBooks();
};

void TestBookCheck::cleanFixture()
{
    // The four fixture links are two "A" rows and two "M" rows; the index section has the rows
    // 2LINK and 3LINK, hence indexRowCount 2.
    CheckFixture f;
    const BookCheckReport r = BookCheck::run(f.folder(), f.media());
    QVERIFY(r.readable);
    QCOMPARE(keysOf(r), QStringList());
    QCOMPARE(r.exitStatus(), 0);
    QCOMPARE(r.articles.size(), 3);
    QCOMPARE(r.linkCount, 4);
    QCOMPARE(r.articleLinkCount, 2);
    QCOMPARE(r.mediaLinkCount, 2);
    QCOMPARE(r.mediaFileCount, 2); // the index names one of the linked files again
    QCOMPARE(r.indexRowCount, 2);
}

void TestBookCheck::sampleBookIsClean()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY2(SampleBook::write(dir.path(), &error), qPrintable(error));
    // The media folder comes from the book's own Quillet.cfg; a backslash is appended, as
    // CheckFixture::media() does.
    const QString media = IniFile(dir.filePath("Quillet.cfg")).read("Config", "MediaDir", "", 128);
    const BookCheckReport r = BookCheck::run(dir.path(), media + '\\');
    QCOMPARE(keysOf(r), QStringList());
    QCOMPARE(r.exitStatus(), 0);
    // Only lower bounds are checked, so the test does not tie itself to the sample's exact size.
    QVERIFY(r.articles.size() >= 40);
    QVERIFY(r.linkCount > 100);
    QVERIFY(r.mediaFileCount >= 10);
    QVERIFY(r.indexRowCount > 50);
}

void TestBookCheck::oneFaultEach_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("expected");
    const QString links = "RES/Resource04.Dat";
    const QString t1 = CheckFixture::text1(), t2 = CheckFixture::text2(),
                  t3 = CheckFixture::text3();
    // row is static, so a plain function pointer serves inside the capturing lambdas below.
    auto row = &CheckFixture::row;
    auto addLink = [](const QString& line) {
        return Fault([=](CheckFixture& f) { f.insertLink(line); });
    };
    auto article4 = [](const QByteArray& text) {
        return Fault([=](CheckFixture& f) { f.appendArticle("3.", "Четвёртая", text); });
    };
    auto ranges4 = [](const QString& range) {
        return Fault([=](CheckFixture& f) {
            f.append("RES/Resource02.Dat", range);
            f.append("RES/Resource03.Dat", "3.\r\nЧетвёртая");
        });
    };

    // Contents.
    QTest::newRow("odd line count") << Fault([](CheckFixture& f) {
        f.append("RES/Resource03.Dat", "3.");
        f.append("RES/Resource02.Dat", "1,1");
    }) << QStringList{"contents-odd-lines@4:7"};
    QTest::newRow("duplicate number")
        << Fault([](CheckFixture& f) { f.appendArticle("1.1.", "Ещё река", "текст"); })
        << QStringList{"contents-duplicate@4:7"};
    QTest::newRow("parent missing")
        << Fault([](CheckFixture& f) { f.appendArticle("5.1.", "Сирота", "текст"); })
        << QStringList{"contents-no-parent@4:7"};
    QTest::newRow("empty title") << Fault([](CheckFixture& f) {
        f.appendArticle("3.", "  ", "текст");
    }) << QStringList{"contents-empty-title@4:8"};

    // Ranges.
    QTest::newRow("range line missing")
        << Fault([](CheckFixture& f) { f.append("RES/Resource03.Dat", "3.\r\nЧетвёртая"); })
        << QStringList{"range-missing@4:0"};
    QTest::newRow("range malformed") << ranges4("x,y") << QStringList{"range-malformed@4:4"};
    QTest::newRow("range reversed") << ranges4("9,3") << QStringList{"range-reversed@4:4"};
    QTest::newRow("range outside texts")
        << ranges4("99990,99999") << QStringList{"range-outside-text@4:4"};
    // Both numbers exceed a 32-bit int and start equals end, so the range is empty and lies past
    // the texts.
    QTest::newRow("empty range beyond the texts")
        << ranges4("99999999999,99999999999") << QStringList{"range-outside-text@4:4"};
    // Bytes 9 to 15 fall inside the base articles' texts.
    QTest::newRow("ranges overlap") << ranges4("9,15") << QStringList{"range-overlap@4:4"};
    // Byte 0x98 is unassigned in Windows-1251 and 0x01 is a control byte. Both fall in one
    // article, which yields one key; badBytesFoundAnywhere checks the count.
    QTest::newRow("byte 0x98") << article4("Text \x98 and \x01.")
                               << QStringList{"text-bad-byte@4:0"};
    QTest::newRow("bullet above a later header")
        << article4("<BULLET>one\r\n<HEADER>two\r\n") << QStringList{"marker-as-text@4:0"};
    QTest::newRow("two headers on one line")
        << article4("<HEADER>one <header>two\r\n") << QStringList{"marker-as-text@4:0"};
    QTest::newRow("escape in a title")
        << Fault([](CheckFixture& f) { f.appendArticle("3.", "Глава\x1b[31m", "текст"); })
        << QStringList{"title-bad-byte@4:8"};
    QTest::newRow("byte 0x98 in a description") << Fault([](CheckFixture& f) {
        f.replace("RES/arts.dat", "О рыбах", QStringLiteral("О ры\u0098бах"));
    }) << QStringList{"description-bad-byte@0:4"};
    // Only file-not-cp1251 is expected, so the re-encoded titles produce no further keys.
    QTest::newRow("contents in UTF-8") << Fault([](CheckFixture& f) {
        const QString contents = Cp1251::decode(readFile(f.path("RES/Resource03.Dat")));
        writeFile(f.path("RES/Resource03.Dat"), contents.toUtf8());
    }) << QStringList{"file-not-cp1251@0:0"};
    // The texts' offsets no longer agree either: a link starts in a marker.
    QTest::newRow("texts in UTF-8") << Fault([](CheckFixture& f) {
        const QString texts = Cp1251::decode(readFile(f.path("RES/Resource01.Dat")));
        writeFile(f.path("RES/Resource01.Dat"), texts.toUtf8());
    }) << QStringList{"file-not-cp1251@0:0", "link-in-marker@2:3"};

    // Link rows.
    QTest::newRow("malformed row") << addLink("2,A,x,5,#1.") << QStringList{"link-malformed@2:4"};
    QTest::newRow("row of no article")
        << addLink("9,A,0,4,#1.") << QStringList{"link-no-article@0:5"};
    QTest::newRow("row out of order")
        << Fault([=](CheckFixture& f) { f.append(links, row(1, 'A', t1, "Пункт", "#2.")); })
        << QStringList{"link-out-of-order@1:5"};
    // Offsets 100 to 105 lie past the end of text2.
    QTest::newRow("offsets outside the text")
        << addLink("2,A,100,105,#1.") << QStringList{"link-outside-text@2:4"};
    // Start equals end, so the link covers nothing.
    QTest::newRow("empty link") << addLink("2,A,5,5,#1.") << QStringList{"link-empty@2:4"};
    // "Вернуться к введению" contains the existing "введению" link of article 2.
    QTest::newRow("links overlap") << addLink(row(2, 'A', t2, "Вернуться к введению", "#2."))
                                   << QStringList{"link-overlap@2:4"};
    // Byte 2 lies inside "<HEADER>", which spans bytes 0 to 8 of text1.
    QTest::newRow("start in a header marker")
        << addLink("1,A,2,12,#1.1.") << QStringList{"link-in-marker@1:3"};
    // "<BULLET>" has 8 characters, so bullet + 7 is its closing '>' and the link starts inside the
    // marker.
    const int bullet = int(t1.indexOf("<BULLET>"));
    QTest::newRow("start in a bullet marker")
        << addLink(QStringLiteral("1,A,%1,%2,#1.1.").arg(bullet + 7).arg(bullet + 13))
        << QStringList{"link-in-marker@1:3"};

    // Targets.
    QTest::newRow("no such section")
        << addLink(row(2, 'A', t2, "Река", "#9.9.")) << QStringList{"target-no-article@2:4"};
    QTest::newRow("no such picture")
        << addLink(row(3, 'M', t3, "Рыбы", "nofish.jpg")) << QStringList{"target-no-file@3:5"};
    QTest::newRow("no such document") << addLink(row(3, 'P', t3, "Рыбы", "^<MEDIADIR>DOCS\\a.doc"))
                                      << QStringList{"target-no-file@3:5"};
    // The link and a Pictures.Txt description are both added, so the only thing left to report is
    // that the file does not decode as a picture.
    QTest::newRow("picture that does not decode") << Fault([](CheckFixture& f) {
        writeFile(f.mediaFolder() + "/broken.bmp", "BM\x17\0\0\0\0\0\0\0\x36\0\0\0junk-junk");
        f.insertLink(CheckFixture::row(3, 'M', CheckFixture::text3(), "Рыбы", "broken.bmp"));
        f.append("Pictures.Txt", "broken.bmp=Сломан");
    }) << QStringList{"picture-undecodable@3:5"};
    // "X" is no link kind. In the next row, ".txt" is not a media file type, and both are reported
    // as target-unknown-kind.
    QTest::newRow("unknown kind") << addLink(row(2, 'X', t2, "Река", "#1."))
                                  << QStringList{"target-unknown-kind@2:4"};
    QTest::newRow("unknown file type")
        << addLink(row(3, 'M', t3, "Рыбы", "fish.txt")) << QStringList{"target-unknown-kind@3:5"};
    QTest::newRow("media path leaves the folder")
        << addLink(row(3, 'M', t3, "Рыбы", "..\\..\\outside.bmp"))
        << QStringList{"path-outside@3:5"};
    QTest::newRow("index list name leaves the folder") << Fault([](CheckFixture& f) {
        // ITEM1 names the section list file, as the fixture's RES/Рыбы.qvx shows, so a ".." name
        // reaches outside the folder.
        f.replace("Index.Txt", "ITEM1=Рыбы", "ITEM1=..\\..\\Рыбы");
    }) << QStringList{"path-outside@0:0"};

    // The format's limits.
    QByteArray headers;
    // 129 header markers in one article exceed the marker limit.
    for (int i = 0; i < 129; ++i)
        headers += "<HEADER>x\r\n";
    QTest::newRow("129 headers") << article4(headers) << QStringList{"limit-markers@4:0"};
    QTest::newRow("501 article links") << Fault([](CheckFixture& f) {
        // Each of the 501 links covers its own byte of a 501-byte text, so none overlap and only
        // the count is reported.
        f.appendArticle("3.", "Четвёртая", QByteArray(501, 'a'));
        for (int i = 0; i < 501; ++i)
            f.append("RES/Resource04.Dat", QStringLiteral("4,A,%1,%2,#1.").arg(i).arg(i + 1));
    }) << QStringList{"limit-article-links@4:0"};
    QTest::newRow("256 media links") << Fault([](CheckFixture& f) {
        f.appendArticle("3.", "Четвёртая", QByteArray(256, 'a'));
        for (int i = 0; i < 256; ++i)
            f.append("RES/Resource04.Dat", QStringLiteral("4,M,%1,%2,pike.bmp").arg(i).arg(i + 1));
    }) << QStringList{"limit-media-links@4:0"};
    // The reader drops the row: an error, not a limit of other readers.
    QTest::newRow("offset beyond 32767") << Fault([](CheckFixture& f) {
        f.appendArticle("3.", "Четвёртая", QByteArray(33000, 'a'));
        f.append("RES/Resource04.Dat", "4,A,32800,32805,#1.");
    }) << QStringList{"link-wide-number@4:5"};
    // The marker starts at byte 33002, after 33000 letters and CR LF, which is past 32767.
    QTest::newRow("header beyond 32767")
        << article4(QByteArray(33000, 'a') + "\r\n<HEADER>x") << QStringList{"limit-offset@4:0"};
    QTest::newRow("32001 articles") << Fault([](CheckFixture& f) {
        QByteArray contents, ranges;
        // Articles 4 through 32001 join the three base ones, making 32001 in all. Each gets a
        // two-line pair and the empty range 1,1, and only the count is reported.
        for (int k = 4; k <= 32001; ++k) {
            contents += QByteArray::number(k) + ".\r\nt\r\n";
            ranges += "1,1\r\n";
        }
        f.appendBytes("RES/Resource03.Dat", contents);
        f.appendBytes("RES/Resource02.Dat", ranges);
    }) << QStringList{"limit-articles@0:0"};

    // Descriptions.
    QTest::newRow("article description of no section")
        << Fault([](CheckFixture& f) { f.append("RES/arts.dat", "7.=Нет такого"); })
        << QStringList{"description-unused@0:5"};
    QTest::newRow("media description of no link")
        << Fault([](CheckFixture& f) { f.append("Pictures.Txt", "ghost.bmp=Привидение"); })
        << QStringList{"description-unused@0:4"};
    QTest::newRow("link without a description") << Fault([](CheckFixture& f) {
        f.appendArticle("3.", "Четвёртая", "текст");
        f.insertLink(CheckFixture::row(2, 'A', CheckFixture::text2(), "Река", "#3."));
    }) << QStringList{"description-missing@2:4"};

    // The subject index.
    QTest::newRow("section list missing")
        << Fault([](CheckFixture& f) { QFile::remove(f.path("RES/Рыбы.qvx")); })
        << QStringList{"index-list-missing@0:0"};
    QTest::newRow("COUNT beyond the list")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "COUNT=3", "COUNT=5"); })
        << QStringList{"index-count-too-large@0:6"};
    QTest::newRow("index row to no section")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "2LINK=#1.1.", "2LINK=#8.8."); })
        << QStringList{"index-target-missing@0:7"};
    QTest::newRow("index row to no file")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "^pike.bmp", "^gone.gif"); })
        << QStringList{"index-target-missing@0:8"};
    QTest::newRow("COUNT negative")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "COUNT=3", "COUNT=-7"); })
        << QStringList{"index-number-invalid@0:6"};
    QTest::newRow("COUNT not a number")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "COUNT=3", "COUNT=abc"); })
        << QStringList{"index-number-invalid@0:6"};
    QTest::newRow("COUNT beyond 16 bits")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "COUNT=3", "COUNT=2147483647"); })
        << QStringList{"index-number-invalid@0:6"};
    QTest::newRow("ITEMS beyond any number")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "ITEMS=1", "ITEMS=99999999999"); })
        << QStringList{"index-number-invalid@0:2"};
    // The tabs without an ITEM key are named "0" and have no list; the first
    // 100 of those are shown.
    QTest::newRow("ITEMS beyond the reader's tabs")
        << Fault([](CheckFixture& f) { f.replace("Index.Txt", "ITEMS=1", "ITEMS=1001"); })
        << QStringList(BookCheckReport::kShownPerKind, "index-list-missing@0:0") +
               QStringList{"index-number-invalid@0:2"};
    QTest::newRow("index media path leaves the folder") << Fault([](CheckFixture& f) {
        f.replace("Index.Txt", "3LINK=^pike.bmp", "3LINK=^..\\..\\x.avi");
    }) << QStringList{"path-outside@0:8"};
    QTest::newRow("media folder missing")
        << Fault([](CheckFixture& f) { QDir(f.mediaFolder()).removeRecursively(); })
        << QStringList{"media-folder-missing@0:0"};

    // Book files there but never read: told apart from missing ones.
    const auto replaced = [](const QString& file, const QString& how) {
        // A failing QVERIFY here returns from the lambda only, but QTest still records the
        // failure. The file is replaced by an empty folder or by a FIFO with no writer, under the
        // same name.
        return Fault([=](CheckFixture& f) {
            QVERIFY(QFile::remove(f.path(file)));
            if (how == "folder")
                QVERIFY(QDir().mkdir(f.path(file)));
            else
                QVERIFY(::mkfifo(QFile::encodeName(f.path(file)).constData(), 0644) == 0);
        });
    };
    // Every article empty: the links stand outside their texts.
    QTest::newRow("texts a folder")
        << replaced("RES/Resource01.Dat", "folder")
        << QStringList{"file-unreadable@0:0", "link-outside-text@1:1", "link-outside-text@1:2",
                       "link-outside-text@2:3", "link-outside-text@3:4"};
    // No links: the sound's description names nothing.
    QTest::newRow("links a FIFO") << replaced("RES/Resource04.Dat", "fifo")
                                  << QStringList{"description-unused@0:3", "file-unreadable@0:0"};
    // A FIFO in place of the index yields only the unreadable-file key.
    QTest::newRow("index a FIFO") << replaced("Index.Txt", "fifo")
                                  << QStringList{"file-unreadable@0:0"};
    if (::geteuid() != 0) { // the superuser reads every file
        QTest::newRow("links without access") << Fault([](CheckFixture& f) {
            // With only the owner's write permission the file cannot be opened for reading.
            QVERIFY(QFile::setPermissions(f.path("RES/Resource04.Dat"), QFile::WriteOwner));
        }) << QStringList{"description-unused@0:3", "file-unreadable@0:0"};
        QTest::newRow("texts without access")
            << Fault([](CheckFixture& f) {
                   QVERIFY(QFile::setPermissions(f.path("RES/Resource01.Dat"), QFile::WriteOwner));
               })
            << QStringList{"file-unreadable@0:0", "link-outside-text@1:1", "link-outside-text@1:2",
                           "link-outside-text@2:3", "link-outside-text@3:4"};
    }
}

void TestBookCheck::oneFaultEach()
{
    // Each row gets a new fixture, so faults never accumulate across rows.
    QFETCH(Fault, fault);
    QFETCH(QStringList, expected);
    CheckFixture f;
    fault(f);
    const BookCheckReport r = BookCheck::run(f.folder(), f.media());
    // Every fault here leaves the book readable, and any problem gives status 1. On a mismatch the
    // formatted report is printed.
    QVERIFY(r.readable);
    QVERIFY2(keysOf(r) == expected, qPrintable(CheckReportFormat::text(r)));
    QCOMPARE(r.exitStatus(), 1);
}

void TestBookCheck::badBytesFoundAnywhere_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QByteArray inBlockAndTail(40, 'a');
    // Two bad bytes in 40: position 20 in the body and 37 near the end.
    inBlockAndTail[20] = '\x98';
    inBlockAndTail[37] = '\x01';
    QTest::newRow("in a block and in the tail")
        << inBlockAndTail << "байт 0x98 в позиции 20 (всего таких байтов 2)";
    // Tab, CR, LF, space and letters stand beside the bad ones, at the edges of a block.
    QByteArray beside = QByteArray("\t\r\n \xff\xe0"
                                   "ab")
                            .repeated(6);
    // 17 = 2 × 8 + 1 is the CR of the third group, 31 is the last byte of the fourth group and 47
    // is the last byte of all.
    beside[17] = '\x1f';
    beside[31] = '\x7f';
    beside[47] = '\x00';
    QTest::newRow("beside blanks and letters")
        << beside << "байт 0x1f в позиции 17 (всего таких байтов 3)";
    QTest::newRow("a block of them") << QByteArray(16, '\x02') + QByteArray(16, 'z')
                                     << "байт 0x02 в позиции 0 (всего таких байтов 16)";
    // Tab, CR, LF and space are allowed, so no message is expected.
    QTest::newRow("none but blanks") << QByteArray("\t\r\n ").repeated(9) << QString();
}

void TestBookCheck::badBytesFoundAnywhere()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    CheckFixture f;
    // The text becomes fourth article "3.", with its own range and contents pair.
    f.appendArticle("3.", "Четвёртая", text);
    const BookCheckReport r = BookCheck::run(f.folder(), f.media());
    QStringList found;
    for (const BookProblem& p : r.problems) {
        if (p.kind == BookProblem::TextBadByte)
            found << p.message.section(QStringLiteral(" не "), 0, 0);
    }
    QCOMPARE(found, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TestBookCheck::problemsNameArticleLinkAndEffect()
{
    CheckFixture f;
    f.insertLink(CheckFixture::row(2, 'A', CheckFixture::text2(), "Вернуться", "#9.9."));
    const BookCheckReport r = BookCheck::run(f.folder(), f.media());
    QCOMPARE(r.problems.size(), 1);
    const BookProblem& p = r.problems.first();
    QCOMPARE(p.message, "ссылка 2 «Вернуться» → #9.9.: такого раздела нет, ссылка не откроется");
    QCOMPARE(p.link, 2);
    QCOMPARE(p.viewStart, int(CheckFixture::text2().indexOf("Вернуться")));
    // "Вернуться" has 9 letters.
    QCOMPARE(p.viewLength, 9);
    const QString text = CheckReportFormat::text(r);
    QVERIFY2(text.contains("\nСтатья 2 «Река» (#1.1.)\n  RES\\Resource04.Dat, строка 4: ссылка 2 "
                           "«Вернуться» → #9.9.: такого раздела нет"),
             qPrintable(text));
    QVERIFY(text.contains("Проблем: 1 (ошибок 1, предупреждений 0)."));
    QVERIFY(text.contains("  ссылка на несуществующий раздел: 1\n"));

    // A link after a header is selected where the display shows it.
    CheckFixture g;
    g.insertLink(CheckFixture::row(1, 'M', CheckFixture::text1(), "читайте", "a.bmp"));
    const BookCheckReport s = BookCheck::run(g.folder(), g.media());
    QCOMPARE(keysOf(s), QStringList{"target-no-file@1:3"});
    // "<HEADER>" has 8 characters and is not shown on screen, so the selection starts 8 earlier
    // than the stored offset.
    QCOMPARE(s.problems.first().viewStart, int(CheckFixture::text1().indexOf("читайте")) - 8);
    QVERIFY(s.problems.first().message.endsWith("рисунок не покажется, миниатюра пуста"));
}

// A copy of the sample with a link to "#9.9.", a missing picture, a row out
// of order and a missing index list: those four, each under its article.
void TestBookCheck::faultsOfTheSampleCopy()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY2(SampleBook::write(dir.path(), &error), qPrintable(error));
    const QString linksPath = dir.filePath("RES/Resource04.Dat");
    // Splitting on '\n' leaves the '\r' on each line, which is why the new target below ends in
    // "\r".
    QList<QByteArray> lines = readFile(linksPath).split('\n');
    lines.removeLast(); // after the last line end
    qsizetype toNowhere = -1, lastOfFirst = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("2,A,") && toNowhere < 0)
            toNowhere = i;
        if (lines[i].startsWith("1,"))
            lastOfFirst = i;
    }
    // Both rows must exist past the first line, or the planted faults would not be there.
    QVERIFY(toNowhere > 0 && lastOfFirst > 0);
    // Everything up to the last comma is kept, so only the target changes.
    const QByteArray nowhere =
        lines[toNowhere].left(lines[toNowhere].lastIndexOf(',') + 1) + "#9.9.\r";
    lines[toNowhere] = nowhere;
    // Moving article 1's last row to the end makes it the out-of-order row, on line lines.size().
    lines.move(lastOfFirst, lines.size() - 1);
    // The picture link of article 10 names a file that is not there; the
    // index still names the old one.
    for (QByteArray& l : lines) {
        if (l.startsWith("10,M,") && l.contains("pike.bmp"))
            l.replace("pike.bmp", "pike2.bmp");
    }
    QVERIFY(writeFile(linksPath, lines.join('\n') + '\n'));
    QVERIFY(QFile::remove(dir.filePath("RES/Термины.qvx")));

    // Problems come out ordered by article, with the index problem under article 0 first.
    const BookCheckReport r = BookCheck::run(dir.path(), dir.filePath("media") + '\\');
    QStringList kinds;
    for (const BookProblem& p : r.problems)
        kinds << BookProblem::id(p.kind) + '@' + QString::number(p.article);
    QCOMPARE(kinds, QStringList({"index-list-missing@0", "link-out-of-order@1",
                                 "target-no-article@2", "target-no-file@10"}));
    // Lines are 1-based, so the row's position in the list plus 1.
    QCOMPARE(r.problems[2].line, int(lines.indexOf(nowhere)) + 1);
    QCOMPARE(r.problems[1].line, int(lines.size()));
}

void TestBookCheck::unreadableBooks()
{
    QTemporaryDir dir;
    // A missing folder, a folder without RES/Resource03.Dat, and an empty contents file each give
    // status 2.
    QCOMPARE(BookCheck::run(dir.filePath("missing"), "\\").exitStatus(), 2);
    QCOMPARE(BookCheck::run(dir.path(), "\\").exitStatus(), 2); // no contents file
    QVERIFY(QDir(dir.path()).mkpath("RES"));
    QVERIFY(writeFile(dir.filePath("RES/Resource03.Dat"), ""));
    const BookCheckReport r = BookCheck::run(dir.path(), "\\");
    QCOMPARE(r.exitStatus(), 2);
    QVERIFY(CheckReportFormat::text(r).contains("Книгу нельзя прочитать"));
}

QTEST_MAIN(TestBookCheck)
#include "tst_bookcheck.moc"
