#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "UserInput.h"
#include "frame/Form1.h"
#include "media/AVIShow.h"
#include "media/FS.h"
#include "media/MediaFailure.h"
#include "media/PicturesPane.h"
#include "media/PlayerControl.h"
#include "media/Thumbnail.h"
#include "media/WAVPlay.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Pictures and fragments reached as a user reaches them: a thumbnail's menu
// after the settings were applied, the picture save after a text save, and
// a second video link while the video window is open.
namespace {

using UserInput::WhenReady;

// Video first, so the media rows and the thumbnails are numbered apart.
const QString kText = QStringLiteral("Шум моря.\r\nФото кита.\r\nШум реки.");

void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Медиа", kText);
    const QList<QPair<QString, QString>> links = {
        {"моря", "sea.avi"}, {"кита", "whale.bmp"}, {"реки", "river.avi"}};
    for (const auto& [word, target] : links) {
        const int s = int(kText.indexOf(word));
        f.addLink(QStringLiteral("1,M,%1,%2,%3").arg(s).arg(s + word.size()).arg(target));
    }
    f.addMediaFile("whale.bmp", imageBytes(QSize(40, 30)));
    f.addMediaFile("sea.avi");
    f.addMediaFile("river.avi");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

void chooseMenuItem(const char* name)
{
    QMenu* menu = activeMenu();
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String(name))
            UserInput::click(menu, menu->actionGeometry(a).center());
    }
}

// The thumbnail's menu item, chosen with the mouse.
void thumbnailCommand(Form1& form, int i, const char* item)
{
    Thumbnail* t = form.pictures()->thumbnail(i);
    // The menu opens on the press; the release comes while it is open.
    WhenReady menu([] { return activeMenu() != nullptr; },
                   [t, item] {
                       UserInput::release(t, t->rect().center(), Qt::RightButton);
                       chooseMenuItem(item);
                       if (QMenu* open = activeMenu())
                           open->close(); // never left open: the test fails, not hangs
                   });
    UserInput::press(t, t->rect().center(), Qt::RightButton);
    QTRY_VERIFY(menu.fired());
}

// A button of the save dialog, clicked.
void clickDialogButton(QDialogButtonBox::ButtonRole role)
{
    auto* box = activeModal<QFileDialog>()->findChild<QDialogButtonBox*>("buttonBox");
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == role)
            UserInput::click(b, b->rect().center());
    }
}

// A name written into the save dialog and its Save button clicked.
void typeFileName(const QString& path)
{
    auto* edit = activeModal<QFileDialog>()->findChild<QLineEdit*>("fileNameEdit");
    edit->setFocus();
    edit->setText(path);
    clickDialogButton(QDialogButtonBox::AcceptRole);
}

void clickLinkTwice(Form1& form, const QString& word)
{
    RichTextView* v = form.view();
    const int s = int(v->text().indexOf(word));
    const QPoint at = v->offsetRect(s + 1).center();
    UserInput::click(v->viewport(), at);
    UserInput::click(v->viewport(), at);
}

QList<AVIShow*> videoWindows()
{
    QList<AVIShow*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<AVIShow*>(w); v && v->isVisible())
            open << v;
    return open;
}

// The control of the open video or sound window, if one is open.
PlayerControl* openPlayer()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if ((qobject_cast<AVIShow*>(w) || qobject_cast<WAVPlay*>(w)) && w->isVisible())
            return w->findChild<PlayerControl*>();
    }
    return nullptr;
}

} // namespace

class TestMediaFlow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pictureSaveAsksAfterTextSave_data();
    void pictureSaveAsksAfterTextSave();
    void thumbnailSavesItsOwnPictureAfterApply();
    void secondVideoLinkUsesTheOpenWindow();
    void thumbnailAtItsOwnSize();
    void missingFragmentFromItsLink_data();
    void missingFragmentFromItsLink();

private:
    std::unique_ptr<FixtureBook> m_book;
};

