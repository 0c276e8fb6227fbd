/*
 * Checks the book generator from its parts up. ArticleMarkup::parse turns "[[shown|kind:target]]"
 * marks into plain text plus link rows, and IndexSection::build sorts index entries under letter
 * separators. BookWriter then writes a whole book, which is read back through BookStore, IniFile
 * and the raw resource files. A writer is driven as begin, then articles, links, descriptions,
 * media and index sections, then finish, after which the files are checked.
 */
#include "TestFiles.h"
#include "book/BookStore.h"
#include "bookgen/ArticleMarkup.h"
#include "bookgen/BookWriter.h"
#include "bookgen/IndexSection.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Flattens rows to "article,kind,start,end,target" items joined by spaces so a whole list compares
// as one string; no rows gives an empty string.
QString rowsText(const QList<LinkRow>& rows)
{
    QStringList out;
    for (const LinkRow& r : rows)
        out << QStringLiteral("%1,%2,%3,%4,%5")
                   .arg(r.article)
                   .arg(r.kind)
                   .arg(r.start)
                   .arg(r.end)
                   .arg(r.target);
    return out.join(' ');
}

} // namespace

class TestBookWriter : public QObject {
    Q_OBJECT
private slots:
    void markup_data();
    void markup();
    void indexSection();
    void writesReadableBook();
    void keepsExistingConfig();
};

void TestBookWriter::markup_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rows");
    QTest::newRow("plain") << "Текст\nдальше"
                           << "Текст\r\nдальше"
                           << "";
    // Offsets count in the output text, markers included, with each line end as two characters:
    // "<HEADER>" 8 + "Щука" 4 + CR LF 2 puts "Окунь" at 14..19, and " и " moves "вот" to 22..25.
    QTest::newRow("marker counts, line ends are two")
        << "<HEADER>Щука\n[[Окунь|A:#3.2.]] и [[вот|M:VIDEO\\a,b.avi]]"
        << "<HEADER>Щука\r\nОкунь и вот"
        << "4,A,14,19,#3.2. 4,M,22,25,VIDEO\\a,b.avi";
    // The first character after the bar is the kind and a colon after it is dropped when present,
    // so "X#1." gives kind X and target "#1.".
    QTest::newRow("kind without colon, unknown kind") << "[[x|X#1.]]"
                                                      << "x"
                                                      << "4,X,0,1,#1.";
    QTest::newRow("document target keeps its marker") << "a [[док|P:^<MEDIADIR>DOCS\\c.html]]"
                                                      << "a док"
                                                      << "4,P,2,5,^<MEDIADIR>DOCS\\c.html";
    // An unclosed mark is copied through as it stands and yields no row.
    QTest::newRow("unclosed mark stays") << "a [[b|A:#1. c"
                                         << "a [[b|A:#1. c"
                                         << "";
    // "[[b]] " stays six characters long, so the next mark's text lands at 6..7.
    QTest::newRow("mark without bar stays, next one parsed") << "[[b]] [[c|A:#2.]]"
                                                             << "[[b]] c"
                                                             << "4,A,6,7,#2.";
    // A CR LF already in the source counts as two characters, putting "b" at 3..4.
    QTest::newRow("CR LF in source not doubled") << "a\r\n[[b|A:#1.]]"
                                                 << "a\r\nb"
                                                 << "4,A,3,4,#1.";
}

void TestBookWriter::markup()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QString, rows);
    const ParsedArticle p = ArticleMarkup::parse(source, 4);
    QCOMPARE(p.text, text);
    QCOMPARE(rowsText(p.links), rows);
}

void TestBookWriter::indexSection()
{
    const IndexSection s = IndexSection::build("Рыбы", {{"щука", "#3.1."},
                                                        {"Ёрш", "#3.2."},
                                                        {"Елец", "#3.3."},
                                                        {"Язь", "#4.3."},
                                                        {"Ыых", "#9."},
                                                        {"Амур", "#1."},
                                                        {"Жерех", "#3.4."},
                                                        {"Ель", "#2."}});
    QStringList shown;
    for (const IndexEntry& e : s.rows)
        shown << e.text + (e.target.isEmpty() ? "" : "=" + e.target);
    // "Ё" sorts and groups with "Е"; a letter without a tab goes last, ungrouped.
    QCOMPARE(shown.join(' '),
             QString("-А- Амур=#1. -Е- Елец=#3.3. Ель=#2. Ёрш=#3.2. -Ж- Жерех=#3.4. "
                     "-Щ- щука=#3.1. -Я- Язь=#4.3. Ыых=#9."));
    // One upper-case group letter per grouped entry in row order, with Ё folded to Е and "щука"
    // counted under Щ; the ungrouped "Ыых" adds none.
    QCOMPARE(s.letters, QString("АЕЕЕЖЩЯ"));
}

