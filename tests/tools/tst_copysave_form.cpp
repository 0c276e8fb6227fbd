#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "book/ReaderContext.h"
#include "book/ContentsTreeView.h"
#include "formats/Cp1251.h"
#include "frame/Form1.h"
#include "tools/CopySaveCommands.h"
#include "tst_copysave_support.h"
#include "viewer/DescrTXT.h"
#include "viewer/LinkActivation.h"

#include <QClipboard>
#include <QTimer>
#include <QtTest>

using namespace copysave;

namespace {

const QString kArticle = QStringLiteral("Шум моря.\r\nОткрыть заметку.\r\nПростой текст.");
const QString kNote = QStringLiteral("<HEADER>Заметка\r\nТекст заметки.");
const QByteArray kVideo("RIFF....AVI LIST", 16);

// The main window as the commands' host, the way the window itself will be.
class FormHost : public CopySaveHost {
public:
    FormHost(Form1& form, QString pdfPath) : m_form(form), m_pdf(std::move(pdfPath)) {}
    QWidget* dialogParent() override { return &m_form; }
    RichTextView* articleView() override { return m_form.view(); }
    RichTextView* popupText() override
    {
        DescrTXT* p = m_form.notePopup();
        return p->isVisible() ? p->infoText() : nullptr;
    }
    QString articleTitle() const override { return m_form.selectedNodeText(); }
    int selectedMediaKind() const override { return m_form.links().selectedMediaKind(); }
    QString selectedMediaPath() const override { return m_form.links().selectedMediaPath(); }
    QFont textFont() const override
    {
        const ReaderSettings& s = m_form.context().settings;
        QFont f(s.textFontName);
        if (s.textFontSize > 0)
            f.setPointSize(s.textFontSize);
        return f;
    }
    std::unique_ptr<QPrinter> makePrinter() override { return pdfPrinter(m_pdf); }
    QString saveFolder() const override { return m_form.context().userFolder; }

private:
    Form1& m_form;
    QString m_pdf;
};

// Runs `act` from inside the pop-up's modal loop once it is shown.
class WhenShown : public QObject {
public:
    WhenShown(QWidget* w, std::function<void()> act) : m_w(w), m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_w->isVisible())
                return;
            m_timer.stop();
            m_act();
        });
        m_timer.start(20);
    }
    bool fired() const { return !m_timer.isActive(); }

private:
    QTimer m_timer;
    QWidget* m_w;
    std::function<void()> m_act;
};

} // namespace

// The commands on the real main window: over the note pop-up they take its
// text, away from it the article's, and over a video link the save item
// saves the video.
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
    ReaderContext ctx(book.folder());
    ctx.mediaFolder = book.mediaFolder() + "\\";
    Form1 form(ctx);
    QVERIFY(form.loadForm());
    form.show();
    QTRY_COMPARE(form.tree()->selectedIndex(), 1);

    QTemporaryDir out;
    FormHost host(form, out.filePath("print.pdf"));
    CopySaveCommands commands(host);

    // A first click on the video link selects it.
    RichTextView* v = form.view();
    v->setSelStart(sea + 2);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->offsetRect(sea + 2).center());
    QCOMPARE(form.links().selectedMediaKind(), 1);
    QCOMPARE(v->selText(), "моря");

    QString copiedSelection, copiedWhole;
    bool printed = false;
    WhenShown inPopup(form.notePopup(), [&] {
        RichTextView* info = form.notePopup()->infoText();
        info->select(int(info->text().indexOf("Текст")), 5);
        commands.textCommand(1);
        copiedSelection = QGuiApplication::clipboard()->text();
        dialogs->savePaths << out.filePath("note.txt");
        dialogs->saveFilters << 2; // the text filter of the pop-up's save
        commands.textCommand(2);
        commands.textCommand(3);
        bool ok = false;
        printed = pdfText(out.filePath("print.pdf"), &ok).simplified() == "Текст";
        info->setSelStart(0);
        commands.textCommand(1);
        copiedWhole = QGuiApplication::clipboard()->text();
        QTest::keyClick(info, Qt::Key_Escape);
    });
    form.showNotePopup(kNote);

    QVERIFY(inPopup.fired());
    QCOMPARE(copiedSelection, "Текст");
    QCOMPARE(readFile(out.filePath("note.txt")), Cp1251::encode(u"Текст") + "\r\n");
    QCOMPARE(dialogs->saveRequests.value(0).fileName, "Text.RTF");
    QVERIFY(printed);
    QCOMPARE(copiedWhole, "Заметка\r\nТекст заметки.");

    // Back in the article, still over the video link.
    QVERIFY(!form.notePopup()->isVisible());
    commands.textCommand(1);
    QCOMPARE(QGuiApplication::clipboard()->text(), "моря");
    dialogs->savePaths << out.filePath("copy.avi");
    commands.textCommand(2);
    QCOMPARE(dialogs->saveRequests.size(), 2);
    QCOMPARE(dialogs->saveRequests[1].title, "Сохранение видеофрагмента");
    QCOMPARE(dialogs->saveRequests[1].fileName, "sea.avi");
    QCOMPARE(readFile(out.filePath("copy.avi")), kVideo);
    QVERIFY(dialogs->messages.isEmpty());
}

QTEST_MAIN(TestCopySaveForm)
#include "tst_copysave_form.moc"
