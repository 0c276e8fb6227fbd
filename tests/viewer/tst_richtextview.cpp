#include "viewer/RichTextView.h"
#include "viewer/RtfWriter.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Offsets between the CR and the LF of a break have no place of their own.
bool insideCrLf(const QString& t, int k)
{
    return k > 0 && k < t.size() && t[k - 1] == u'\r' && t[k] == u'\n';
}

// Reads RTF back with an independent reader: unrtf turns it into HTML, which
// QTextDocument parses (text and colours).
bool readRtf(const QByteArray& rtf, QTextDocument* out, QString* error)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        *error = QStringLiteral("unrtf is not installed (scripts/setup.sh installs it)");
        return false;
    }
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("t.rtf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size())
        return false;
    f.close();
    QProcess p;
    p.start(unrtf, {QStringLiteral("--html"), f.fileName()});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    out->setHtml(QString::fromUtf8(p.readAllStandardOutput()));
    return true;
}

// Timer steps of the document's layout still to come (a view laid out to
// its end, or one that lays out only on demand, has none).
bool layoutStepsPending(const QTextDocument& doc)
{
    const auto timers =
        QAbstractEventDispatcher::instance()->registeredTimers(doc.documentLayout());
    return std::any_of(timers.begin(), timers.end(),
                       [](const auto& t) { return t.interval > 0 && t.interval < 1000; });
}

QColor colorAt(const QTextDocument& doc, const QString& word)
{
    const QTextCursor c = doc.find(word);
    return c.isNull() ? QColor() : c.charFormat().foreground().color();
}

} // namespace

class TestRichTextView : public QObject {
    Q_OBJECT
private slots:
    void relayoutKeepsTheTopLine_data();
    void relayoutKeepsTheTopLine();
    void offsetsRoundTrip_data();
    void offsetsRoundTrip();
    void editKeepsLineBreaks();
    void randomEditsMatchAPlainString();
    void find_data();
    void find();
    void markerRemovalThenFormatting();
    void formattingReadsBack();
    void textInOneFormatEqualsFormattingItAfter_data();
    void textInOneFormatEqualsFormattingItAfter();
    void bulkEditGivesTheViewOnlyItsLastSelection();
    void lineCountFollowsRightMargin();
    void layoutComesBackAfterHiddenEdits();
    void longTextIsLaidOutAsFarAsShown_data();
    void longTextIsLaidOutAsFarAsShown();
    void rtfEscapes_data();
    void rtfEscapes();
    void rtfReadsBackInAnotherReader();
    void mouseUpSeesTheMovedCaret();
    void keyDownCanConsumeKeys();
    void mousePointerSticks();
};

void TestRichTextView::relayoutKeepsTheTopLine_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("atEnd");
    for (bool end : {true, false}) {
        const char* where = end ? "at the end" : "in the middle";
        QTest::addRow("heavy base font, %s", where) << "weight" << end;
        QTest::addRow("narrower wrap, %s", where) << "narrower" << end;
        if (!end) // at the end a wider view has fewer lines than the view shows
            QTest::addRow("wider view, %s", where) << "wider" << end;
    }
}

// A re-layout of the text on screen keeps the text at the top of the view
// (and the place in its line), not the scroll bar's pixel value.
void TestRichTextView::relayoutKeepsTheTopLine()
{
    QFETCH(QString, change);
    QFETCH(bool, atEnd);
    RichTextView v;
    QString text;
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("Абзац %1: много слов, которые переносятся на другие строки при "
                               "узком окне и другом шрифте.\r\n")
                    .arg(i);
    v.setText(text);
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    if (change != "wider")
        v.setRightMargin(3600);
    QScrollBar* bar = v.verticalScrollBar();
    // The whole text laid out and the scroll bar's range fitted to it.
    QTRY_COMPARE(bar->maximum(),
                 int(std::ceil(v.document()->size().height())) - v.viewport()->height());
    bar->setValue(atEnd ? bar->maximum() : bar->maximum() / 2 + 3);
    const int top = v.offsetAt(QPoint(1, 1));
    const int into = -v.offsetRect(top).top(); // of its line, above the edge

    // Re-wrapped, the text may start its line elsewhere: it stays in the top line.
    auto step = [&](const std::function<void()>& act) {
        act();
        const QRect at = v.offsetRect(top);
        QVERIFY2(at.top() <= 1 && at.bottom() >= 1, qPrintable(QString::number(at.top())));
    };
    if (change == "weight") {
        step([&] { v.setBaseFontWeight(900); });
        step([&] { v.setBaseFontBold(false); });
    } else if (change == "narrower") {
        step([&] { v.setRightMargin(2400); });
        step([&] { v.setRightMargin(3600); });
    } else {
        step([&] { v.resize(360, 200); });
        step([&] { v.resize(300, 200); });
    }
    // Back as it was: the same line at the top, as far past the edge.
    QCOMPARE(v.offsetAt(QPoint(1, 1)), top);
    QCOMPARE(-v.offsetRect(top).top(), into);
}

