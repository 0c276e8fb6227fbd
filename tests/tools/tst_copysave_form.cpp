#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "formats/Cp1251.h"
#include "frame/Form1.h"
#include "viewer/DescrTXT.h"
#include "viewer/LinkActivation.h"
#include "viewer/RichTextView.h"

#include <QClipboard>
#include <QtTest>

namespace {

const QString kArticle = QStringLiteral("Шум моря.\r\nОткрыть заметку.\r\nПростой текст.");
const QString kNote = QStringLiteral("<HEADER>Заметка\r\nТекст заметки.");
const QByteArray kVideo("RIFF....AVI LIST", 16);

// Picks the text menu's item tCmd(n), opened by a right click on the view at p.
bool textMenu(Form1& form, RichTextView* v, int n, QPoint p = QPoint(5, 5))
{
    return chooseFromMenu([v, p] { QTest::mouseClick(v->viewport(), Qt::RightButton, {}, p); },
                          form.menus().tCmd[n]);
}

} // namespace

// The main window's own commands, run from its menus: over the note pop-up
// they take its text, away from it the article's, and over a video link the
// save item saves the video.
class TestCopySaveForm : public QObject {
    Q_OBJECT
private slots:
    void popupAndVideoLink();
};

void TestCopySaveForm::popupAndVideoLink()
{
    FakeDialogs* dialogs = FakeDialogs::install();
    FixtureBook book;
    book.addArticle("1.", "Море", kArticle);
    book.addArticle("2.", "Заметка", kNote);
    const int sea = int(kArticle.indexOf("моря"));
    book.addLink(QStringLiteral("1,M,%1,%2,sea.avi").arg(sea).arg(sea + 4));
    book.addMediaFile("sea.avi", kVideo);
    book.setConfig("[Config]\r\nMediaDir=" + book.mediaFolder() + "\r\n");
    book.write();
    auto r = openReader(book);
    QVERIFY(r);
    Form1& form = r->form;
    QTemporaryDir out;

    // A first click on the video link selects it; the caret starts elsewhere.
    RichTextView* v = form.view();
    v->setSelStart(int(kArticle.indexOf("Простой")));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->offsetRect(sea + 2).center());
    QCOMPARE(v->selText(), "моря");
    QCOMPARE(form.links().selectedMediaKind(), MediaKind::Video);

    QString copiedSelection, copiedWhole;
    bool copied = false, saved = false, copiedAll = false;
    WhenReady inPopup([&] { return form.notePopup()->isVisible(); },
                      [&] {
                          RichTextView* info = form.notePopup()->infoText();
                          info->select(int(info->text().indexOf("Текст")), 5);
                          copied = textMenu(form, info, 1);
                          copiedSelection = QGuiApplication::clipboard()->text();
                          dialogs->savePaths << out.filePath("note.txt");
                          dialogs->saveFilters << 2; // the text filter of the pop-up's save
                          saved = textMenu(form, info, 2);
                          info->setSelStart(0);
                          copiedAll = textMenu(form, info, 1);
                          copiedWhole = QGuiApplication::clipboard()->text();
                          QTest::keyClick(info, Qt::Key_Escape);
                      });
    form.showNotePopup(kNote);

    QVERIFY(inPopup.fired());
    QVERIFY(copied && saved && copiedAll);
    QCOMPARE(copiedSelection, "Текст");
    QCOMPARE(readFile(out.filePath("note.txt")), Cp1251::encode(u"Текст") + "\r\n");
    QCOMPARE(dialogs->saveRequests.value(0).fileName, "Text.RTF");
    QCOMPARE(copiedWhole, "Заметка\r\nТекст заметки.");

    // Back in the article, still over the video link.
    QVERIFY(!form.notePopup()->isVisible());
    QGuiApplication::clipboard()->clear();
    const QPoint overLink = v->offsetRect(sea + 2).center();
    QVERIFY(textMenu(form, v, 1, overLink));
    QCOMPARE(QGuiApplication::clipboard()->text(), "моря");
    dialogs->savePaths << out.filePath("copy.avi");
    QVERIFY(textMenu(form, v, 2, overLink));
    QCOMPARE(dialogs->saveRequests.size(), 2);
    QCOMPARE(dialogs->saveRequests[1].title, "Сохранение видеофрагмента");
    QCOMPARE(dialogs->saveRequests[1].fileName, "sea.avi");
    QCOMPARE(readFile(out.filePath("copy.avi")), kVideo);

    // The contents tree's menu copies the article's selection too.
    QGuiApplication::clipboard()->clear();
    QVERIFY(chooseFromMenu(
        [&] {
            QWidget* vp = form.tree()->viewport();
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5),
                                vp->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(vp, &e);
        },
        form.menus().cmd[3]));
    QCOMPARE(QGuiApplication::clipboard()->text(), "моря");
    QVERIFY(dialogs->messages.isEmpty());
}

QTEST_MAIN(TestCopySaveForm)
#include "tst_copysave_form.moc"
