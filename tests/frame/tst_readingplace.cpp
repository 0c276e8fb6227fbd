#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "UserInput.h"
#include "app/ReaderEnding.h"
#include "appearance/SetUpWindow.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "formats/PlaceStore.h"
#include "frame/Form1.h"
#include "window/WindowLayout.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The reader on the book, showing `article`, with its ending paths as
// start-up gives them.
std::unique_ptr<Reader> startReader(const FixtureBook& f, int article)
{
    auto r = openReader(f, article);
    if (r)
        r->form.setEnding(std::make_unique<ReaderEnding>(r->form, r->ctx));
    return r;
}

// An ending exits the main loop, and until a main loop has run again every
// modal loop returns at once; the test runs one to its end, as the next
// start of the reader would.
void finishMainLoop()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QCoreApplication::exec();
}

QString longText()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Строка %1 длинной статьи о щуках.").arg(i);
    return lines.join("\r\n");
}

void writeBook(FixtureBook& f)
{
    for (int k = 1; k <= 6; ++k)
        f.addArticle(QString("%1.").arg(k), QString("Статья %1").arg(k),
                     k == 5 ? longText() : QStringLiteral("Короткая статья %1.").arg(k));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

} // namespace

// The place in a book kept at every ending and found again at the next
// start, unless the settings say not to.
class TestReadingPlace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reopensWhereReadingEnded_data();
    void reopensWhereReadingEnded();
    void firstArticleWhenSwitchedOff();
    void restartKeepsCaptionAndTopLine();

private:
    QTemporaryDir m_config;
    FakeDialogs* m_dialogs = nullptr;
};

void TestReadingPlace::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestReadingPlace::init()
{
    m_dialogs = FakeDialogs::install();
    PlaceStore().setResumeEnabled(true);
}

void TestReadingPlace::reopensWhereReadingEnded_data()
{
    QTest::addColumn<bool>("byExitCommand");
    QTest::newRow("window closed") << false;
    QTest::newRow("exit command") << true;
}

void TestReadingPlace::reopensWhereReadingEnded()
{
    QFETCH(bool, byExitCommand);
    FixtureBook f;
    writeBook(f);
    int scroll = 0;
    QSize size;
    {
        auto r = startReader(f, 1);
        QVERIFY(r);
        Form1& form = r->form;
        form.resize(900, 640);
        ContentsTreeView* tv = form.tree();
        UserInput::click(tv->viewport(), tv->visualRect(tv->nodeIndex(5)).center());
        QCOMPARE(tv->selectedIndex(), 5);
        form.view()->select(40, 6);
        QScrollBar* bar = form.view()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 100);
        bar->setValue(bar->maximum() / 2);
        scroll = bar->value();
        form.menuItem("ArtNums")->trigger();
        form.menuItem("PreView")->trigger();
        size = form.size();
        m_dialogs->buttons << QMessageBox::Yes; // "Завершить работу?"
        if (byExitCommand)
            form.menuItem("Exit")->trigger();
        else
            form.close();
        QCOMPARE(m_dialogs->messages.size(), 1);
        finishMainLoop();
    }
    auto r = startReader(f, 5);
    QVERIFY(r);
    Form1& form = r->form;
    QVERIFY(form.view()->text().startsWith("Строка 1 "));
    QVERIFY(form.windowTitle().endsWith("Статья 5"));
    QTRY_COMPARE(form.view()->verticalScrollBar()->value(), scroll);
    QCOMPARE(form.view()->selStart(), 40);
    QCOMPARE(form.view()->selLength(), 6);
    QVERIFY(form.menuItem("ArtNums")->isChecked());
    QVERIFY(form.tree()->nodeText(5).startsWith("5."));
    QVERIFY(!form.menuItem("PreView")->isChecked());
    QVERIFY(form.menuItem("Index")->isChecked());
    QCOMPARE(form.size(), size);
    // The history starts at the kept article.
    QVERIFY(!form.menuItem("Back")->isEnabled());
    // The book's configuration file is left as it was.
    QCOMPARE(readFile(f.folder() + "/Quillet.cfg").contains("Article"), false);
}

