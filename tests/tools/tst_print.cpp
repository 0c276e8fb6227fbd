/*
 * Each test gets from init a fresh ViewsHost with the copy-save commands connected, holding the
 * short article and note, and cleanup tears it down. The host's printer writes a PDF to pdfPath,
 * which the checks read back with pdftotext, pdftotext -bbox or pdffonts. The rows show what each
 * item prints: mPRN(1) the article's selection, mPRN(2) the whole article, Cmd(5) the wrapped
 * print of the selection or the whole article, and tCmd(3) the text menu's print, which uses the
 * pop-up's text while it is shown. A failed print must raise a single error message.
 */
#include "FakeDialogs.h"
#include "tools/CopySaveCommands.h"
#include "tst_copysave_support.h"

#include <QAction>
#include <QtTest>

using namespace copysave;

namespace {
const QString kArticle = QStringLiteral("Река течёт к морю.\r\nЩука стоит в траве.\r\nКонец");
const QString kNote = QStringLiteral("Заметка\r\nТекст заметки.");

// A paragraph far wider than a page, then more lines than a page holds.
QString longArticle()
{
    QString t;
    for (int i = 0; i < 120; ++i)
        t += QStringLiteral("слово%1 ").arg(i);
    t += "\r\n";
    for (int i = 0; i < 150; ++i)
        t += QStringLiteral("Строка %1\r\n").arg(i);
    return t + "Последняя";
}
} // namespace

// Printing to a PDF file, read back with pdftotext.
class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void print_data();
    void print();
    void longTextWrapsAndTakesPages_data();
    void longTextWrapsAndTakesPages();
    void wrappedPrintUsesTheTextFont();
    void failureIsReported_data();
    void failureIsReported();
    void emptySelectionPrintsNothing();

private:
    void trigger(const QString& item);
    QString printedText(bool layout = false);

    FakeDialogs* m_dialogs = nullptr;
    std::unique_ptr<CommandsOnHost> m_fixture;
    // Points into m_fixture, so cleanup clears it before the fixture is destroyed.
    ViewsHost* m_host = nullptr;
};

void TestPrint::init()
{
    // Installed before the commands are built.
    m_dialogs = FakeDialogs::install();
    m_fixture = std::make_unique<CommandsOnHost>(kArticle, kNote);
    m_host = &m_fixture->host;
}

void TestPrint::cleanup()
{
    m_host = nullptr;
    m_fixture.reset();
}

void TestPrint::trigger(const QString& item)
{
    m_fixture->trigger(item);
}

QString TestPrint::printedText(bool layout)
{
    bool ok = false;
    const QString text = pdfText(m_host->pdfPath, &ok, layout);
    // On failure the tool's note comes back prefixed, so a QCOMPARE shows why instead of just a
    // mismatch.
    return ok ? text : QStringLiteral("(no PDF) ") + text;
}

void TestPrint::print_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("articleSelection");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<QString>("popupSelection");
    QTest::addColumn<QString>("expected");

    QTest::newRow("selection") << "mPRN(1)"
                               << "Щука стоит" << false << ""
                               << "Щука стоит";
    QTest::newRow("article, selection ignored") << "mPRN(2)"
                                                << "Щука" << false << "" << kArticle;
    QTest::newRow("wrapped, whole article") << "Cmd(5)"
                                            << "" << false << "" << kArticle;
    QTest::newRow("wrapped, selection") << "Cmd(5)"
                                        << "течёт к морю.\r\nЩука" << false << ""
                                        << "течёт к морю.\r\nЩука";
    QTest::newRow("text menu, article") << "tCmd(3)"
                                        << "Конец" << false << ""
                                        << "Конец";
    QTest::newRow("pop-up, its selection") << "tCmd(3)"
                                           << "Щука" << true << "Текст"
                                           << "Текст";
    QTest::newRow("pop-up, its whole text") << "tCmd(3)"
                                            << "Щука" << true << "" << kNote;
}

