// The pages of a book as XHTML, read back with an XML parser: each kind of
// link lands on the element a reader of that format expects.

#include "CraftedBook.h"
#include "export/BookPages.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One element of a parsed page. parse stores the elements in document order, so a parent's index
// is always below its children's.
struct Node {
    QString name;
    QHash<QString, QString> attributes; // by qualified name: "epub:type"
    // Index in the list of the enclosing element; -1 for the root element.
    int parent = -1;
    QString text; // the node's own text, not its children's
};

// The whole page as a list of elements in document order; an error for
// anything that is not well-formed XML.
QList<Node> parse(const QByteArray& page, QString* error)
{
    QList<Node> nodes;
    // Indices of the elements opened and not yet closed, innermost last. The top becomes the
    // parent of the next start tag and receives any characters read.
    QList<int> open;
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node n{xml.name().toString(), {}, open.isEmpty() ? -1 : open.last(), {}};
            for (const QXmlStreamAttribute& a : xml.attributes())
                n.attributes.insert(a.qualifiedName().toString(), a.value().toString());
            nodes.append(n);
            open.append(int(nodes.size() - 1));
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        // Text goes to the innermost open element only: in <p>a <a>b</a> c</p> the p's text is "a
        // c" and the a's is "b". Characters outside every element are dropped.
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                nodes[open.last()].text += xml.text();
            break;
        default:
            break;
        }
    }
    // On a malformed page the reader stops at the error, so the elements read up to it are
    // returned along with the message. error is left untouched when the page parses.
    if (xml.hasError())
        *error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return nodes;
}

// Returns the first element in document order whose own text contains text, or -1. Text is not
// gathered from children, so wording that is a link's whole text finds the a, not the p around it,
// and a phrase split across elements is not found at all.
int holderOf(const QList<Node>& nodes, const QString& text)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].text.contains(text))
            return int(i);
    }
    return -1;
}

// What a "#id" link leads to: the media element of a figure ("img media/a.png"),
// else the element and its epub:type ("aside footnote").
QString shownAt(const QList<Node>& nodes, const QString& id)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].attributes.value("id") != id)
            continue;
        // Only direct children of the element with the id count, and the first img, audio or video
        // among them wins. Media nested deeper fall through to the element itself.
        for (qsizetype j = i + 1; j < nodes.size(); ++j) {
            const QString& name = nodes[j].name;
            if (nodes[j].parent == i && (name == "img" || name == "audio" || name == "video"))
                return name + ' ' + nodes[j].attributes.value("src");
        }
        // An element without epub:type gives its name and a trailing space, e.g. "section ".
        return nodes[i].name + ' ' + nodes[i].attributes.value("epub:type");
    }
    // This message is what a failing QCOMPARE prints when no element has the id.
    return QStringLiteral("no element with id %1").arg(id);
}

} // namespace

class TestBookPages : public QObject {
    Q_OBJECT
private slots:
    void linksLandWhereExpected_data();
    void linksLandWhereExpected();
    void missingTargetsAreReported();
};

