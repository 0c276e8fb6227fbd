/*
 * Drives the reader by keys and menus on a book of three articles, where the first links twice to
 * article 2, the others hold long words, and an index lists article 1 and a video. Before each
 * test, init installs fake dialogs and writes a fresh book; each test opens the reader, sends
 * input and checks what it shows. WhenReady watchers are made before the input that brings up a
 * window, and they work or close that window once their condition holds.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "UserInput.h"
#include "bookgen/MediaWriter.h"
#include "frame/Form1.h"
#include "media/AVIShow.h"
#include "search/frmIndex.h"
#include "viewer/RichTextView.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// "окуня" starts at 11 and "малька" at 32; "окунь" between them is not a link, so link stepping
// must pass over it.
const QString kLinks = QStringLiteral("Щука ловит окуня, а окунь ловит малька.");
// Words long enough to be broken at the view's edge.
const QString kLong =
    QStringLiteral("Электрификация достопримечательностей высокопроизводительного "
                   "металлообрабатывающего предприятия. ");

void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Рыбы", kLinks);
    f.addArticle("2.", "Первая", kLong.repeated(6));
    f.addArticle("3.", "Вторая", kLong.repeated(6));
    for (const QString& word : {QStringLiteral("окуня"), QStringLiteral("малька")}) {
        const int s = int(kLinks.indexOf(word));
        // For "окуня" this adds "1,A,11,16,#2.", covering characters 11 to 16 of article 1 and
        // leading to article 2.
        f.addLink(QStringLiteral("1,A,%1,%2,#2.").arg(s).arg(s + word.size()));
    }
    f.addMediaFile("bite.avi", MediaWriter::mjpegAvi(64, 48, 10, 10));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    // The second entry, ^bite.avi, points at the media file rather than at an article.
    f.writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Всё\r\n[Всё]\r\nCOUNT=2\r\n"
                            "1LINK=#1.\r\n2LINK=^bite.avi\r\n");
    f.writeRaw("RES/Всё.qvx", "П\r\nРыбы\r\nПоклёвка\r\n");
}

// The index window once it is up, as the given key or menu item opens it.
bool indexWindowOpens(const std::function<void()>& open)
{
    // Made before open() so the index window is caught as soon as it is the active modal one;
    // Escape then closes it.
    WhenReady close([] { return activeModal<frmIndex>() != nullptr; },
                    [] { QTest::keyClick(activeModal<frmIndex>(), Qt::Key_Escape); });
    open();
    // True only if the window was seen and then went away, so one that never opens or never closes
    // fails.
    return QTest::qWaitFor([&] { return close.fired() && !activeModal<frmIndex>(); });
}

} // namespace

// Commands reached by their keys and menus, each checked by what it does.
class TestCommandKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void indexOpens_data();
    void indexOpens();
    void indexVideoIsModal();
    void linkStepsByKeys();
    void hyphenationByKeyStaysForTheNextArticle();

private:
    std::unique_ptr<FixtureBook> m_book;
};

void TestCommandKeys::init()
{
    FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestCommandKeys::indexOpens_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F6") << true;
    QTest::newRow("Service, Указатель") << false;
}

void TestCommandKeys::indexOpens()
{
    QFETCH(bool, byKey);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    QMenu* service = form.findChild<QMenu*>("Service");
    QVERIFY(service);
    const auto byMenu = [&] {
        QTest::mouseClick(form.menuBar(), Qt::LeftButton, {},
                          form.menuBar()->actionGeometry(service->menuAction()).center());
        // If the Service menu never shows, no item is clicked and indexWindowOpens reports
        // failure.
        if (QTest::qWaitFor([&] { return service->isVisible(); }))
            QTest::mouseClick(service, Qt::LeftButton, {},
                              service->actionGeometry(form.menuItem("RealIndex")).center());
    };
    QVERIFY(indexWindowOpens(byKey ? std::function<void()>([] { UserInput::key(Qt::Key_F6); })
                                   : std::function<void()>(byMenu)));
}

// A video opened from the index plays in a window that holds the reader
// until it closes.
void TestCommandKeys::indexVideoIsModal()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    bool modal = false;
    // Both watchers exist before F6 is pressed, and each acts once its own window is the active
    // modal one.
    WhenReady video(
        [] {
            auto* w = qobject_cast<AVIShow*>(QApplication::activeModalWidget());
            return w && w->isVisible();
        },
        [&] {
            QWidget* w = QApplication::activeModalWidget();
            modal = w->windowModality() == Qt::ApplicationModal;
            w->close();
        });
    WhenReady index([] { return activeModal<frmIndex>() != nullptr; },
                    [] {
                        frmIndex* w = activeModal<frmIndex>();
                        // Row 1 is the second index entry, which this test expects Command2 to
                        // open as the video.
                        w->findChild<QListWidget*>("IdxList(0)")->setCurrentRow(1);
                        w->findChild<QPushButton*>("Command2")->click();
                        if (activeModal<frmIndex>() == w)
                            w->close(); // the test fails, not hangs
                    });
    UserInput::key(Qt::Key_F6);
    QTRY_VERIFY(index.fired());
    QTRY_VERIFY(video.fired());
    QVERIFY(modal);
}

void TestCommandKeys::linkStepsByKeys()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    RichTextView* v = r->form.view();
    v->setSelStart(0);
    const int perch = int(kLinks.indexOf("окуня")), fry = int(kLinks.indexOf("малька"));
    // From position 0, Ctrl+Down reaches the first link start, 11, then the next, 32; Ctrl+Up goes
    // back to 11.
    UserInput::key(Qt::Key_Down, Qt::ControlModifier);
    QTRY_COMPARE(v->selStart(), perch);
    UserInput::key(Qt::Key_Down, Qt::ControlModifier);
    QTRY_COMPARE(v->selStart(), fry);
    UserInput::key(Qt::Key_Up, Qt::ControlModifier);
    QTRY_COMPARE(v->selStart(), perch);
}

// Ctrl+H breaks the article at the view's edge with hyphens; the next
// article shown is broken too, and so is the article after a resize.
void TestCommandKeys::hyphenationByKeyStaysForTheNextArticle()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // A fixed 500-pixel width makes the long words reach the view's edge.
    form.resize(500, 500);
    form.stepArticle(1);
    RichTextView* v = form.view();
    const QString plain = kLong.repeated(6);
    QTRY_COMPARE(v->text(), plain);
    UserInput::key(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(v->text() != plain);
    // A split word ends in a hyphen followed by a line break.
    QVERIFY2(v->text().contains("-\r\n"), qPrintable(v->text()));
    QVERIFY(form.menuItem("mnuHyphen")->isChecked());

    UserInput::key(Qt::Key_Right, Qt::ControlModifier);
    // Waits until the next article, named "Вторая", is shown before checking its text.
    QTRY_VERIFY(form.windowTitle().endsWith("Вторая"));
    QTRY_VERIFY2(v->text().contains("-\r\n"), qPrintable(v->text()));

    // A wider window breaks the article again, for its new width.
    const QString narrow = v->text();
    form.resize(900, 500);
    QTRY_VERIFY(v->text() != narrow);
    // At 900 pixels more fits on a line, so fewer breaks are inserted.
    QVERIFY(v->text().count("\r\n") < narrow.count("\r\n"));
}

QTEST_MAIN(TestCommandKeys)
#include "tst_commandkeys.moc"