void TestRichTextView::offsetsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QStringLiteral("ab\r\ncd\r\nef");
    QTest::newRow("lone LF") << QStringLiteral("ab\ncd\nef");
    QTest::newRow("lone CR") << QStringLiteral("ab\rcd");
    QTest::newRow("empty lines") << QStringLiteral("\r\n\r\nx\r\n\r\n");
    QTest::newRow("mixed") << QStringLiteral("a\r\n\nb\r\r\nв");
    QTest::newRow("empty") << QString();
}

void TestRichTextView::offsetsRoundTrip()
{
    QFETCH(QString, text);
    RichTextView v;
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setText(text);
    QCOMPARE(v.textLength(), text.size());
    QCOMPARE(v.text(), text);
    for (int a = 0; a <= text.size(); ++a) {
        if (insideCrLf(text, a))
            continue;
        QCOMPARE(v.offsetAt(v.offsetRect(a).center()), a);
        for (int b = a; b <= text.size(); ++b) {
            if (insideCrLf(text, b))
                continue;
            v.select(a, b - a);
            QCOMPARE(v.selStart(), a);
            QCOMPARE(v.selLength(), b - a);
            QCOMPARE(v.selText(), text.mid(a, b - a));
        }
    }
    // A caret asked for between CR and LF stays before the break.
    for (int k = 0; k <= text.size(); ++k) {
        if (insideCrLf(text, k)) {
            v.setSelStart(k);
            QCOMPARE(v.selStart(), k - 1);
            QCOMPARE(v.selLength(), 0);
        }
    }
}

void TestRichTextView::editKeepsLineBreaks()
{
    RichTextView v;
    v.setText(QStringLiteral("one\r\ntwo\nthree\rfour"));
    v.select(2, 5); // "e\r\ntw"
    v.setSelText(QStringLiteral("X\nY\r\nZ"));
    QString expected = QStringLiteral("onX\nY\r\nZo\nthree\rfour");
    QCOMPARE(v.text(), expected);
    QCOMPARE(v.selStart(), 8);
    QCOMPARE(v.selLength(), 0);
    // An edit made past the view leaves the text to be built again; the
    // length is counted from the lines without it.
    QTextCursor(v.document()).insertText(QStringLiteral("Q"));
    QCOMPARE(v.textLength(), expected.size() + 1);
    QCOMPARE(v.text(), 'Q' + expected);
    v.select(0, 1);
    v.setSelText(QString());

    // Deleting across a lone LF keeps the break that ended the last line.
    v.select(7, 7); // "Zo\nthre"
    v.setSelText(QString());
    expected = QStringLiteral("onX\nY\r\ne\rfour");
    QCOMPARE(v.text(), expected);
    QCOMPARE(v.find(QStringLiteral("four"), 0), expected.indexOf(u"four"));
    QCOMPARE(v.selText(), QStringLiteral("four"));
}

// The document's own form of a book text: every break is one separator.
static QString asDocument(QString t)
{
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\u2029"))
        .replace(u'\r', u'\u2029')
        .replace(u'\n', u'\u2029');
}

void TestRichTextView::randomEditsMatchAPlainString()
{
    // No lone CR: next to an inserted LF it would read as one CR LF.
    const QStringList pieces{"ab", "\r\n", "\n", "ж", "", "x\r\ny"};
    QRandomGenerator rng(12345);
    auto randomText = [&] {
        QString t;
        for (int i = rng.bounded(6); i > 0; --i)
            t += pieces[rng.bounded(int(pieces.size()))];
        return t;
    };
    auto cut = [](const QString& t, int k) { return insideCrLf(t, k) ? k - 1 : k; };
    RichTextView v;
    QString model = randomText() + randomText();
    v.setText(model);
    for (int round = 0; round < 300; ++round) {
        const int a = cut(model, rng.bounded(int(model.size()) + 1));
        const int b = std::max(a, cut(model, rng.bounded(int(model.size()) + 1)));
        const QString insert = randomText();
        if (round % 3 == 0) {
            // A change behind the adapter's back drops its caches.
            QTextCursor outside(v.document());
            outside.setPosition(rng.bounded(v.document()->characterCount()));
            outside.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            outside.mergeCharFormat(bold);
        }
        v.select(a, b - a);
        v.setSelText(insert);
        model.replace(a, b - a, insert);
        QCOMPARE(v.selStart(), a + insert.size());
        QCOMPARE(v.text(), model);
        const int c = cut(model, rng.bounded(int(model.size()) + 1));
        const int d = std::max(c, cut(model, rng.bounded(int(model.size()) + 1)));
        v.select(c, d - c);
        QCOMPARE(v.textCursor().selectedText(), asDocument(model.mid(c, d - c)));
        QCOMPARE(v.selLength(), d - c);
    }
}

