#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/DescrTXT.h"
#include "viewer/RichTextView.h"

#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// The reading flow driven as a user drives it: clicks go to the window at
// the point, keys to the focus window. Links in a scrolled article, links
// under a header above a bulleted list, and note pop-ups of every length.
namespace {

using UserInput::WhenReady;

constexpr int kLongLines = 120;
const int kLinkLines[] = {20, 45, 70, 95, 118};

QString longLine(int i)
{
    const bool link =
        std::find(std::begin(kLinkLines), std::end(kLinkLines), i) != std::end(kLinkLines);
    return link ? QStringLiteral("Стр. %1 статью").arg(i, 3, 10, QChar('0'))
                : QStringLiteral("Строка %1: простой текст строки.").arg(i, 3, 10, QChar('0'));
}

const QString kGlossary = QStringLiteral("<HEADER>Глоссарий\r\n"
                                         "См. Жор\r\n"
                                         "<BULLET>Икра — рыбьи яйца\r\n"
                                         "<BULLET>Омут — глубокое место\r\n"
                                         "<BULLET>Плёс — тихий участок");
const QString kSecond = QStringLiteral("Назад к началу. Заметки: раз, два, много.");

// Paragraphs long enough to wrap, so that a font of another width wraps
// them into another number of lines; the last one holds a note link.
QString wrappedArticle()
{
    QString text;
    for (int i = 1; i <= 150; ++i) {
        text += QStringLiteral("Абзац %1.").arg(i);
        for (int w = 0; w < 14; ++w)
            text += QStringLiteral(" слово%1 и ещё").arg(w);
        text += "\r\n";
    }
    return text + QStringLiteral("Последний абзац: см. заметку.");
}

void addLinkOn(FixtureBook& f, int article, const QString& text, const QString& word,
               const QString& target, int from = 0)
{
    const int s = int(text.indexOf(word, from));
    QVERIFY(s >= 0);
    f.addLink(QStringLiteral("%1,A,%2,%3,%4").arg(article).arg(s).arg(s + word.size()).arg(target));
}

// 1. a long article with links far down; 2. an article with links (the
// target of them all) to three notes; 3. a glossary: a header above a
// bulleted list; 4.-6. notes of one, two and 62 lines.
void writeBook(FixtureBook& f)
{
    QString text;
    for (int i = 1; i <= kLongLines; ++i)
        text += longLine(i) + (i < kLongLines ? "\r\n" : "");
    f.addArticle("1.", "Длинная", text);
    f.addArticle("2.", "Вторая", kSecond);
    f.addArticle("3.", "Глоссарий", kGlossary);
    f.addArticle("4.", "Раз", "Одна строка.");
    f.addArticle("5.", "Два", "Первая строка.\r\nВторая строка.");
    QString many;
    for (int i = 1; i <= 62; ++i)
        many += QStringLiteral("Строка заметки %1\r\n").arg(i);
    f.addArticle("6.", "Много", many.chopped(2));
    const QString wrapped = wrappedArticle();
    f.addArticle("7.", "Абзацы", wrapped);

    for (int line : kLinkLines) {
        const int at = int(text.indexOf(longLine(line)));
        addLinkOn(f, 1, text, "статью", "#2.", at);
    }
    addLinkOn(f, 2, kSecond, "началу", "#1.");
    addLinkOn(f, 2, kSecond, "раз", "#4.");
    addLinkOn(f, 2, kSecond, "два", "#5.");
    addLinkOn(f, 2, kSecond, "много", "#6.");
    for (const char* word : {"Жор", "Икра", "Омут", "Плёс"})
        addLinkOn(f, 3, kGlossary, QString::fromUtf8(word), "#2.");
    addLinkOn(f, 7, wrapped, "заметку", "#4.");
    f.setArticleDescription("2.", "Про вторую");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

// Where a word of the article on screen is, in the view's viewport.
QPoint wordPoint(RichTextView* v, const QString& word, int from = 0)
{
    const int s = int(v->text().indexOf(word, from));
    return s < 0 ? QPoint() : v->offsetRect(s + int(word.size()) / 2).center();
}

// The view scrolled with the scroll bar's down arrow until `word` (searched
// from `from`) stands in the lower half of the view.
bool scrollIntoLowerHalf(RichTextView* v, const QString& word, int from)
{
    QScrollBar* bar = v->verticalScrollBar();
    const QPoint arrow(bar->width() / 2, bar->height() - 4);
    for (int i = 0; i < 400; ++i) {
        const int y = wordPoint(v, word, from).y();
        const int h = v->viewport()->height();
        if (y > h / 2 && y < h - v->fontMetrics().height())
            return true;
        UserInput::click(bar, arrow);
    }
    return false;
}

void clickTreeNode(Form1& form, int k)
{
    ContentsTreeView* tv = form.tree();
    tv->makeVisible(k);
    UserInput::click(tv->viewport(), tv->visualRect(tv->nodeIndex(k)).center());
}

} // namespace

class TestReadingFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void scrolledLinkKeepsTheView_data();
    void scrolledLinkKeepsTheView();
    void linksUnderHeaderAboveBullets();
    void notePopupShowsAllItsText_data();
    void notePopupShowsAllItsText();
    void activationKeepsTheFirstLine();

private:
    std::unique_ptr<FixtureBook> m_book;
};