void TestMediaFlow::init()
{
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestMediaFlow::cleanup()
{
    for (AVIShow* v : videoWindows())
        v->close();
    QTRY_VERIFY(videoWindows().isEmpty());
}

void TestMediaFlow::pictureSaveAsksAfterTextSave_data()
{
    QTest::addColumn<bool>("textSaveFirst");
    QTest::newRow("after a text save: asks") << true;
    QTest::newRow("no earlier save: replaces") << false;
}

void TestMediaFlow::pictureSaveAsksAfterTextSave()
{
    QFETCH(bool, textSaveFirst);
    // The desktop's own save dialog, shared by every save.
    Dialogs::install(std::make_unique<DesktopDialogs>());
    QTemporaryDir out;
    const QString target = out.filePath("old.bmp");
    QVERIFY(writeFile(target, "old"));
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    if (textSaveFirst) {
        WhenReady save([] { return activeModal<QFileDialog>() != nullptr; },
                       [&] {
                           typeFileName(out.filePath("article.txt"));
                           if (auto* open = activeModal<QFileDialog>())
                               open->reject();
                       });
        form.menuItem("SaveToFile")->trigger();
        QVERIFY(save.fired());
        QVERIFY(QFile::exists(out.filePath("article.txt")));
    }

    bool asked = false;
    bool named = false;
    WhenReady name([] { return activeModal<QFileDialog>() != nullptr; },
                   [&] {
                       typeFileName(target);
                       named = true;
                   });
    WhenReady question([] { return activeModal<QMessageBox>() != nullptr; },
                       [&] {
                           asked = true;
                           QAbstractButton* no =
                               activeModal<QMessageBox>()->button(QMessageBox::No);
                           UserInput::click(no, no->rect().center());
                       });
    WhenReady cancel([&] { return named && activeModal<QFileDialog>() != nullptr; },
                     [] { clickDialogButton(QDialogButtonBox::RejectRole); });
    thumbnailCommand(form, 1, "SavePic");
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(asked, textSaveFirst);
    const QByteArray kept = readFile(target);
    if (textSaveFirst)
        QCOMPARE(kept, QByteArray("old"));
    else
        QCOMPARE(kept, imageBytes(QSize(40, 30)));
}

void TestMediaFlow::thumbnailSavesItsOwnPictureAfterApply()
{
    auto* dialogs = FakeDialogs::install();
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    // Settings: another link colour, Apply, then Cancel, with the mouse.
    dialogs->colors << QColor(Qt::darkRed);
    bool applied = false;
    WhenReady settings(
        [] {
            return QApplication::activeModalWidget() &&
                   QApplication::activeModalWidget()->objectName() == "SetUpWindow";
        },
        [&applied] {
            QWidget* w = QApplication::activeModalWidget();
            auto click = [w](const char* name) {
                auto* b = w->findChild<QPushButton*>(name);
                UserInput::click(b, b->rect().center());
                return b;
            };
            click("SSCommand1(2)");
            const bool canApply = w->findChild<QPushButton*>("Apply")->isEnabled();
            applied = canApply && !click("Apply")->isEnabled();
            click("Close");
            if (w->isVisible())
                w->close(); // never left open: the test fails, not hangs
        });
    form.menuItem("SetUp")->trigger();
    QVERIFY(settings.fired());
    QVERIFY2(applied, "Apply was there to press and ran");

    thumbnailCommand(form, 1, "SavePic");
    QCOMPARE(dialogs->saveRequests.size(), 1);
    QCOMPARE(dialogs->saveRequests[0].fileName, "whale.bmp");
}

void TestMediaFlow::secondVideoLinkUsesTheOpenWindow()
{
    FakeDialogs::install();
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    clickLinkTwice(form, "моря");
    QTRY_COMPARE(videoWindows().size(), 1);
    AVIShow* first = videoWindows().constFirst();
    QVERIFY(first->control()->player()->source().fileName().endsWith("sea.avi"));

    // Back to the main window, as a click on it makes it the active one.
    form.activateWindow();
    QTRY_VERIFY(form.isEnabled());
    clickLinkTwice(form, "реки");
    QTRY_VERIFY(first->control()->player()->source().fileName().endsWith("river.avi"));
    QCOMPARE(videoWindows(), QList<AVIShow*>{first});
}

// The thumbnail menu's "Фактический размер": the picture full screen at the
// size of its file.
void TestMediaFlow::thumbnailAtItsOwnSize()
{
    FakeDialogs::install();
    auto r = openReader(*m_book);
    QVERIFY(r);
    QSize shown;
    WhenReady picture([] { return activeModal<FS>() != nullptr; },
                      [&] {
                          FS* w = activeModal<FS>();
                          shown = w->image()->pixmap().size();
                          w->close();
                      });
    thumbnailCommand(r->form, 1, "Zoom");
    QTRY_VERIFY(picture.fired());
    QCOMPARE(shown, QSize(40, 30));
}

void TestMediaFlow::missingFragmentFromItsLink_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("video");
    QTest::newRow("video") << "gone.avi" << true;
    QTest::newRow("sound") << "gone.wav" << false;
}

// A link to a fragment that is not in the media folder: the player window
// says so in Russian and names the file where the reader looked for it.
void TestMediaFlow::missingFragmentFromItsLink()
{
    QFETCH(QString, file);
    QFETCH(bool, video);
    FakeDialogs* dialogs = FakeDialogs::install();
    FixtureBook book;
    const QString text = QStringLiteral("Шум моря.");
    book.addArticle("1.", "Звук", text);
    const int s = int(text.indexOf("моря"));
    book.addLink(QStringLiteral("1,M,%1,%2,%3").arg(s).arg(s + 4).arg(file));
    book.setConfig("[Config]\r\nMediaDir=" + book.mediaFolder() + "\r\n");
    book.write();
    auto r = openReader(book);
    QVERIFY(r);

    QString shown;
    // The sound window is modal: it is read and closed from inside its loop.
    WhenReady look(
        [] {
            PlayerControl* c = openPlayer();
            return c && !c->errorText().isEmpty();
        },
        [&shown] {
            PlayerControl* c = openPlayer();
            shown = c->findChild<QLabel*>("Error")->text();
            c->window()->close();
        });
    clickLinkTwice(r->form, "моря");
    QTRY_VERIFY_WITH_TIMEOUT(look.fired(), 20000);
    QCOMPARE(shown, MediaFailure::missingText(video ? MediaFailure::Video : MediaFailure::Audio,
                                              book.mediaFolder() + "/" + file));
    QVERIFY(dialogs->messages.isEmpty());
}

QTEST_MAIN(TestMediaFlow)
#include "tst_mediaflow.moc"