void TestRichTextView::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expected");

    // The matching rules are the finder's (its own table); here the view's
    // part: offsets, the selection, and that the view uses the finder.
    QTest::newRow("Cyrillic, any case") << "Рыба и рыбка"
                                        << "РЫБ" << 1 << -1 << 0 << 7;
    QTest::newRow("not found") << "abc abc"
                               << "abc" << 1 << 6 << 0 << -1;
    QTest::newRow("offsets count CR LF") << "x\r\ny\r\nz"
                                         << "z" << 0 << -1 << 0 << 6;
    QTest::newRow("line end, selection kept") << "ab\r\ncd"
                                              << "\r\n"
                                              << 0 << -1 << 8 << 2;
    QTest::newRow("selection kept") << "abc abc"
                                    << "abc" << 1 << -1 << 8 << 4;
}

void TestRichTextView::find()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, options);
    QFETCH(int, expected);
    RichTextView v;
    v.setText(text);
    v.select(1, 1);
    QCOMPARE(v.find(what, start, end, options), expected);
    if (expected >= 0 && !(options & RichTextView::KeepSelection)) {
        QCOMPARE(v.selStart(), expected);
        QCOMPARE(v.selText().compare(what, Qt::CaseInsensitive), 0);
    } else {
        QCOMPARE(v.selStart(), 1);
        QCOMPARE(v.selLength(), 1);
    }
}

void TestRichTextView::markerRemovalThenFormatting()
{
    RichTextView v;
    v.setText(QStringLiteral("<HEADER>Заголовок\r\nТекст <BULLET>пункт\r\nКонец"));
    // The display's marker pass: remove the marker, format the rest of its line.
    auto pass = [&](const QString& marker, auto format) {
        const int p = v.find(marker, v.selStart(), v.textLength());
        QVERIFY(p >= 0);
        v.setSelText(QString());
        QCOMPARE(v.selStart(), p);
        const int e = v.find(QStringLiteral("\r\n"), p + 1, v.textLength(), 8);
        v.select(p, e - p);
        format();
        v.setSelStart(e);
    };
    pass(QStringLiteral("<HEADER>"), [&] { v.setSelColor(128); });
    pass(QStringLiteral("<BULLET>"), [&] {
        QCOMPARE(v.selText(), QStringLiteral("пункт"));
        v.setSelBullet(true);
        v.setSelColor(0x0000FF);
    });
    QCOMPARE(v.text(), QStringLiteral("Заголовок\r\nТекст пункт\r\nКонец"));

    auto colorOf = [&](int offset) {
        v.select(offset, 1);
        return v.selColor();
    };
    QCOMPARE(colorOf(0), 128);
    QCOMPARE(colorOf(8), 128);
    QCOMPARE(colorOf(11), 0); // "Текст" on the next line
    QCOMPARE(colorOf(16), 0); // the blank before the removed marker
    QCOMPARE(colorOf(17), 0x0000FF);
    QCOMPARE(colorOf(21), 0x0000FF);
    QCOMPARE(colorOf(24), 0); // "Конец"
    v.setSelStart(0);
    QVERIFY(!v.selBullet());
    v.setSelStart(12);
    QVERIFY(v.selBullet());
    v.setSelStart(24);
    QVERIFY(!v.selBullet());
}