void TestBookPages::linksLandWhereExpected_data()
{
    // The flavour is stored as an int and cast back to XhtmlText::Flavour in the test.
    QTest::addColumn<int>("flavour");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("element"); // "a in p": the innermost element and its parent
    // attribute and value are checked only when attribute is non-empty, and shown only when it is
    // non-empty; empty strings make a row that checks the element alone.
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown"); // what its "#id" link leads to

    const int e = XhtmlText::Epub;
    const int s = XhtmlText::Site;
    QTest::newRow("header") << e << "a1"
                            << "Заголовок статьи"
                            << "h2 in body"
                            << ""
                            << ""
                            << "";
    QTest::newRow("article") << e << "a1"
                             << "вторую статью"
                             << "a in p"
                             << "href"
                             << "a2.xhtml"
                             << "";
    QTest::newRow("article's description") << e << "a1"
                                           << "вторую статью"
                                           << "a in p"
                                           << "title"
                                           << "Описание второй"
                                           << "";
    // In an EPUB the note stays on the page. The a carries epub:type noteref, and its "#id" href
    // leads to an aside marked footnote, whose text the next row finds in a p.
    QTest::newRow("note in an epub") << e << "a1"
                                     << "сноску"
                                     << "a in p"
                                     << "epub:type"
                                     << "noteref"
                                     << "aside footnote";
    QTest::newRow("note's text") << e << "a1"
                                 << "Текст сноски без ссылок."
                                 << "p in aside"
                                 << ""
                                 << ""
                                 << "";
    // On a site the same note is a plain link to the note article's own page, a3.html.
    QTest::newRow("note on a site") << s << "a1"
                                    << "сноску"
                                    << "a in p"
                                    << "href"
                                    << "a3.html"
                                    << "";
    // The BMP is shown through a PNG of the same name, while the JPEG two rows down keeps its own
    // file.
    QTest::newRow("bmp picture") << e << "a1"
                                 << "рисунок щуки"
                                 << "a in li"
                                 << "class"
                                 << "picture"
                                 << "img media/pike.png";
    QTest::newRow("picture's caption") << e << "a1"
                                       << "Описание pike.bmp"
                                       << "figcaption in figure"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("jpg picture") << s << "a1"
                                 << "фото окуня"
                                 << "a in li"
                                 << "class"
                                 << "picture"
                                 << "img media/perch.jpg";
    // Sound and video keep their source names. The links are a elements with a class, and their
    // "#id" targets are audio and video elements.
    QTest::newRow("sound") << e << "a1"
                           << "Звон колокольчика"
                           << "a in p"
                           << "class"
                           << "audio"
                           << "audio media/bell.wav";
    QTest::newRow("video") << s << "a1"
                           << "видео поклёвки"
                           << "a in p"
                           << "class"
                           << "video"
                           << "video media/bite.avi";
    QTest::newRow("document") << e << "a1"
                              << "памятка"
                              << "a in p"
                              << "href"
                              << "media/guide.html"
                              << "";
    // Programs are not links: the wording sits in a span with class program, whether the target is
    // a media file (calc.exe) or a command (notepad).
    QTest::newRow("program") << e << "a1"
                             << "калькулятор"
                             << "span in p"
                             << "class"
                             << "program"
                             << "";
    QTest::newRow("command line") << s << "a1"
                                  << "блокнот"
                                  << "span in p"
                                  << "class"
                                  << "program"
                                  << "";
    // A link to an absent target leaves its wording as plain text, so the paragraph itself holds
    // it; the same holds for the picture that has no file.
    QTest::newRow("no such article") << e << "a1"
                                     << "Ссылка в никуда"
                                     << "p in body"
                                     << ""
                                     << ""
                                     << "";
    QTest::newRow("no such file") << s << "a1"
                                  << "рисунок, которого нет"
                                  << "p in body"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("index: letter") << e << "subjects"
                                   << "В"
                                   << "h3 in section"
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("index: article") << e << "subjects"
                                    << "Вторая статья"
                                    << "a in li"
                                    << "href"
                                    << "a2.xhtml"
                                    << "";
    // An index entry with an absent article, no link, or an absent file stays a bare list item.
    QTest::newRow("index: no such article") << s << "subjects"
                                            << "Выдумка"
                                            << "li in ul"
                                            << ""
                                            << ""
                                            << "";
    QTest::newRow("index: picture") << e << "subjects"
                                    << "Вид щуки"
                                    << "a in li"
                                    << "class"
                                    << "picture"
                                    << "img media/pike.png";
    QTest::newRow("index: no target") << s << "subjects"
                                      << "Ветер"
                                      << "li in ul"
                                      << ""
                                      << ""
                                      << "";
    QTest::newRow("index: no such file") << e << "subjects"
                                         << "Вобла"
                                         << "li in ul"
                                         << ""
                                         << ""
                                         << "";
    // The contents show each article's number before its title, "3. Сноска", inside one link.
    QTest::newRow("contents: numbers shown") << s << "contents"
                                             << "3. Сноска"
                                             << "a in li"
                                             << "href"
                                             << "a3.html"
                                             << "";
}

void TestBookPages::linksLandWhereExpected()
{
    QFETCH(int, flavour);
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, shown);

    CraftedBook book;
    book.write();
    BookPages pages{XhtmlText::Flavour(flavour)};
    // open must succeed before any page is asked for; failure() tells why it did not.
    QVERIFY2(pages.open(book.folder(), book.mediaFolder() + '\\'), qPrintable(pages.failure()));
    const QByteArray bytes = page == "a1"         ? pages.articlePage(1)
                             : page == "subjects" ? pages.indexPage()
                                                  : pages.contentsPage();
    QString error;
    const QList<Node> nodes = parse(bytes, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error + '\n' + QString::fromUtf8(bytes)));
    // The first node is the root element, and its lang attribute must be ru.
    QCOMPARE(nodes.first().attributes.value("lang"), QStringLiteral("ru"));

    const int at = holderOf(nodes, text);
    QVERIFY2(at >= 0, qPrintable(text + " not in\n" + QString::fromUtf8(bytes)));
    const Node& n = nodes[at];
    // Builds "name in parent" to match the element column; the root element would give its name
    // followed by " in ".
    QCOMPARE(n.name + " in " + (n.parent >= 0 ? nodes[n.parent].name : QString()), element);
    if (!attribute.isEmpty())
        QCOMPARE(n.attributes.value(attribute), value);
    // A shown value needs an in-page link: the href must begin with '#', and the rest is the id
    // that shownAt looks up.
    if (!shown.isEmpty()) {
        const QString href = n.attributes.value("href");
        QVERIFY2(href.startsWith('#'), qPrintable(href));
        QCOMPARE(shownAt(nodes, href.mid(1)), shown);
    }
}

void TestBookPages::missingTargetsAreReported()
{
    CraftedBook book;
    book.write();
    BookPages pages(XhtmlText::Epub);
    QVERIFY(pages.open(book.folder(), book.mediaFolder() + '\\'));
    const QString problems = pages.problems().join('\n');
    // There are four problems, one for each absent target: the two links of article 1 (#9.9.,
    // gone.jpg) and the two index entries (#8.8., gone.bmp).
    QCOMPARE(pages.problems().size(), 4);
    QVERIFY2(problems.contains("#9.9.") && problems.contains("gone.jpg") &&
                 problems.contains("#8.8.") && problems.contains("gone.bmp"),
             qPrintable(problems));
    // The page title is the article's.
    QString error;
    // holderOf returns the first match in document order, so this holds only if the title element
    // comes before any body text containing "Вторая". The parse error is not checked here.
    const QList<Node> nodes = parse(pages.articlePage(2), &error);
    QCOMPARE(nodes[holderOf(nodes, "Вторая")].name, QStringLiteral("title"));
}

// No GUI application is needed: the pages are built and parsed without widgets.
QTEST_GUILESS_MAIN(TestBookPages)
#include "tst_bookpages.moc"
