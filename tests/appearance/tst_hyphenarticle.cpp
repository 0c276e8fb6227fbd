#include "appearance/HyphenateArticle.h"
#include "book/LinkTables.h"
#include "formats/ReaderSettings.h"
#include "formats/Twips.h"
#include "viewer/RichTextView.h"

#include <QFontMetricsF>
#include <QtTest>

// The article view re-broken for its width: the new text, the moved link
// tables and the colours at their new places.
class TestHyphenArticle : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linksStayOnTheirWords_data();
    void linksStayOnTheirWords();
    void linesFitTheView_data();
    void linesFitTheView();

private:
    std::unique_ptr<RichTextView> m_view;
};

namespace {

const QString kArticle =
    QStringLiteral("Щука караулит добычу в густой траве у самого берега.\r\n"
                   "Северо-западный ветер гонит волну, и рыболовы уходят к омутам, где "
                   "строительство плотины изменило течение реки.");

struct Link {
    QString word;
    LinkTables::Color color;
};

const QList<Link> kLinks = {
    {QStringLiteral("Щука"), LinkTables::Color::ArticleLink},
    {QStringLiteral("добычу"), LinkTables::Color::PictureLink},
    {QStringLiteral("Северо-западный"), LinkTables::Color::ArticleLink},
    {QStringLiteral("рыболовы"), LinkTables::Color::MediaLink},
    {QStringLiteral("строительство"), LinkTables::Color::ArticleLink},
    {QStringLiteral("течение реки"), LinkTables::Color::MediaLink},
};

ColorScheme colors()
{
    ColorScheme c;
    c.textColor = 0x000001;
    c.articleLinkColor = 0x0000FF;
    c.pictureLinkColor = 0x00FF00;
    c.mediaLinkColor = 0xFF0000;
    return c;
}

qint32 colorOf(LinkTables::Color c)
{
    const ColorScheme s = colors();
    if (c == LinkTables::Color::ArticleLink)
        return s.articleLinkColor;
    if (c == LinkTables::Color::PictureLink)
        return s.pictureLinkColor;
    return s.mediaLinkColor;
}

// The tables as the link pass fills them: picture and media rows go to the
// media table, the rest to the article table; a link at 0 enters with 1.
LinkTables tablesFor(const QString& text)
{
    LinkTables t;
    for (const Link& l : kLinks) {
        const int s = int(text.indexOf(l.word));
        const int e = s + int(l.word.size());
        t.spans.append({s, e - s, l.color});
        const LinkTables::Entry entry{std::max(s, 1), e, l.word, QChar()};
        if (l.color == LinkTables::Color::ArticleLink)
            t.articleLinks.append(entry);
        else
            t.mediaLinks.append(entry);
    }
    return t;
}

// Breaks and hyphens out of the way: what the reader sees as the words.
QString words(QString s)
{
    return s.remove(QStringLiteral("\r\n")).remove(u'-');
}

} // namespace

void TestHyphenArticle::init()
{
    m_view = std::make_unique<RichTextView>();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(12);
    m_view->setBaseFont(f);
}

void TestHyphenArticle::cleanup()
{
    m_view.reset();
}

void TestHyphenArticle::linksStayOnTheirWords_data()
{
    QTest::addColumn<int>("width"); // pixels
    // Widths a few pixels apart put the breaks before, inside and after
    // each linked word.
    for (int w = 140; w <= 420; w += 14)
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(w))) << w;
    QTest::newRow("wide enough for every line") << 3000;
}

void TestHyphenArticle::linksStayOnTheirWords()
{
    QFETCH(int, width);
    m_view->resize(width, 300);
    m_view->setText(kArticle);
    LinkTables links = tablesFor(kArticle);

    HyphenateArticle(*m_view, links, colors());

    const QString text = m_view->text();
    QCOMPARE(words(text), words(kArticle + " "));
    for (const LinkTables::Entry& e : links.articleLinks + links.mediaLinks) {
        const QString shown = words(text.mid(e.start, e.end - e.start));
        QVERIFY2(words(e.target).endsWith(shown), qPrintable(e.target + " / " + shown));
    }
    for (qsizetype i = 0; i < links.spans.size(); ++i) {
        const LinkTables::Span& s = links.spans[i];
        QCOMPARE(words(text.mid(s.start, s.length)), words(kLinks[i].word));
        QCOMPARE(text[s.start], kLinks[i].word.front());
        QCOMPARE(text[s.start + s.length - 1], kLinks[i].word.back());
        m_view->select(s.start, 1);
        QCOMPARE(m_view->selColor(), colorOf(s.color));
        m_view->select(s.start + s.length - 1, 1);
        QCOMPARE(m_view->selColor(), colorOf(s.color));
        QVERIFY(!m_view->selUnderline());
    }
    const LinkTables::Span& first = links.spans.first();
    m_view->select(int(text.indexOf(u'к', first.start + first.length)), 1);
    QCOMPARE(m_view->selColor(), colors().textColor);
}

void TestHyphenArticle::linesFitTheView_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 160;
    QTest::newRow("middle") << 330;
    QTest::newRow("wide") << 700;
}

// Every line fits the width less 600 twips in the base font, hyphen
// included, and the view, wrapping at its width less 400 twips, shows each
// line as one.
void TestHyphenArticle::linesFitTheView()
{
    QFETCH(int, width);
    m_view->resize(width, 300);
    m_view->setText(kArticle);
    LinkTables links = tablesFor(kArticle);

    HyphenateArticle(*m_view, links, colors());

    const double dpi = m_view->logicalDpiX();
    const double widthTwips = Twips::fromPixels(width, dpi);
    QCOMPARE(m_view->rightMargin(), int(widthTwips) - 400);
    const QFontMetricsF fm(m_view->baseFont(), m_view.get());
    const QStringList lines = m_view->text().split(QStringLiteral("\r\n"));
    QVERIFY(width >= 700 || lines.size() > 2);
    for (const QString& line : lines) {
        const double tw = Twips::fromPixels(fm.horizontalAdvance(line.trimmed()), dpi);
        QVERIFY2(tw <= widthTwips - 600, qPrintable(line));
    }
    QCOMPARE(m_view->lineCount(), lines.size());
}

QTEST_MAIN(TestHyphenArticle)
#include "tst_hyphenarticle.moc"