void TestRichTextView::formattingReadsBack()
{
    RichTextView v;
    v.setBaseFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    v.setText(QStringLiteral("abc def ghi"));
    v.select(4, 3);
    v.setSelBold(true);
    v.setSelItalic(true);
    v.setSelUnderline(true);
    v.setSelFontName(QStringLiteral("DejaVu Serif"));
    v.setSelFontSize(15.5);
    v.setSelColor(0x00FF8000);

    v.select(5, 1);
    QVERIFY(v.selBold());
    QVERIFY(v.selItalic());
    QVERIFY(v.selUnderline());
    QCOMPARE(v.selFontName(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(v.selFontSize(), 15.5);
    QCOMPARE(v.selColor(), 0x00FF8000);

    v.select(8, 1);
    QVERIFY(!v.selBold());
    QVERIFY(!v.selItalic());
    QVERIFY(!v.selUnderline());
    QCOMPARE(v.selFontName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(v.selFontSize(), 10.0);
    QCOMPARE(v.selColor(), 0);

    // A heavy base font shows through unformatted text until it is undone.
    v.setBaseFontWeight(900);
    QVERIFY(v.baseFontBold());
    QVERIFY(v.selBold());
    v.setBaseFontBold(false);
    QVERIFY(!v.selBold());

    // Colour, weight and underline in one step, on and off again.
    v.select(0, 3);
    v.setSelStyle(0x0000FF00, true, true);
    v.select(1, 1);
    QVERIFY(v.selBold());
    QVERIFY(v.selUnderline());
    QCOMPARE(v.selColor(), 0x0000FF00);
    v.select(4, 3);
    v.setSelStyle(0x000000FF, false, false);
    v.select(5, 1);
    QVERIFY(!v.selBold());
    QVERIFY(!v.selUnderline());
    QVERIFY(v.selItalic());
    QCOMPARE(v.selColor(), 0x000000FF);

    // New text starts from a clean format.
    v.setText(QStringLiteral("xyz"));
    v.select(1, 1);
    QVERIFY(!v.selItalic());
    QCOMPARE(v.selColor(), 0);
    QCOMPARE(v.selFontName(), QStringLiteral("DejaVu Sans"));
}

void TestRichTextView::textInOneFormatEqualsFormattingItAfter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    const QString breaks = QStringLiteral("один\r\nдва\rтри\nчетыре\r\n\r\nпять\r\n");
    QTest::newRow("every break, plain") << breaks << false << 0.0;
    QTest::newRow("every break, bold, sized") << breaks << true << 14.0;
    QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\r\n\uFDD1c") << false << 9.0;
    QTest::newRow("empty") << QString() << false << 12.0;
}

// The text put in one format reads back, and writes out, as the text put in
// and then formatted over its whole length: line ends and empty lines too.
void TestRichTextView::textInOneFormatEqualsFormattingItAfter()
{
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(double, points);
    const qint32 bgr = 0x00336699;
    RichTextView after;
    after.setText(text);
    after.select(0, after.textLength());
    after.setSelColor(bgr);
    after.setSelBold(bold);
    after.setSelFontSize(points);
    after.select(0, 0);
    RichTextView once;
    once.setText(text, bgr, bold, points);

    QCOMPARE(once.text(), after.text());
    QCOMPARE(once.textRtf(), after.textRtf());
    // A bold base font shows only where the text has no weight of its own.
    once.setBaseFontBold(true);
    after.setBaseFontBold(true);
    for (int k = 0; k < once.textLength(); ++k) {
        once.select(k, 1);
        after.select(k, 1);
        QCOMPARE(once.selColor(), after.selColor());
        QCOMPARE(once.selBold(), after.selBold());
        QCOMPARE(once.selFontSize(), after.selFontSize());
    }
}

// Inside a bulk edit the adapter works on its own selection; the view's caret
// stays where it was (no scrolling to, no repainting of each range) and takes
// the last selection when the edit ends.
void TestRichTextView::bulkEditGivesTheViewOnlyItsLastSelection()
{
    RichTextView v;
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setText(QStringLiteral("first line\r\nsecond line\r\nthird"));
    v.select(2, 3);
    const QTextCursor before = v.textCursor();

    v.beginBulkEdit();
    v.select(12, 6);
    v.setSelColor(0x000000FF);
    QCOMPARE(v.selStart(), 12);
    QCOMPARE(v.selLength(), 6);
    QCOMPARE(v.selText(), QStringLiteral("second"));
    QCOMPARE(v.selColor(), 0x000000FF);
    QCOMPARE(v.textCursor(), before);
    v.select(25, 2);
    v.endBulkEdit();

    QCOMPARE(v.selStart(), 25);
    QCOMPARE(v.selLength(), 2);
    QCOMPARE(v.textCursor().selectedText(), QStringLiteral("th"));
    QCOMPARE(colorAt(*v.document(), QStringLiteral("second")), QColor(0xFF, 0, 0));

    // The same wrap again inside a held edit lays nothing out until it ends.
    v.setRightMargin(3000);
    v.beginBulkEdit();
    v.setText(QString(QStringLiteral("слово ")).repeated(200));
    QSignalSpy laidOut(v.document()->documentLayout(),
                       &QAbstractTextDocumentLayout::documentSizeChanged);
    v.setRightMargin(3000);
    QCOMPARE(laidOut.count(), 0);
    v.endBulkEdit();
    QVERIFY(v.document()->firstBlock().layout()->lineCount() > 1);
}

void TestRichTextView::lineCountFollowsRightMargin()
{
    RichTextView v;
    v.resize(800, 400);
    v.setText(QStringLiteral("a\r\nb\r\nc"));
    v.setRightMargin(10000);
    QCOMPARE(v.lineCount(), 3);

    v.setText(QString(QStringLiteral("слово ")).repeated(30) + QStringLiteral("\r\nконец"));
    const int wide = v.lineCount();
    v.setRightMargin(2000);
    const int narrow = v.lineCount();
    QVERIFY2(wide >= 2 && narrow > wide,
             qPrintable(QStringLiteral("%1 -> %2").arg(wide).arg(narrow)));
}

void TestRichTextView::layoutComesBackAfterHiddenEdits()
{
    RichTextView v;
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.hide();
    v.setText(QStringLiteral("first line\r\nsecond line"));
    v.select(0, 5);
    v.setSelBold(true);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.offsetAt(v.offsetRect(15).center()), 15);

    v.beginBulkEdit();
    v.select(12, 6);
    v.setSelFontSize(20);
    v.endBulkEdit();
    QCOMPARE(v.offsetAt(v.offsetRect(20).center()), 20);
    QVERIFY(v.offsetRect(20).height() > v.offsetRect(3).height());
}

// A long text costs what its first screen costs: nothing beyond the screen
// is laid out in the background after it is shown, re-wrapped or set in
// another font, and the end is still reached with the keys and the scroll
// bar, laid out as it comes into view.
void TestRichTextView::longTextIsLaidOutAsFarAsShown_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("shown") << "";
    QTest::newRow("another base font size") << "font";
    QTest::newRow("another wrap width") << "width";
    QTest::newRow("another right margin") << "margin";
}

