/*
 * Opens a fixture book in the reader and clicks, presses Enter on or right-clicks link words in
 * the shown article, then checks the status line, selection, pointer, contents tree, title, note
 * popup and pictures pane. A link works in two steps: the first activation selects its word and
 * shows its description, and the second follows it; a click elsewhere drops the selection. init()
 * writes the book afresh before every test. offsetOf and pointAt turn a word into a point in the
 * view, moving the caret off the line first so the press itself must put it there. Menus and modal
 * windows opened by a click are handled by WhenReady callbacks set up before that click.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "media/FS.h"
#include "media/PicturesPane.h"
#include "media/Thumbnail.h"
#include "viewer/DescrTXT.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The status text shown when no link is selected; comparing with it shows that a selection was
// dropped.
const QString ready = Form1::readyMessage();

// Article 1 holds one link of every kind, each on a word of its own line.
// The picture "рыбы" has no file; "кита" has one. The video row comes first,
// so media rows and thumbnails are numbered differently.
struct Link {
    const char* word;
    const char* kind;
    const char* target;
};
// kind and target go into the link record unchanged, and each word occurs once in kFirstText, so
// indexOf finds its one place.
const Link kLinks[] = {
    {"второй", "A", "#1.1."},
    {"заметку", "A", "#2."},
    {"никуда", "A", "#9.9."},
    {"моря", "M", "sea.avi"},
    {"рыбы", "M", "fish.bmp"},
    {"ветра", "M", "wind.wav"},
    {"книги", "P", "^<MEDIADIR>docs\\book.doc"},
    {"кита", "M", "whale.bmp"},
};
// Every line ends in \r\n, which the offsets in writeBook count as two characters.
const QString kFirstText = QStringLiteral("Перейти ко второй статье.\r\n"
                                          "Открыть заметку.\r\n"
                                          "Ссылка никуда.\r\n"
                                          "Шум моря.\r\n"
                                          "Рисунок рыбы.\r\n"
                                          "Песня ветра.\r\n"
                                          "Текст книги.\r\n"
                                          "Фото кита.\r\n"
                                          "Простой текст в конце.");
const QString kNoteText = QStringLiteral("<HEADER>Заметка\r\nТекст заметки.");
// 160 gallery links, more than the 155 rows named by mediaRowBeyond155IsFollowed.
constexpr int kGalleryLinks = 160;
const QSize kWhaleSize(40, 30);

QString galleryLine(int i)
{
    // Zero-padding to three digits gives every line the same length: 8 characters of word and
    // space plus 3 digits make 11, and \r\n makes 13.
    return QStringLiteral("Рисунок %1\r\n").arg(i, 3, 10, QChar('0'));
}

// 1. links of every kind; 1.1. a linked article; 2. a note (no rows);
// 3. a gallery of 160 picture links.
void writeBook(FixtureBook& f)
{
    f.addArticle("1.", "Ссылки", kFirstText);
    f.addArticle("1.1.", "Вторая", "Вторая статья, ссылка назад.");
    f.addArticle("2.", "Заметка", kNoteText);
    QString gallery;
    for (int i = 1; i <= kGalleryLinks; ++i)
        gallery += galleryLine(i);
    f.addArticle("3.", "Галерея", gallery);

    for (const Link& l : kLinks) {
        // s is the word's start in the article text; the record gives it and s plus the word's
        // length as the link's range.
        const int s = int(kFirstText.indexOf(QString::fromUtf8(l.word)));
        f.addLink(QStringLiteral("1,%1,%2,%3,%4")
                      .arg(l.kind)
                      .arg(s)
                      .arg(s + QString::fromUtf8(l.word).size())
                      .arg(QString::fromUtf8(l.target)));
    }
    f.addLink("2,A,22,27,#1.");
    int pos = 0;
    for (int i = 1; i <= kGalleryLinks; ++i) {
        const int len = int(galleryLine(i).size()) - 2;
        f.addLink(QStringLiteral("4,M,%1,%2,p%3.bmp").arg(pos).arg(pos + len).arg(i));
        pos += len + 2;
    }

    // The status line shows these descriptions after the kind, as in Статья: Про вторую статью.
    f.setArticleDescription("1.1.", "Про вторую статью");
    f.setArticleDescription("2.", "Про заметку");
    f.setMediaDescription("fish.bmp", "Рыба");
    f.setMediaDescription("sea.avi", "Море");
    f.setMediaDescription("wind.wav", "Ветер");
    f.setMediaDescription("book.doc", "Книга");
    // Only the last gallery picture has a description, so the status line shows which row was hit.
    f.setMediaDescription("p160.bmp", "Последний");
    // Of the article's two pictures only whale.bmp gets bytes on disk; fish.bmp stays missing.
    f.addMediaFile("whale.bmp", imageBytes(kWhaleSize));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

// The middle of a word of the article on screen.
int offsetOf(Form1& form, const QString& word)
{
    // -1 passes through unchanged; otherwise the middle is taken, so a six-letter word at 10 gives
    // 13.
    const int s = int(form.view()->text().indexOf(word));
    return s < 0 ? s : s + int(word.size()) / 2;
}

// The point over offset, scrolled into view. The caret is left on another
// line, so only a press that reaches the view can put it on the target.
QPoint pointAt(Form1& form, int offset)
{
    RichTextView* v = form.view();
    v->setSelStart(offset);
    v->ensureCursorVisible();
    const QString text = v->text();
    // line is the start of the line holding offset: one past the previous \n, or 0.
    const int line = int(text.lastIndexOf('\n', offset - 1)) + 1;
    const int away =
        line >= 2 ? int(text.lastIndexOf('\n', line - 2)) + 1 : int(text.indexOf('\n', offset)) + 1;
    v->setSelStart(away);
    return v->offsetRect(offset).center();
}

void clickAt(Form1& form, int offset, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint p = pointAt(form, offset);
    // Mouse events of the view go to its viewport, here with no modifier keys.
    QTest::mouseClick(form.view()->viewport(), button, {}, p);
}

void click(Form1& form, const QString& word, Qt::MouseButton button = Qt::LeftButton)
{
    clickAt(form, offsetOf(form, word), button);
}

} // namespace

class TestLinkActivation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void articleLinkSelectsThenFollows_data();
    void articleLinkSelectsThenFollows();
    void clickElsewhereCancels();
    void linkPointerReturnsByItself();
    void noteLinkOpensPopup();
    void mediaLinkStatus_data();
    void mediaLinkStatus();
    void textMenuSaveItem_data();
    void textMenuSaveItem();
    void documentNotShownIsNamed_data();
    void documentNotShownIsNamed();
    void pictureLinkOpensFullScreen_data();
    void pictureLinkOpensFullScreen();
    void mediaRowBeyond155IsFollowed();
    void unknownTargetIsNotFollowed();

private:
    FakeDialogs* m_dialogs = nullptr;
    std::unique_ptr<FixtureBook> m_book;
};

void TestLinkActivation::init()
{
    // A fresh set of fake dialogs and a fresh book for each test, so messages and files from one
    // test never reach the next.
    m_dialogs = FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    writeBook(*m_book);
}

void TestLinkActivation::articleLinkSelectsThenFollows_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("two clicks") << false;
    QTest::newRow("Enter twice") << true;
}

void TestLinkActivation::articleLinkSelectsThenFollows()
{
    QFETCH(bool, byEnter);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // The title is kept to show that the first activation does not navigate.
    const QString before = form.windowTitle();

    const int inside = offsetOf(form, "второй");
    auto activate = [&] {
        if (byEnter)
            QTest::keyClick(form.view(), Qt::Key_Return);
        else
            clickAt(form, inside);
    };
    // The caret is put inside the word first, so Enter has a link to act on; the click path sets
    // the caret itself.
    form.view()->setSelStart(inside);
    activate();
    // After the first activation the description is shown and the word selected with the link
    // pointer, while the tree stays on row 1 and the title is unchanged.
    QCOMPARE(form.helpLine(), "Статья: Про вторую статью");
    QCOMPARE(form.view()->selText(), "второй");
    QCOMPARE(form.view()->mousePointer(), RichTextView::CustomPointer);
    QCOMPARE(form.tree()->selectedIndex(), 1);
    QCOMPARE(form.windowTitle(), before);

    // The same activation again follows the link: the tree moves to row 2 and the status returns
    // to ready.
    activate();
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QVERIFY(form.windowTitle().endsWith(" Вторая"));
    QCOMPARE(form.view()->text(), "Вторая статья, ссылка назад.");
    QCOMPARE(form.helpLine(), ready);
    QVERIFY(!form.notePopup()->isVisible());
}

void TestLinkActivation::clickElsewhereCancels()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    click(form, "второй");
    QCOMPARE(form.helpLine(), "Статья: Про вторую статью");
    // A plain click elsewhere drops the selection and leaves the caret where it landed, in the
    // middle of Простой.
    click(form, "Простой");
    QCOMPARE(form.helpLine(), ready);
    QCOMPARE(form.view()->selLength(), 0);
    QCOMPARE(form.view()->selStart(), offsetOf(form, "Простой"));

    // The selection is gone: the next click on the link only selects again.
    click(form, "второй");
    QCOMPARE(form.tree()->selectedIndex(), 1);
    QCOMPARE(form.helpLine(), "Статья: Про вторую статью");
    QCOMPARE(form.view()->selText(), "второй");
}

// The link's pointer after the first click goes back to the text's own a
// little later, with the mouse left still.
void TestLinkActivation::linkPointerReturnsByItself()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    RichTextView* v = r->form.view();
    click(r->form, "второй");
    QCOMPARE(v->selText(), "второй");
    QVERIFY(v->mousePointer() != RichTextView::DefaultPointer);
    // QTRY polls for up to ten seconds while the mouse stays still, so the pointer must return by
    // itself.
    QTRY_COMPARE_WITH_TIMEOUT(v->mousePointer(), RichTextView::DefaultPointer, 10000);
    QCOMPARE(v->selText(), "второй"); // the selection stays
}

void TestLinkActivation::noteLinkOpensPopup()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    const QString shown = form.view()->text();
    const QString caption = form.windowTitle();

    // The first click only selects; the popup opens on the second click below.
    click(form, "заметку");
    QCOMPARE(form.helpLine(), "Статья: Про заметку");

    DescrTXT* popup = form.notePopup();
    QString popupText;
    QString defaultItem;
    bool backVisible = true;
    bool menuSeen = false;
    // The two handlers chain: the popup handler right-clicks inside the popup, which opens the
    // menu this handler reads and closes, and Escape then closes the popup.
    WhenReady menuCheck([] { return activeMenu() != nullptr; },
                        [&] {
                            QMenu* menu = activeMenu();
                            menuSeen = true;
                            defaultItem =
                                menu->defaultAction() ? menu->defaultAction()->text() : QString();
                            // txtBack belongs to the main window's text menu and must stay hidden
                            // while the popup's menu is open.
                            backVisible = form.menuItem("txtBack")->isVisible();
                            menu->close();
                        });
    WhenReady inPopup([&] { return popup->isVisible(); },
                      [&] {
                          popupText = popup->infoText()->text();
                          QTest::mouseClick(popup->infoText()->viewport(), Qt::RightButton, {},
                                            QPoint(5, 5));
                          QTest::keyClick(popup->infoText(), Qt::Key_Escape);
                      });
    click(form, "заметку");

    QVERIFY(inPopup.fired());
    QCOMPARE(popupText, "Заметка\r\nТекст заметки.");
    QVERIFY(menuSeen);
    QCOMPARE(defaultItem, "&Закрыть");
    QVERIFY(!backVisible);
    QVERIFY(!popup->isVisible());

    // The note shows over the article: the view, its text, the tree row, the title and the history
    // position all stay as before.
    QVERIFY(form.view()->isVisible());
    QCOMPARE(form.view()->text(), shown);
    QCOMPARE(form.tree()->selectedIndex(), 1);
    QCOMPARE(form.windowTitle(), caption);
    QCOMPARE(form.history().position(), 1);
}

void TestLinkActivation::mediaLinkStatus_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("status");
    QTest::newRow("picture") << "рыбы"
                             << "Рисунок: Рыба";
    QTest::newRow("video, lower-case avi") << "моря"
                                           << "Видео: Море";
    QTest::newRow("audio") << "ветра"
                           << "Аудио: Ветер";
    // A document target reports only its kind, with no description, even though book.doc has one.
    QTest::newRow("document in the media folder") << "книги"
                                                  << "Программа";
}

void TestLinkActivation::mediaLinkStatus()
{
    QFETCH(QString, word);
    QFETCH(QString, status);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    // One click only selects, so no media window opens here.
    click(form, word);
    QCOMPARE(form.helpLine(), status);
    QCOMPARE(form.view()->selText(), word);
    QCOMPARE(form.tree()->selectedIndex(), 1);
}

void TestLinkActivation::textMenuSaveItem_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("saveItem");
    QTest::newRow("picture link selected") << "рыбы"
                                           << "Сохранить рисунок";
    QTest::newRow("video link selected") << "моря"
                                         << "Сохранить видеофрагмент";
    QTest::newRow("no link") << "Простой"
                             << "&Сохранить статью";
}

void TestLinkActivation::textMenuSaveItem()
{
    QFETCH(QString, word);
    QFETCH(QString, saveItem);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;

    click(form, word);
    QString caption;
    bool backVisible = false;
    WhenReady menuCheck([] { return activeMenu() != nullptr; },
                        [&] {
                            // The caption of tCmd(2) is read while the menu is open, since it
                            // depends on the selection at that moment.
                            caption = form.menuItem("tCmd(2)")->text();
                            backVisible = form.menuItem("txtBack")->isVisible();
                            activeMenu()->close();
                        });
    // The right button on the link keeps the link's selection.
    QTest::mouseClick(form.view()->viewport(), Qt::RightButton, {},
                      form.view()->offsetRect(offsetOf(form, word)).center());
    QVERIFY(menuCheck.fired());
    QCOMPARE(caption, saveItem);
    QVERIFY(backVisible);
    QVERIFY(!form.menuItem("txtClose")->isVisible());
}

void TestLinkActivation::documentNotShownIsNamed_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << false << "Файл «%1» не найден.";
    QTest::newRow("no program for its type")
        << true << "Не найдена программа, которая открывает файл «%1».";
}

// A document link that shows nothing says why, instead of nothing.
void TestLinkActivation::documentNotShownIsNamed()
{
    QFETCH(bool, present);
    QFETCH(QString, message);
    // The target ^<MEDIADIR>docs\book.doc must resolve to this path under the media folder for the
    // message to match.
    const QString file = m_book->mediaFolder() + "/docs/book.doc";
    if (present)
        QVERIFY(QDir().mkpath(QFileInfo(file).path()) && writeFile(file, "doc"));
    // A desktop without a program for any type, for this test only.
    QTemporaryDir desktop;
    struct Desktop {
        QByteArray name, was;
        ~Desktop() { qputenv(name, was); }
    };
    // Each Desktop restores its variable in its destructor, so the environment comes back even
    // when a check returns early.
    std::vector<Desktop> kept;
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
        kept.push_back({name, qgetenv(name)});
        qputenv(name, QFile::encodeName(desktop.path()));
    }
    // Installed after the environment changes; the message is read from this set.
    auto* dialogs = FakeDialogs::install();
    auto r = openReader(*m_book);
    QVERIFY(r);
    // Two clicks: the first selects the link, the second follows it.
    click(r->form, "книги");
    click(r->form, "книги");
    // QTRY waits, because the message may come after the click returns.
    QTRY_COMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].text, message.arg(QDir::toNativeSeparators(file)));
}

void TestLinkActivation::pictureLinkOpensFullScreen_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("picture file") << "кита" << kWhaleSize;
    // Another link's thumbnail must not stand in for a missing file.
    QTest::newRow("missing file") << "рыбы" << QSize();
}

void TestLinkActivation::pictureLinkOpensFullScreen()
{
    QFETCH(QString, word);
    QFETCH(QSize, shown);
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    // Article 1 has two picture links, so the pane holds two thumbnails.
    QCOMPARE(form.pictures()->count(), 2);

    click(form, word);
    // (-2, -2) marks a handler that never ran, apart from the empty size a missing file gives.
    QSize picture(-2, -2);
    WhenReady closeFs([] { return activeModal<FS>() != nullptr; },
                      [&] {
                          FS* fs = activeModal<FS>();
                          picture = fs->image()->pixmap().size();
                          QTest::keyClick(fs, Qt::Key_Escape);
                      });
    click(form, word);
    QVERIFY(closeFs.fired());
    // A missing file must show an empty pixmap of size 0 × 0, not another link's picture.
    QCOMPARE(picture, shown.isValid() ? shown : QSize(0, 0));
    QCOMPARE(form.view()->text(), kFirstText);
}

void TestLinkActivation::mediaRowBeyond155IsFollowed()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    form.tree()->selectNode(4);
    // Selecting the node is followed by tv_NodeClick() so the gallery article is loaded with its
    // 160 thumbnails.
    form.tv_NodeClick();
    QCOMPARE(form.pictures()->count(), kGalleryLinks);

    // trimmed() drops the \r\n, leaving the words that the last link covers.
    const QString last = galleryLine(kGalleryLinks).trimmed();
    click(form, last);
    QCOMPARE(form.helpLine(), "Рисунок: Последний");
    QCOMPARE(form.view()->selText(), last);
    // The last thumbnail is bordered and the first is not, so the mark moved with the clicked row.
    QVERIFY(form.pictures()->thumbnail(kGalleryLinks)->isBordered());
    QVERIFY(!form.pictures()->thumbnail(1)->isBordered());
    // The scroll bar value equals the link's number, 160.
    QCOMPARE(form.pictures()->scrollBar()->value(), kGalleryLinks);

    bool fullScreen = false;
    WhenReady closeFs([] { return activeModal<FS>() != nullptr; },
                      [&] {
                          fullScreen = true;
                          QTest::keyClick(activeModal<FS>(), Qt::Key_Escape);
                      });
    click(form, last);
    QVERIFY(closeFs.fired());
    QVERIFY(fullScreen);
    QCOMPARE(form.tree()->selectedIndex(), 4);
}

void TestLinkActivation::unknownTargetIsNotFollowed()
{
    auto r = openReader(*m_book);
    QVERIFY(r);
    Form1& form = r->form;
    const QString caption = form.windowTitle();

    // Twice, because a second click on a selected link would follow it; here neither click
    // selects, so neither follows.
    for (int i = 0; i < 2; ++i) {
        click(form, "никуда");
        QCOMPARE(form.helpLine(), ready);
        QCOMPARE(form.view()->selLength(), 0);
        QCOMPARE(form.view()->selStart(), offsetOf(form, "никуда"));
        QVERIFY(form.view()->isVisible());
    }
    QCOMPARE(form.tree()->selectedIndex(), 1);
    QCOMPARE(form.windowTitle(), caption);
    QVERIFY(!form.notePopup()->isVisible());
    // No error box either, so the unknown target is passed over without a message.
    QVERIFY(m_dialogs->messages.isEmpty());
}

QTEST_MAIN(TestLinkActivation)
#include "tst_linkactivation.moc"