void TestReadingFlow::init()
{
    FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestReadingFlow::scrolledLinkKeepsTheView_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("byEnter");
    for (int line : kLinkLines) {
        QTest::addRow("line %d, two clicks", line) << line << false;
        QTest::addRow("line %d, Enter twice", line) << line << true;
    }
}

void TestReadingFlow::scrolledLinkKeepsTheView()
{
    QFETCH(int, line);
    QFETCH(bool, byEnter);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    RichTextView* v = form.view();
    const int lineStart = int(v->text().indexOf(longLine(line)));
    const int linkStart = int(v->text().indexOf("статью", lineStart));
    QVERIFY(scrollIntoLowerHalf(v, "статью", lineStart));

    const QPoint at = wordPoint(v, "статью", lineStart);
    const int scroll = v->verticalScrollBar()->value();
    const QRect before = v->offsetRect(linkStart);
    if (byEnter) {
        // The caret into the link from the keyboard: a click on the line's
        // plain start, then End (the line is short: it does not wrap).
        UserInput::click(v->viewport(), v->offsetRect(lineStart + 2).center());
        UserInput::key(Qt::Key_End);
        QCOMPARE(v->selStart(), linkStart + 6);
    }
    auto activate = [&] {
        if (byEnter)
            UserInput::key(Qt::Key_Return);
        else
            UserInput::click(v->viewport(), at);
    };

    activate();
    QCOMPARE(form.helpLine(), "Статья: Про вторую");
    QCOMPARE(v->selText(), "статью");
    QCOMPARE(v->verticalScrollBar()->value(), scroll);
    QCOMPARE(v->offsetRect(linkStart), before);
    QCOMPARE(form.tree()->selectedIndex(), 1);

    activate();
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QCOMPARE(v->text(), kSecond);
}

void TestReadingFlow::linksUnderHeaderAboveBullets()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    clickTreeNode(form, 3);
    QCOMPARE(form.tree()->selectedIndex(), 3);
    RichTextView* v = form.view();
    const QString shown = v->text();
    QCOMPARE(shown, QString(kGlossary).remove("<HEADER>").remove("<BULLET>"));

    const qint32 link = r->ctx.settings.colors.articleLinkColor;
    const qint32 text = r->ctx.settings.colors.textColor;
    QVERIFY(link != text);
    auto colourAt = [&](int i) {
        v->select(i, 1);
        return v->selColor();
    };
    for (const char* w : {"Жор", "Икра", "Омут", "Плёс"}) {
        const QString word = QString::fromUtf8(w);
        const int s = int(shown.indexOf(word));
        for (int i = s; i < s + word.size(); ++i)
            QVERIFY2(colourAt(i) == link, qPrintable(word));
        if (s > 0 && shown.at(s - 1) == ' ')
            QVERIFY2(colourAt(s - 1) == text, qPrintable(word));
        const int after = s + int(word.size());
        if (after < shown.size() && shown.at(after) == ' ')
            QVERIFY2(colourAt(after) == text, qPrintable(word));
    }
    v->select(0, 0);

    const QPoint omut = wordPoint(v, "Омут");
    UserInput::click(v->viewport(), omut);
    QCOMPARE(v->selText(), "Омут");
    UserInput::click(v->viewport(), omut);
    QCOMPARE(form.tree()->selectedIndex(), 2);
}