void TestPrint::print()
{
    QFETCH(QString, item);
    QFETCH(QString, articleSelection);
    QFETCH(bool, popupShown);
    QFETCH(QString, popupSelection);
    QFETCH(QString, expected);
    // An empty word selects nothing, setting the selection start to 0.
    ViewsHost::selectWord(m_host->article, articleSelection);
    ViewsHost::selectWord(&m_host->popup, popupSelection);
    m_host->popupShown = popupShown;

    trigger(item);

    QVERIFY(m_dialogs->messages.isEmpty());
    // simplified() evens out the CRLF breaks and the line breaks and spacing pdftotext puts in.
    QCOMPARE(printedText().simplified(), expected.simplified());
}

void TestPrint::longTextWrapsAndTakesPages_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("wrapped print") << "Cmd(5)";
    QTest::newRow("simple print") << "mPRN(2)";
}

void TestPrint::longTextWrapsAndTakesPages()
{
    QFETCH(QString, item);
    const QString text = longArticle();
    m_host->article->setText(text);

    trigger(item);

    QVERIFY(m_dialogs->messages.isEmpty());
    const QString printed = printedText(true);
    // No word is cut or lost at the page's edge or between pages.
    QCOMPARE(printed.simplified(), text.simplified());
    // At least two form feeds means the text took at least two pages.
    QVERIFY(printed.count('\f') >= 2); // pdftotext ends every page with a form feed
    const QStringList lines = printed.split('\n');
    const auto firstOf = [&](const QString& word) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const QString& l) { return l.contains(word); });
    };
    // Every line keeps inside the printable area, the wrapped print 640 twips
    // (32 points) short of its right edge, and comes close to that limit.
    const qreal limit =
        pdfPrinter(QString())->pageLayout().paintRectPoints().right() - (item == "Cmd(5)" ? 32 : 0);
    bool ok = false;
    const QString boxes = runTool("pdftotext", {"-bbox", m_host->pdfPath, "-"}, &ok);
    QVERIFY2(ok, qPrintable(boxes));
    qreal right = 0;
    static const QRegularExpression xMax(QStringLiteral("xMax=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch& m : xMax.globalMatch(boxes))
        right = qMax(right, m.captured(1).toDouble());
    // The widest word box may pass the limit by at most 0.5 point and must come within 60 points
    // of it.
    QVERIFY2(right <= limit + 0.5 && right > limit - 60,
             qPrintable(QString("right %1, limit %2").arg(right).arg(limit)));
    // The long paragraph took several lines, each beginning with a whole word.
    QVERIFY(firstOf("слово0 ") != firstOf("слово119"));
    // Every line from the first to the last of the long paragraph starts with "слово", so breaks
    // fall between words.
    for (auto it = firstOf("слово0 "); it != firstOf("слово119") + 1; ++it)
        QVERIFY2(it->trimmed().startsWith("слово"), qPrintable(*it));
}

void TestPrint::wrappedPrintUsesTheTextFont()
{
    // The wrapped print uses the host's text font, while the simple print must not embed the
    // monospace face.
    m_host->font = QFont("DejaVu Sans Mono", 11);
    bool ok = false;
    trigger("Cmd(5)");
    QString fonts = runTool("pdffonts", {m_host->pdfPath}, &ok);
    QVERIFY2(ok, qPrintable(fonts));
    QVERIFY2(fonts.contains("DejaVuSansMono"), qPrintable(fonts));

    trigger("mPRN(2)");
    fonts = runTool("pdffonts", {m_host->pdfPath}, &ok);
    QVERIFY2(ok, qPrintable(fonts));
    QVERIFY2(!fonts.contains("Mono"), qPrintable(fonts));
}

void TestPrint::failureIsReported_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("simple print") << "mPRN(2)";
    QTest::newRow("wrapped print") << "Cmd(5)";
    QTest::newRow("text menu") << "tCmd(3)";
}

void TestPrint::failureIsReported()
{
    QFETCH(QString, item);
    // The missing folder makes writing the PDF fail, so each item must report the error.
    m_host->pdfPath = m_host->folder.filePath("missing/out.pdf");
    trigger(item);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->messages[0].title, "Orvanta");
    QCOMPARE(m_dialogs->messages[0].text, "Ошибка печати.");
}

void TestPrint::emptySelectionPrintsNothing()
{
    // The fresh fixture has nothing selected, so printing the selection raises no message and
    // writes no PDF.
    trigger("mPRN(1)");
    QVERIFY(m_dialogs->messages.isEmpty());
    QVERIFY(!QFile::exists(m_host->pdfPath));
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