void TestBookWriter::writesReadableBook()
{
    QTemporaryDir dir;
    BookWriter w(dir.path());
    QVERIFY(w.begin());
    // addArticle returns article indices counted from 1 in the order added.
    QCOMPARE(w.addArticle("1.", "Первая", QString("<HEADER>Раз\r\nтекст")), 1);
    QCOMPARE(w.addArticle("1.1.", "Вторая", QString("два")), 2);
    QCOMPARE(w.addArticle("2.", "Пустая", QString()), 3);
    w.addLink({2, 'A', 0, 3, "#1."});
    w.addLink({1, 'M', 8, 11, "pic.gif"});
    w.addLink({1, 'A', 13, 18, "#1.1."});
    w.setArticleDescription("1.", "Описание");
    QVERIFY(w.addMediaFile("SUB\\pic.gif", "GIF89a", "Картинка"));
    w.addIndexSection(IndexSection::build("Всё", {{"Раз", "#1."}, {"Картинка", "^SUB\\pic.gif"}}));
    QVERIFY2(w.finish(), qPrintable(w.errorString()));

    // Each article owns a start,end pair of 1-based offsets into the text file, end exclusive and
    // equal to the next start: the 18 characters of the first article give 1,19, "два" gives 19,22
    // and the empty third article 22,22.
    QCOMPARE(readFile(dir.filePath("RES/Resource02.Dat")),
             QByteArray("1,19\r\n19,22\r\n22,22\r\n"));
    // Rows sorted by article, each article's rows in the order given.
    QCOMPARE(readFile(dir.filePath("RES/Resource04.Dat")),
             QByteArray("1,M,8,11,pic.gif\r\n1,A,13,18,#1.1.\r\n2,A,0,3,#1.\r\n"));
    QVERIFY(QFile::exists(dir.filePath("media/SUB/pic.gif")));

    BookStore book;
    QVERIFY(book.open(dir.path()));
    QCOMPARE(book.pairCount(), 3);
    QCOMPARE(book.articleText(1), QString("<HEADER>Раз\r\nтекст"));
    QCOMPARE(book.articleText(2), QString("два"));
    QCOMPARE(book.articleText(3), QString());
    QCOMPARE(book.contents()[1].title, QString("Вторая"));
    QCOMPARE(book.articleDescription("1."), QString("Описание"));
    // The description is found by the bare file name without its SUB folder, given here in upper
    // case.
    QCOMPARE(book.mediaDescription("PIC.GIF"), QString("Картинка"));

    const IniDocument index = IniFile(dir.filePath("Index.Txt")).load();
    QCOMPARE(index.value("ROOT", "ITEMS", "0", 100), QString("1"));
    QCOMPARE(index.value("ROOT", "ITEM1", "0", 100), QString("Всё"));
    // Two entries plus their two separators, -К- and -Р-, make four rows; separator rows store
    // LINK 0 and entries keep their targets.
    QCOMPARE(index.value("Всё", "COUNT", "0", 100), QString("4"));
    QCOMPARE(index.value("Всё", "1LINK", "0", 100), QString("0"));
    QCOMPARE(index.value("Всё", "2LINK", "0", 100), QString("^SUB\\pic.gif"));
    QCOMPARE(index.value("Всё", "4LINK", "0", 100), QString("#1."));
    // The .qvx list opens with the group letters line, then one line per row, in the single-byte
    // code page.
    QCOMPARE(Cp1251::decode(readFile(dir.filePath("RES/Всё.qvx"))),
             QString("КР\r\n-К-\r\nКартинка\r\n-Р-\r\nРаз\r\n"));

    // With no config in the folder, the writer creates Quillet.cfg holding defaults and the
    // absolute media folder.
    const QString expected = "[Config]\r\nMediaDir=" + dir.filePath("media") +
                             "\r\nColor Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                             "Hyphenation = 0\r\nFontName=MS Sans Serif\r\nFontSize = 12\r\n\r\n"
                             "[FontFavors]\r\nFFCount=1\r\nFavor1=MS Sans Serif,12 пт\r\n";
    QCOMPARE(Cp1251::decode(readFile(dir.filePath("Quillet.cfg"))), expected);
}

void TestBookWriter::keepsExistingConfig()
{
    QTemporaryDir dir;
    // The existing config is written under an upper-case spelling of the name.
    IniFile cfg(dir.filePath("QUILLET.CFG"));
    QVERIFY(cfg.write("Config", "FontSize", "16"));
    BookWriter w(dir.path());
    QVERIFY(w.begin());
    w.addArticle("1.", "Одна", QString("текст"));
    QVERIFY(w.finish());
    QCOMPARE(cfg.read("Config", "FontSize", "0", 100), QString("16"));
    // No second config with the default spelling appears, so the writer found and kept the
    // existing one.
    QVERIFY(!QFile::exists(dir.filePath("Quillet.cfg")));
}

QTEST_MAIN(TestBookWriter)
#include "tst_bookwriter.moc"
