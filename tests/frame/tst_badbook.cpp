#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/LinkActivation.h"
#include "viewer/RichTextView.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

// Books that do not follow the format: the reader shows what it can and
// never crashes.
class TestBadBook : public QObject {
    Q_OBJECT
private slots:
    void init() { FakeDialogs::install(); }
    void malformedRows_data();
    void malformedRows();
    void randomBytes();
    void bookChangedUnderTheReader();

private:
    // Shows every article in turn, follows every link twice; returns the
    // texts shown.
    static QStringList showEveryArticle(Form1& form);
};

QStringList TestBadBook::showEveryArticle(Form1& form)
{
    form.show();
    // Following a link may open a modal window: close whatever comes up.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activePopupWidget())
            w->close();
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(20);
    QStringList shown;
    for (int k = 1; k <= form.tree()->nodeCount(); ++k) {
        form.tree()->selectNode(k);
        form.tv_NodeClick();
        shown << form.view()->text();
        // Click at every link position twice, as a reader would.
        const int length = form.view()->textLength();
        for (int c : {0, 1, length / 2, length}) {
            form.view()->setSelStart(c);
            form.links().chkLink();
            form.view()->setSelStart(c);
            form.links().chkLink();
        }
        form.ReloadArticle();
        form.ShowArticleForSearch();
    }
    return shown;
}

void TestBadBook::malformedRows_data()
{
    // The texts shown once each article was visited: empty where the
    // article's range is malformed.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("ranges");
    QTest::addColumn<QStringList>("texts");
    // Markers inside a line stay text.
    const QString first = "\r\n<BULLET>текст<HEADER>\r\nещё";
    const QStringList whole = {first, ""};
    QTest::newRow("links beyond the text")
        << QStringList{"1,A,500,900,#2.", "2,M,-5,3,a.bmp"} << QStringList() << whole;
    QTest::newRow("end before start")
        << QStringList{"1,A,9,2,#2.", "1,P,4,4,"} << QStringList() << whole;
    QTest::newRow("huge numbers") << QStringList{"1,A,2147483647,-2147483648,#2."}
                                  << QStringList{"1,99999999999", "-7,3"}
                                  << QStringList{first + "повтор номера", ""};
    QTest::newRow("empty fields") << QStringList{",,,,", "1,,1,2,", "2,M,1,2,^<MEDIADIR>"}
                                  << QStringList{"", ","} << QStringList{"", ""};
    QTest::newRow("link to itself and nowhere")
        << QStringList{"1,A,0,4,#1.", "1,A,5,9,#9."} << QStringList() << whole;
}

void TestBadBook::malformedRows()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, ranges);
    QFETCH(QStringList, texts);
    FixtureBook book;
    book.addArticle("1.", "Первая", "<HEADER>\r\n<BULLET>текст<HEADER>\r\nещё");
    book.addArticle("2.", "Вторая", "<BULLET>");
    book.addArticle("2.", "Дубль", "повтор номера");
    for (const QString& l : links)
        book.addLink(l);
    book.rangeLines = ranges;
    book.setConfig("[Config]\r\n");
    book.write();
    ReaderContext ctx(book.folder());
    ctx.mediaFolder = book.mediaFolder() + "\\";
    Form1 form(ctx);
    QVERIFY(form.loadForm());
    QCOMPARE(form.tree()->nodeCount(), 2); // the repeated number is not listed
    QCOMPARE(showEveryArticle(form), texts);
    QVERIFY(form.isVisible());
}

void TestBadBook::randomBytes()
{
    QRandomGenerator rng(20261212);
    for (int round = 0; round < 6; ++round) {
        FixtureBook book;
        book.addArticle("1.", "T", "text");
        book.setConfig("[Config]\r\n");
        book.write();
        for (const char* name : {"RES/Resource01.Dat", "RES/Resource02.Dat", "RES/Resource03.Dat",
                                 "RES/Resource04.Dat", "RES/arts.dat", "Pictures.Txt"}) {
            QByteArray bytes(int(rng.bounded(2000)), Qt::Uninitialized);
            for (char& b : bytes) {
                // Mostly digits, commas and line ends, so that rows half parse.
                static const char alphabet[] = "0123456789,,,\r\n.#AMPX<HEADER>";
                b = rng.bounded(4) == 0 ? char(rng.bounded(256))
                                        : alphabet[rng.bounded(int(sizeof alphabet) - 1)];
            }
            QVERIFY(writeFile(book.folder() + '/' + name, bytes));
        }
        FakeDialogs* dialogs = FakeDialogs::install();
        ReaderContext ctx(book.folder());
        ctx.mediaFolder = book.mediaFolder() + "\\";
        Form1 form(ctx);
        // A book that cannot be read says so; one that can is shown throughout.
        if (!form.loadForm()) {
            QVERIFY(!dialogs->messages.isEmpty());
            continue;
        }
        QCOMPARE(showEveryArticle(form).size(), form.tree()->nodeCount());
        QVERIFY(form.isVisible());
    }
}

namespace {

// The user clicks node k of the contents tree.
void clickNode(Form1& form, int k)
{
    ContentsTreeView* tv = form.tree();
    tv->makeVisible(k);
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {},
                      tv->visualRect(tv->nodeIndex(k)).center());
}

} // namespace

// The book's files are cut or replaced while the reader runs: the next
// article shown is what the files hold then, and nothing crashes.
void TestBadBook::bookChangedUnderTheReader()
{
    FixtureBook book;
    book.addArticle("1.", "Первая", "<HEADER>Река\r\nтекст первой статьи");
    book.addArticle("2.", "Вторая", "текст второй статьи");
    book.addArticle("3.", "Третья", "текст третьей");
    book.addLink("1,A,13,18,#2.");
    book.setConfig("[Config]\r\n");
    book.write();
    auto reader = openReader(book);
    QVERIFY(reader);
    Form1& form = reader->form;
    clickNode(form, 1);
    QCOMPARE(form.view()->text(), "Река\r\nтекст первой статьи");

    QFile text(book.folder() + "/RES/Resource01.Dat");
    QVERIFY(text.resize(20));
    clickNode(form, 2);
    QCOMPARE(form.view()->text(), "");
    clickNode(form, 1);
    QCOMPARE(form.view()->text(), "Река\r\nтекст "); // 20 bytes, marker included
    QVERIFY(text.resize(0));
    form.ReloadArticle();
    QCOMPARE(form.view()->text(), "");

    // A new version of the book copied over the old one.
    FixtureBook next;
    next.addArticle("1.", "Новая", "новый текст");
    next.addArticle("2.", "Другая", "другой текст");
    next.write();
    for (const char* name : {"/RES/Resource01.Dat", "/RES/Resource02.Dat", "/RES/Resource03.Dat",
                             "/RES/Resource04.Dat"})
        QVERIFY(writeFile(book.folder() + name, readFile(next.folder() + name)));
    clickNode(form, 2);
    QCOMPARE(form.view()->text(), "другой текст");
    QCOMPARE(form.tree()->nodeCount(), 2);
    QCOMPARE(form.tree()->nodeText(1), " Новая");
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QCOMPARE(form.windowTitle(), reader->ctx.bookTitle + " -  Другая");
    QVERIFY(form.display().links().articleLinks.isEmpty());
}

QTEST_MAIN(TestBadBook)
#include "tst_badbook.moc"
