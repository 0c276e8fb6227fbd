/*
 * Runs the settings dialog and the font commands against the real Form1 opened on a two-article
 * FixtureBook, with FakeDialogs answering the colour and message boxes. init builds, writes and
 * opens a fresh book for each test and waits for the hidden SetUpWindow; cleanup drops the reader
 * before the book. Results are read back from selections in the RichTextView, from the reader's
 * settings and from the menu items.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "appearance/SetUpWindow.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

// The settings dialog and the font commands on the real main window and a
// small book: the article shown again in the chosen colours and font.
class TestSettingsMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okShowsTheArticleAndFillsTheMenu();
    void ctrlWheelStepsTheFont();

private:
    void choose(const char* list, const QString& text);

    // The tests push the replies the fake dialogs give into its colors and buttons lists before
    // clicking the button that opens one.
    FakeDialogs* m_dialogs = nullptr;
    std::unique_ptr<FixtureBook> m_book;
    std::unique_ptr<Reader> m_reader;
    Form1* m_form = nullptr;
    SetUpWindow* m_dlg = nullptr;
};

void TestSettingsMainWindow::init()
{
    m_dialogs = FakeDialogs::install();
    m_book = std::make_unique<FixtureBook>();
    m_book->addArticle("1.", "Река", "Текст о реке и рыбах.");
    m_book->addArticle("2.", "Щука", "Щука караулит добычу.");
    // The link from 8 to 12 in article 1 covers "реке" ("Текст о " is 8 characters) and leads to
    // article 2.
    m_book->addLink("1,A,8,12,#2.");
    m_book->setConfig("[Config]\r\nMediaDir=" + m_book->mediaFolder() + "\r\n");
    m_book->write();
    m_reader = openReader(*m_book);
    QVERIFY(m_reader);
    m_form = &m_reader->form;
    // Loaded hidden once the first article is on screen.
    QTRY_VERIFY((m_dlg = m_form->findChild<SetUpWindow*>("SetUpWindow")));
}

void TestSettingsMainWindow::cleanup()
{
    m_form = nullptr;
    m_reader.reset();
    m_book.reset();
}

void TestSettingsMainWindow::choose(const char* list, const QString& text)
{
    auto* l = m_dlg->findChild<QListWidget*>(list);
    // value(0) gives nullptr when nothing matches, which leaves no current item and makes the
    // later checks fail.
    l->setCurrentItem(l->findItems(text, Qt::MatchExactly).value(0));
}

void TestSettingsMainWindow::okShowsTheArticleAndFillsTheMenu()
{
    RichTextView* v = m_form->view();
    m_dlg->show();
    m_dialogs->colors << QColor(0, 0, 255);
    m_dlg->findChild<QPushButton*>("SSCommand1(1)")->click();
    choose("L", "DejaVu Serif");
    choose("FS", "14");
    // With Check1 ticked, OK also lists the chosen face and size as the second favourite, as the
    // FavorFont(2) checks show.
    m_dlg->findChild<QCheckBox*>("Check1")->setChecked(true);
    m_dlg->findChild<QPushButton*>("OK")->click();

    v->select(8, 4);
    // The blue chosen through the fake dialog lands on the article link; selColor holds blue in
    // the high byte, so it reads 0xFF0000.
    QCOMPARE(v->selColor(), 0xFF0000);
    QCOMPARE(v->selFontSize(), 14.0);
    QCOMPARE(v->baseFontName(), "DejaVu Serif");
    QCOMPARE(m_form->menuItem("FavorFont(2)")->text(), "DejaVu Serif,14 пт");
    QVERIFY(m_form->menuItem("FavorFont(2)")->isEnabled());

    m_form->menuItem("Increase")->trigger();
    v->select(0, 4);
    // Increase steps the size by 2, from 14 to 16, as read at the article's start.
    QCOMPARE(v->selFontSize(), 16.0);
    m_form->menuItem("FavorFont(1)")->trigger();
    QCOMPARE(v->baseFontName(), "MS Sans Serif");
    // The first favourite restores MS Sans Serif in the view and size 12 in the reader's settings.
    QCOMPARE(m_reader->ctx.settings.textFontSize, 12);
    v->select(0, 4);
    QCOMPARE(v->selFontSize(), 12.0);
    // Article 1 is still the one shown after all the redisplays.
    QCOMPARE(m_form->windowTitle(), m_reader->ctx.bookTitle + " -  Река");

    // Clearing leaves the one disabled item.
    m_dlg->show();
    // Yes answers the confirmation that comes before the favourites are cleared.
    m_dialogs->buttons << QMessageBox::Yes;
    m_dlg->findChild<QPushButton*>("Command3")->click();
    QMenu* fontSel = m_form->popupMenu("FontSel");
    QCOMPARE(fontSel->actions().size(), 1);
    QCOMPARE(fontSel->actions().first()->text(), "(нет)");
    QVERIFY(!fontSel->actions().first()->isEnabled());
    QVERIFY(!m_form->findChild<QAction*>("FavorFont(2)"));
}

// Ctrl + wheel over the text runs Increase and Decrease with their limits;
// a wheel without Ctrl scrolls and changes nothing.
void TestSettingsMainWindow::ctrlWheelStepsTheFont()
{
    RichTextView* v = m_form->view();
    // The point must hit the viewport, so the events go where a real wheel over the text would.
    QWidget* target = QApplication::widgetAt(v->viewport()->mapToGlobal(QPoint(20, 20)));
    QCOMPARE(target, v->viewport());
    const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        const QPointF pos(20, 20);
        QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    const auto size = [&] {
        v->select(0, 1);
        return int(v->selFontSize());
    };
    QCOMPARE(m_reader->ctx.settings.textFontSize, 12);
    wheel(120, Qt::NoModifier);
    QCOMPARE(m_reader->ctx.settings.textFontSize, 12);
    // One full notch of 120 is one Increase step of 2.
    wheel(120, Qt::ControlModifier);
    QCOMPARE(m_reader->ctx.settings.textFontSize, 14);
    QCOMPARE(size(), 14);
    wheel(60, Qt::ControlModifier); // half a notch: nothing yet
    QCOMPARE(m_reader->ctx.settings.textFontSize, 14);
    // The two halves add up to a notch, so the partial delta is carried over.
    wheel(60, Qt::ControlModifier);
    QCOMPARE(m_reader->ctx.settings.textFontSize, 16);
    wheel(3 * 120, Qt::ControlModifier); // 18, then Increase is off
    QCOMPARE(m_reader->ctx.settings.textFontSize, 18);
    QVERIFY(!m_form->menuItem("Increase")->isEnabled());
    // From 18 only five steps reach 8; the last three notches find Decrease off and change
    // nothing.
    for (int i = 0; i < 8; ++i)
        wheel(-120, Qt::ControlModifier);
    QCOMPARE(m_reader->ctx.settings.textFontSize, 8);
    QCOMPARE(size(), 8);
    QVERIFY(!m_form->menuItem("Decrease")->isEnabled());
    // Leaving the top size turns Increase back on.
    QVERIFY(m_form->menuItem("Increase")->isEnabled());
}

QTEST_MAIN(TestSettingsMainWindow)
#include "tst_settings_mainwindow.moc"
