/*
 * Checks the bookmarks window frmBookMark: listing the bookmark file, adding a bookmark for the
 * host's selected article and caret, going to one, and deleting one or all. Most tests drive the
 * window against FakeBookmarkHost, which logs each go-to request. FakeDialogs records every
 * message box and answers with the buttons queued by the test. The file is written and read as
 * Windows-1251 text in a temporary program folder. The last test uses the main window from
 * openReader as the host, so a go-to must move its tree, view and caret.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "frame/Form1.h"
#include "tools/BookmarkHost.h"
#include "tools/frmBookMark.h"
#include "viewer/RichTextView.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// Shown when the typed name already exists in any letter case.
const QString kDuplicate = QStringLiteral("Закладка с таким именем уже существует. Повторите ввод");

// The main window as the bookmarks window sees it: four articles, the
// selected one and the caret; going to a bookmark is logged as "k@position".
class FakeBookmarkHost : public BookmarkHost {
public:
    // The window stores new bookmarks at the selected article and the caret, so one added here is
    // written as ~2~7.
    int selected = 2;
    int caret = 7;
    QStringList shown;

    int selectedNode() const override { return selected; }
    // The leading blank must reach the name box and the file unchanged.
    QString selectedNodeText() const override { return QStringLiteral(" Плёс"); }
    // Four articles, so a bookmark to article 9 points outside the book.
    int nodeCount() const override { return 4; }
    int selectionStart() const override { return caret; }
    void showArticleAt(int k, int position) override
    {
        shown << QStringLiteral("%1@%2").arg(k).arg(position);
    }
};

// A program folder with a RES folder, the host and a fresh window.
struct Window {
    // A null file means no bookmarks.dat at all, while an empty string writes an empty one.
    // withRes false leaves out RES, so every write fails.
    explicit Window(const QString& file = QString(), bool withRes = true)
    {
        if (withRes)
            QDir(dir.path()).mkdir("RES");
        if (!file.isNull() && !writeFile(path(), Cp1251::encode(file)))
            qFatal("cannot write %s", qPrintable(path()));
        reopen();
    }
    // Builds a fresh window over the same folder and host, so it lists whatever the file holds
    // now.
    void reopen() { dlg = std::make_unique<frmBookMark>(host, dir.path()); }
    QString path() const { return dir.path() + "/RES/bookmarks.dat"; }
    QString content() const
    {
        return QFile::exists(path()) ? Cp1251::decode(readFile(path())) : QStringLiteral("<none>");
    }
    template <typename T> T* control(const char* name) const
    {
        // Controls are looked up by object name, and a missing one ends the run instead of failing
        // later on a null pointer.
        T* w = dlg->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QListWidget* list() const { return control<QListWidget>("BMarks"); }
    QLineEdit* name() const { return control<QLineEdit>("TextM"); }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    void pick(const QString& entry) const
    {
        const QList<QListWidgetItem*> found = list()->findItems(entry, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        list()->setCurrentItem(found.first());
    }
    // Which of GoToM, DelM, DelAllM are enabled: "GoToM DelM DelAllM" style.
    QString enabledButtons() const
    {
        QStringList on;
        for (const char* b : {"GoToM", "DelM", "DelAllM"}) {
            if (button(b)->isEnabled())
                on << b;
        }
        return on.join(' ');
    }
    void showAndWait() const
    {
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }

    QTemporaryDir dir;
    FakeBookmarkHost host;
    std::unique_ptr<frmBookMark> dlg;
    // Members are initialised before the constructor body runs, so the fake dialogs are installed
    // before reopen builds the first window.
    FakeDialogs* dialogs = FakeDialogs::install();
};

// Three good bookmarks in unsorted order plus one line without a tilde, all ending in CR LF.
const QString kFile = "Щука~4~12\r\nбез разделителя\r\nабв~1~0\r\nОмут~3~15\r\n";

} // namespace

class TestBookmarkWindow : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void newShowsTheArticleTitleSelected();
    void addAppendsAndCloses();
    void addRefused_data();
    void addRefused();
    void goTo_data();
    void goTo();
    void goToArticleNoLongerInTheBook();
    void deleteOne_data();
    void deleteOne();
    void deleteOnlyBookmarkLeavesEmptyFile();
    void deleteAll_data();
    void deleteAll();
    void writeFailureKeepsWindowOpen();
    void goToOnTheMainWindow_data();
    void goToOnTheMainWindow();
};

void TestBookmarkWindow::opening_data()
{
    QTest::addColumn<QString>("file"); // null: no file
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("sorted, damaged line not listed")
        << kFile << QStringList({"абв", "Омут", "Щука"}) << "DelAllM";
    QTest::newRow("no file") << QString() << QStringList() << "";
    // Lines that don't parse count as no bookmarks, so DelAllM stays off as well.
    QTest::newRow("only damaged lines") << "мусор\r\n~\r\n" << QStringList() << "";
}

void TestBookmarkWindow::opening()
{
    QFETCH(QString, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, enabled);
    Window w(file);
    QCOMPARE(w.dlg->objectName(), "frmBookMark");
    QCOMPARE(w.dlg->windowTitle(), "Закладки");
    QCOMPARE(w.entries(), entries);
    QCOMPARE(w.enabledButtons(), enabled);
    QVERIFY(w.button("NewM")->isEnabled());
    QVERIFY(w.button("GoToM")->isDefault());
    // The name box starts with a default name before New is pressed.
    QCOMPARE(w.name()->text(), "Закладка");
    if (!entries.isEmpty()) {
        w.pick(entries.last());
        QCOMPARE(w.enabledButtons(), "GoToM DelM DelAllM");
    }
}

void TestBookmarkWindow::newShowsTheArticleTitleSelected()
{
    Window w(kFile);
    w.showAndWait();
    const int height = w.dlg->height();
    // Until New is pressed the name box lies below the window's height and cannot be seen.
    QVERIFY(w.name()->geometry().top() > height); // the lower part is hidden
    w.button("NewM")->click();
    // New grows the window to show the name box and disables itself. It fills the box with the
    // host's article title, selects all of it and gives it focus.
    QVERIFY(w.dlg->height() > w.name()->geometry().bottom());
    QVERIFY(!w.button("NewM")->isEnabled());
    QCOMPARE(w.name()->text(), " Плёс");
    QCOMPARE(w.name()->selectedText(), " Плёс");
    QCOMPARE(w.dlg->focusWidget(), w.name());

    // Enter in the name box adds, as "Добавить" does, and goes nowhere.
    QTest::keyClick(w.name(), Qt::Key_Return);
    QVERIFY(!w.dlg->isVisible());
    // Appended with the host's article 2 and caret 7; Enter adds the bookmark without asking the
    // host to show anything.
    QCOMPARE(w.content(), kFile + " Плёс~2~7\r\n");
    QVERIFY(w.host.shown.isEmpty());
}

void TestBookmarkWindow::addAppendsAndCloses()
{
    Window w(kFile);
    w.showAndWait();
    w.button("NewM")->click();
    w.name()->setText("Новая закладка");
    w.button("AddM")->click();
    QCOMPARE(w.content(), kFile + "Новая закладка~2~7\r\n");
    QVERIFY(!w.dlg->isVisible());
    // Adding closes the window as accepted and shows no message.
    QCOMPARE(w.dlg->result(), int(QDialog::Accepted));
    QVERIFY(w.dialogs->messages.isEmpty());

    w.reopen();
    // A reopened window lists the new name in its sorted place.
    QCOMPARE(w.entries(), QStringList({"абв", "Новая закладка", "Омут", "Щука"}));
}

void TestBookmarkWindow::addRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("same name") << "Омут" << kDuplicate;
    // The duplicate check ignores letter case.
    QTest::newRow("other letter case") << "оМУТ" << kDuplicate;
    QTest::newRow("tilde") << "а~б" << frmBookMark::badNameMessage();
    // The message names the first character that Windows-1251 cannot hold, Ω here, not 中.
    QTest::newRow("beyond Windows-1251") << "Ωмега中" << frmBookMark::unstorableNameMessage("Ω");
    QTest::newRow("accented Latin") << "Café" << frmBookMark::unstorableNameMessage("é");
}

void TestBookmarkWindow::addRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Window w(kFile);
    w.showAndWait();
    w.button("NewM")->click();
    w.name()->setText(typed);
    // Moving the cursor drops any selection, so the later check proves that the refusal selects
    // the whole name again.
    w.name()->setCursorPosition(1);
    w.button("AddM")->click();

    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages[0].text, message);
    QCOMPARE(w.dialogs->messages[0].title, "Ошибка");
    QCOMPARE(w.dialogs->messages[0].icon, QMessageBox::Critical);
    // After a refusal the window stays open, focus goes back to the name box and the file is
    // unchanged.
    QVERIFY(w.dlg->isVisible());
    QCOMPARE(w.name()->selectedText(), typed);
    QCOMPARE(w.dlg->focusWidget(), w.name());
    QCOMPARE(w.content(), kFile);
}

void TestBookmarkWindow::goTo_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enterInList");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first line") << "Щука" << false << "4@12";
    QTest::newRow("last line") << "Омут" << false << "3@15";
    QTest::newRow("Enter in the list") << "абв" << true << "1@0";
}

void TestBookmarkWindow::goTo()
{
    QFETCH(QString, entry);
    QFETCH(bool, enterInList);
    QFETCH(QString, shown);
    Window w(kFile);
    w.showAndWait();
    w.pick(entry);
    if (enterInList) {
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_Return);
    } else {
        w.button("GoToM")->click();
    }
    // Go-to hands the stored article and position to the host as they are: Щука~4~12 becomes 4@12.
    QCOMPARE(w.host.shown, QStringList{shown});
    QVERIFY(!w.dlg->isVisible());
    // Going to a bookmark never rewrites the file.
    QCOMPARE(w.content(), kFile);
}

// Enter without a picked entry, and a bookmark into an article the book no
// longer has: nothing is shown and the window stays.
void TestBookmarkWindow::goToArticleNoLongerInTheBook()
{
    Window w("Дальняя~9~3\r\nНулевая~0~3\r\n");
    w.showAndWait();
    // Нулевая has article 0, which does not parse, so only Дальняя is listed; its article 9 is
    // beyond the host's four.
    QCOMPARE(w.entries(), QStringList{"Дальняя"});
    // Enter with no entry picked does nothing.
    QTest::keyClick(w.list(), Qt::Key_Return);
    QVERIFY(w.host.shown.isEmpty());
    w.pick("Дальняя");
    w.button("GoToM")->click();
    // A bookmark to article 9 is not shown and the window stays.
    QVERIFY(w.host.shown.isEmpty());
    QVERIFY(w.dlg->isVisible());
}

void TestBookmarkWindow::deleteOne_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("after");
    // Yes removes only the Омут line; the damaged line and the other bookmarks stay where they
    // were.
    QTest::newRow("Yes") << QMessageBox::Yes << "Щука~4~12\r\nбез разделителя\r\nабв~1~0\r\n";
    QTest::newRow("No") << QMessageBox::No << kFile;
}

void TestBookmarkWindow::deleteOne()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, after);
    Window w(kFile);
    w.showAndWait();
    w.pick("Омут");
    w.dialogs->buttons << answer;
    w.button("DelM")->click();

    QCOMPARE(w.dialogs->messages.size(), 1);
    const FakeDialogs::Message& m = w.dialogs->messages[0];
    QCOMPARE(m.text, "Вы уверены ?");
    QCOMPARE(m.title, "Удалить закладку");
    // The confirmation is a plain Yes/No box with no icon.
    QCOMPARE(m.icon, QMessageBox::NoIcon);
    QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(w.content(), after);
    QVERIFY(w.dlg->isVisible());
    if (answer == QMessageBox::Yes) {
        QCOMPARE(w.entries(), QStringList({"абв", "Щука"}));
        // The deleted entry was the current one, so nothing is picked afterwards and only DelAllM
        // stays on.
        QCOMPARE(w.enabledButtons(), "DelAllM");
    }
}

void TestBookmarkWindow::deleteOnlyBookmarkLeavesEmptyFile()
{
    Window w("Омут~3~15\r\n");
    // No answer is queued and the window is never shown, and the delete is still expected to go
    // through.
    w.pick("Омут");
    w.button("DelM")->click();
    // Deleting the last bookmark leaves an empty file in place, unlike Delete All, which removes
    // the file.
    QCOMPARE(w.content(), "");
    QVERIFY(w.entries().isEmpty());
    QCOMPARE(w.enabledButtons(), "");
}

void TestBookmarkWindow::deleteAll_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("after");
    QTest::newRow("Yes") << "Омут~3~15\r\nЩука~4~12\r\n" << QMessageBox::Yes << "<none>";
    QTest::newRow("No") << kFile << QMessageBox::No << kFile;
    // Delete All keeps lines that don't parse, so the file remains with just that line.
    QTest::newRow("damaged line kept") << kFile << QMessageBox::Yes << "без разделителя\r\n";
}

void TestBookmarkWindow::deleteAll()
{
    QFETCH(QString, file);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, after);
    Window w(file);
    w.dialogs->buttons << answer;
    w.button("DelAllM")->click();
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages[0].title, "Удалить все закладки");
    QCOMPARE(w.dialogs->messages[0].text, "Вы уверены ?");
    QCOMPARE(w.content(), after);
    if (answer == QMessageBox::Yes) {
        // With the list empty all three buttons go off, and they stay off in a reopened window.
        QCOMPARE(w.enabledButtons(), "");
        w.reopen();
        QVERIFY(w.entries().isEmpty());
        QCOMPARE(w.enabledButtons(), "");
    }
}

void TestBookmarkWindow::writeFailureKeepsWindowOpen()
{
    Window w(QString(), false);
    w.showAndWait();
    w.button("NewM")->click();
    // The name box still holds the host's title from New, so Add has a name to store and only the
    // write can fail.
    w.button("AddM")->click();
    // No RES folder: the system's reason is that there is no such folder.
    QCOMPARE(w.dialogs->messages.size(), 1);
    QCOMPARE(w.dialogs->messages[0].title, Dialogs::writeFailureTitle());
    QCOMPARE(w.dialogs->messages[0].text,
             AtomicFile::failureMessage(w.path(), QString::fromLocal8Bit(strerror(ENOENT))));
    QVERIFY(w.dlg->isVisible());
}

void TestBookmarkWindow::goToOnTheMainWindow_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("caret");
    QTest::newRow("inside the text") << 6 << 6;
    // Article 2's text "Глубокое\r\nместо рядом" is 21 characters long (8, plus CR LF, plus 11),
    // so position 500 is cut to 21.
    QTest::newRow("past the end") << 500 << 21;
}

void TestBookmarkWindow::goToOnTheMainWindow()
{
    QFETCH(int, stored);
    QFETCH(int, caret);
    FakeDialogs::install();
    FixtureBook book;
    book.addArticle("1.", "Река", "Текст о реке.");
    book.addArticle("1.1.", "Плёс", "Глубокое\r\nместо рядом");
    book.addArticle("2.", "Щука", "Щука караулит.");
    book.setConfig("[Config]\r\nMediaDir=" + book.mediaFolder() + "\r\n");
    book.write();
    QVERIFY(writeFile(book.folder() + "/RES/bookmarks.dat",
                      Cp1251::encode(QStringLiteral("Место~2~%1\r\n").arg(stored))));
    auto r = openReader(book);
    QVERIFY(r);
    Form1& form = r->form;

    // The main window itself serves the bookmarks window.
    frmBookMark dlg(form, book.folder(), &form);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* list = dlg.findChild<QListWidget*>("BMarks");
    // Real clicks on the list viewport and on the button pick the entry and go, as a user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    auto* goTo = dlg.findChild<QPushButton*>("GoToM");
    QTest::mouseClick(goTo, Qt::LeftButton, {}, goTo->rect().center());

    // The tree selects article 2 and the view shows its text with CR LF kept. The caret sits at
    // the clamped position, the view has focus and the window title ends with the article title.
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QCOMPARE(form.view()->text(), "Глубокое\r\nместо рядом");
    QCOMPARE(form.view()->selStart(), caret);
    QCOMPARE(form.focusWidget(), form.view());
    QVERIFY(form.windowTitle().endsWith("Плёс"));
}

// QTEST_MAIN builds a full application object, which the windows and widgets need.
QTEST_MAIN(TestBookmarkWindow)
#include "tst_bookmarkwindow.moc"