void TestRichTextView::longTextIsLaidOutAsFarAsShown()
{
    QFETCH(QString, change);
    RichTextView v;
    v.resize(300, 200);
    QString text;
    // Half a megabyte: the first screen is well under a hundredth of it.
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("Paragraph %1 of a long article, long enough to wrap.\r\n").arg(i);
    text += QStringLiteral("The end");
    v.setText(text);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    if (change == "font")
        v.setBaseFontSize(v.baseFontSize() + 3);
    else if (change == "width")
        v.resize(250, 200);
    else if (change == "margin")
        v.setRightMargin(2000);
    const QTextDocument& doc = *v.document();
    QTRY_VERIFY(!layoutStepsPending(doc));
    QVERIFY(doc.firstBlock().layout()->lineCount() > 0);
    QCOMPARE(doc.lastBlock().layout()->lineCount(), 0);

    // The scroll bar's range reaches past what is laid out, to the end.
    QScrollBar* bar = v.verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 10000 * QFontMetrics(v.font()).lineSpacing());
    bar->setValue(bar->maximum());
    QTRY_VERIFY(doc.lastBlock().layout()->lineCount() > 0);
    bar->setValue(0);
    QTest::keyClick(&v, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(v.selStart(), v.textLength());
    QVERIFY(v.viewport()->rect().contains(v.offsetRect(v.textLength()).center()));
    QCOMPARE(v.offsetAt(v.offsetRect(text.size() - 3).center()), text.size() - 3);
}

void TestRichTextView::rtfEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("specials") << QStringLiteral("{a}\\\tb") << QByteArray("\\{a\\}\\\\\\tab b");
    QTest::newRow("cp1251") << QStringLiteral("Яя€") << QByteArray("\\'df\\'ff\\'88");
    QTest::newRow("beyond cp1251")
        << QStringLiteral("中\uFB01") << QByteArray("\\u20013?\\u-1279?");
}

void TestRichTextView::rtfEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(RtfWriter::escapeText(text), rtf);
}