void TestReadingPlace::firstArticleWhenSwitchedOff()
{
    FixtureBook f;
    writeBook(f);
    ReadingPlace kept;
    kept.article = 4;
    kept.contents = false;
    QVERIFY(PlaceStore().save(f.folder(), kept));
    {
        // The user clears the box in the settings dialog.
        auto r = startReader(f, 4);
        QVERIFY(r);
        bool wasOn = false;
        WhenReady clear([] { return activeModal<SetUpWindow>() != nullptr; },
                        [&] {
                            SetUpWindow* dlg = activeModal<SetUpWindow>();
                            auto* box = dlg->findChild<QCheckBox*>("chkResume");
                            wasOn = box->isChecked();
                            UserInput::click(box, box->rect().center());
                            auto* ok = dlg->findChild<QPushButton*>("OK");
                            UserInput::click(ok, ok->rect().center());
                            if (dlg->isVisible())
                                dlg->close(); // never left open: the test fails, not hangs
                        });
        r->form.menuItem("SetUp")->trigger();
        QVERIFY(clear.fired());
        QVERIFY(wasOn); // on by default
        QVERIFY(!PlaceStore().resumeEnabled());
    }
    {
        auto r = startReader(f, 1);
        QVERIFY(r);
        QVERIFY(r->form.menuItem("Index")->isChecked());
    }
    QVERIFY(PlaceStore().setResumeEnabled(true));
    auto r = startReader(f, 4);
    QVERIFY(r);
    // The panes go back once the first showing is laid out.
    QTRY_VERIFY(!r->form.menuItem("Index")->isChecked());
}

// The reader ended and started again on the same book: the caption names the
// article with its section number as before, and the same text stands at
// the top of the view, as far past the edge.
void TestReadingPlace::restartKeepsCaptionAndTopLine()
{
    FixtureBook f;
    QString wrapped;
    for (int i = 1; i <= 80; ++i)
        wrapped += QStringLiteral("Абзац %1: длинная строка о щуках, окунях и лещах, которая "
                                  "переносится на несколько строк в узком окне.\r\n")
                       .arg(i);
    for (int k = 1; k <= 6; ++k)
        f.addArticle(QString("%1.").arg(k), QString("Статья %1").arg(k),
                     k == 5 ? wrapped : QStringLiteral("Короткая статья %1.").arg(k));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    QString caption;
    int top = -1, into = -1;
    {
        auto r = startReader(f, 1);
        QVERIFY(r);
        Form1& form = r->form;
        ContentsTreeView* tv = form.tree();
        UserInput::click(tv->viewport(), tv->visualRect(tv->nodeIndex(5)).center());
        form.menuItem("ArtNums")->trigger();
        caption = form.windowTitle();
        QVERIFY2(caption.endsWith(" - 5. Статья 5"), qPrintable(caption));
        RichTextView* v = form.view();
        QScrollBar* bar = v->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 200);
        // Scrolled by the bar's arrow to a place inside a line.
        for (int i = 0; i < 25; ++i)
            UserInput::click(bar, QPoint(bar->width() / 2, bar->height() - 4));
        top = v->offsetAt(QPoint(1, 1));
        into = -v->offsetRect(top).top();
        QVERIFY(top > 0);
        m_dialogs->buttons << QMessageBox::Yes; // "Завершить работу?"
        form.close();
        QVERIFY(!form.isVisible());
        finishMainLoop();
    }
    auto r = startReader(f, 5);
    QVERIFY(r);
    Form1& form = r->form;
    RichTextView* v = form.view();
    QTRY_COMPARE(v->offsetAt(QPoint(1, 1)), top);
    QCOMPARE(-v->offsetRect(top).top(), into);
    QCOMPARE(form.windowTitle(), caption);
    QVERIFY(form.menuItem("ArtNums")->isChecked());
}

QTEST_MAIN(TestReadingPlace)
#include "tst_readingplace.moc"