void TestReadingFlow::notePopupShowsAllItsText_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one line") << "раз" << false;
    QTest::newRow("two lines") << "два" << false;
    QTest::newRow("62 lines") << "много" << true;
}

void TestReadingFlow::notePopupShowsAllItsText()
{
    QFETCH(QString, word);
    QFETCH(bool, scrolls);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    clickTreeNode(form, 2);
    RichTextView* v = form.view();
    const QPoint at = wordPoint(v, word);
    UserInput::click(v->viewport(), at);

    DescrTXT* popup = form.notePopup();
    QRect popupRect, avail;
    int lastBottom = 0, viewportHeight = 0, vMax = -1;
    bool hBar = true, vBar = false, closedByEsc = false;
    // Ready once keys go to it, as a user's Esc would.
    WhenReady seen(
        [&] { return popup->isVisible() && UserInput::keyWindow() == popup->windowHandle(); },
        [&] {
            RichTextView* info = popup->infoText();
            popupRect = popup->frameGeometry();
            avail = popup->screen()->availableGeometry();
            lastBottom = info->offsetRect(info->textLength()).bottom();
            viewportHeight = info->viewport()->height();
            vMax = info->verticalScrollBar()->maximum();
            vBar = info->verticalScrollBar()->isVisible();
            hBar = info->horizontalScrollBar()->isVisible();
            UserInput::key(Qt::Key_Escape);
            closedByEsc = !popup->isVisible();
            popup->hide(); // never left open: the test fails, not hangs
        });
    UserInput::click(v->viewport(), at);
    QVERIFY(seen.fired());
    QVERIFY(closedByEsc);

    QVERIFY2(avail.contains(popupRect), "the pop-up lies on the screen");
    QVERIFY(!hBar);
    if (scrolls) {
        QVERIFY(vBar);
        QVERIFY(vMax > 0);
    } else {
        QCOMPARE(vMax, 0);
        QVERIFY(!vBar);
        QVERIFY2(lastBottom <= viewportHeight, "the last line is inside the box");
    }
}

// Calls `seen` with the view's first visible offset at every paint of its
// viewport: what the user sees, whatever happens between the paints.
class PaintWatch : public QObject {
public:
    PaintWatch(RichTextView* v, std::function<void(int)> seen) : m_view(v), m_seen(std::move(seen))
    {
        v->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            m_seen(m_view->offsetAt(QPoint(1, 1)));
        return false;
    }

private:
    RichTextView* m_view;
    std::function<void(int)> m_seen;
};

// The window made active again (here after the note pop-up closed by Esc)
// keeps the article where it was: the text at the top of the view stays,
// at every paint of the view and after.
void TestReadingFlow::activationKeepsTheFirstLine()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    clickTreeNode(form, 7);
    RichTextView* v = form.view();
    QCOMPARE(v->text(), wrappedArticle());
    UserInput::click(v->viewport(), QPoint(5, 5));
    UserInput::key(Qt::Key_End, Qt::ControlModifier);
    QScrollBar* bar = v->verticalScrollBar();
    QCOMPARE(v->selStart(), v->textLength());
    for (int i = 0; i < 5; ++i)
        UserInput::click(bar, QPoint(bar->width() / 2, bar->height() - 4));
    QCOMPARE(bar->value(), bar->maximum());
    const int top = v->offsetAt(QPoint(1, 1));
    const QPoint link = wordPoint(v, "заметку");
    QList<int> painted;
    PaintWatch watch(v, [&](int first) {
        if (first != top)
            painted << first;
    });

    for (int i = 0; i < 6; ++i) {
        WhenReady close(
            [&] {
                return form.notePopup()->isVisible() &&
                       UserInput::keyWindow() == form.notePopup()->windowHandle();
            },
            [&] {
                UserInput::key(Qt::Key_Escape);
                form.notePopup()->hide(); // never left open: the test fails, not hangs
            });
        UserInput::click(v->viewport(), link);
        UserInput::click(v->viewport(), link);
        QVERIFY(close.fired());
        // The window manager gives the focus back to the main window.
        form.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), form.windowHandle());
        QTRY_VERIFY(!v->baseFontBold());
        QCOMPARE(v->offsetAt(QPoint(1, 1)), top);
        QCOMPARE(painted, QList<int>());
    }
}

QTEST_MAIN(TestReadingFlow)
#include "tst_readingflow.moc"