void TestRichTextView::rtfReadsBackInAnotherReader()
{
    RichTextView v;
    v.setText(QStringLiteral("Заголовок {1}\r\nобычный \\ текст ✓ €\r\nпункт\r\nконец"));
    v.select(0, 13);
    v.setSelColor(128);
    v.setSelBold(true);
    v.select(v.find(QStringLiteral("пункт"), 0), 5);
    v.setSelBullet(true);

    const QByteArray rtf = v.textRtf();
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    QVERIFY(rtf.contains("\\fcharset204"));
    QVERIFY(rtf.contains("\\pntext"));
    QTextDocument doc;
    QString error;
    QVERIFY2(readRtf(rtf, &doc, &error), qPrintable(error));
    QString plain = doc.toPlainText().replace(u'\u00a0', u' ');
    // The reader shows the bullet as text before the item.
    const QRegularExpression bullet(QStringLiteral("\u2022\\s*(?=пункт)"));
    QVERIFY(plain.contains(bullet));
    plain.remove(bullet);
    QCOMPARE(plain.trimmed(), QStringLiteral("Заголовок {1}\nобычный \\ текст ✓ €\nпункт\nконец"));
    QCOMPARE(colorAt(doc, QStringLiteral("Заголовок")), QColor(128, 0, 0));
    QCOMPARE(colorAt(doc, QStringLiteral("обычный")), QColor(0, 0, 0));

    v.select(v.find(QStringLiteral("текст"), 0), 7);
    QVERIFY2(readRtf(v.selRtf(), &doc, &error), qPrintable(error));
    QCOMPARE(doc.toPlainText().trimmed(), QStringLiteral("текст ✓"));
}

void TestRichTextView::mouseUpSeesTheMovedCaret()
{
    RichTextView v;
    v.resize(400, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setText(QStringLiteral("first line\r\nsecond line"));
    int downButton = 0, upButton = 0, caretAtUp = -1, clicks = 0;
    double yTw = -1;
    connect(&v, &RichTextView::mouseDown, this,
            [&](int b, Qt::KeyboardModifiers, double, double) { downButton = b; });
    connect(&v, &RichTextView::mouseUp, this, [&](int b, Qt::KeyboardModifiers, double, double y) {
        upButton = b;
        caretAtUp = v.selStart();
        yTw = y;
    });
    connect(&v, &RichTextView::clicked, this, [&] { ++clicks; });

    const QPoint at = v.offsetRect(15).center();
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(downButton, 1);
    QCOMPARE(upButton, 1);
    QCOMPARE(caretAtUp, 15);
    QCOMPARE(clicks, 1);
    QVERIFY(yTw > at.y() * 1440.0 / v.logicalDpiY() - 1);

    QTest::mouseClick(v.viewport(), Qt::RightButton, {}, at);
    QCOMPARE(upButton, 2);
    QCOMPARE(clicks, 1);
}

void TestRichTextView::keyDownCanConsumeKeys()
{
    RichTextView v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setFocus();
    v.setText(QStringLiteral("abc"));
    bool consume = true;
    QList<int> chars;
    connect(&v, &RichTextView::keyDown, this, [&](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Right && consume)
            v.setKeyConsumed(true);
    });
    connect(&v, &RichTextView::keyPress, this, [&](int c) { chars.append(c); });

    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(v.selStart(), 0);
    consume = false;
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(v.selStart(), 1);

    QTest::keyClick(&v, Qt::Key_Return);
    QTest::keyClick(&v, Qt::Key_Escape);
    QTest::keyClick(&v, Qt::Key_X);
    QCOMPARE(chars, QList<int>({13, 27, 'x'}));
}

void TestRichTextView::mousePointerSticks()
{
    RichTextView v;
    v.resize(300, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setText(QStringLiteral("text"));
    QPixmap pm(32, 32);
    pm.fill(Qt::red);
    v.setMouseIcon(QCursor(pm));
    v.setMousePointer(RichTextView::CustomPointer);
    QTest::mouseMove(v.viewport(), QPoint(10, 10));
    QTest::mouseMove(v.viewport(), QPoint(20, 12));
    QCOMPARE(v.viewport()->cursor().shape(), Qt::BitmapCursor);
    v.setMousePointer(RichTextView::ArrowPointer);
    QCOMPARE(v.viewport()->cursor().shape(), Qt::ArrowCursor);
    v.setMousePointer(RichTextView::DefaultPointer);
    QCOMPARE(v.viewport()->cursor().shape(), Qt::IBeamCursor);
}

QTEST_MAIN(TestRichTextView)
#include "tst_richtextview.moc"
