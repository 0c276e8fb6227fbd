/*
 * Drives frmIndex, the index window, through its named controls: TS for sections, MP for letter
 * tabs, the IdxList lists, the IdxFilter field, Command2 to open and Command1 to close.
 * FakeIndexHost stands in for the main window and logs each request the window makes, so a test
 * compares that log with what a row should open. Each test writes a fixture book and its index
 * files first, then calls Window::open, because the host opens the book and the window reads the
 * index while they are built.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "TypeText.h"
#include "book/BookStore.h"
#include "bookgen/SampleBook.h"
#include "search/IndexHost.h"
#include "search/IndexLetters.h"
#include "search/frmIndex.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

namespace {

// The main window reduced to a log of what the index asks of it. An action
// taken while the hourglass is still on is marked "(busy)".
class FakeIndexHost : public IndexHost {
public:
    // The media prefix is the book folder plus "/media\\", the same form the index tests pass to
    // IndexTarget::parse.
    explicit FakeIndexHost(const QString& folder) : media(folder + "/media\\")
    {
        m_book.open(folder);
    }

    QString media;
    QStringList log;
    // Holds the last value given to setBusy; the tests expect it to be false again after every
    // action.
    bool busy = false;

    const BookStore& book() const override { return m_book; }
    QString mediaFolder() const override { return media; }
    void setBusy(bool on) override { busy = on; }
    void followToNode(int node) override { add("node " + QString::number(node)); }
    void showNotePopup(const QString& text) override { add("popup " + text); }
    void playVideoModal(const QString& path) override { add("video " + path); }
    void playAudio(const QString& path) override { add("audio " + path); }
    void showPicture(const QString& path) override { add("picture " + path); }
    void runProgram(const QString& commandLine) override { add("run " + commandLine); }

private:
    void add(const QString& action)
    {
        log << (busy ? action + " (busy)" : action);
        // The media prefix is cut from the logged text, so expected logs name only the path below
        // the media folder.
        log.last().remove(media);
    }
    BookStore m_book;
};

// Article 1 has a link, article 2 has none.
void writeArticles(FixtureBook& b)
{
    b.addArticle("1.", "Рыбы", "Щука и окунь.");
    b.addArticle("2.", "Щука", "Щука - хищник.");
    b.addLink("1,A,0,4,#2.");
    b.write();
}

void writeIndex(FixtureBook& b, const QString& ini)
{
    b.writeRaw("Index.Txt", ini);
}

void writeList(FixtureBook& b, const QString& name, const QString& letters, const QStringList& rows)
{
    // A list file is its letters line followed by the rows, each ending in CRLF, under RES with
    // the section's name.
    b.writeRaw("RES/" + name + ".qvx", letters + "\r\n" + rows.join("\r\n") + "\r\n");
}

template <typename T> T* control(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    // qFatal stops the whole run, so a misnamed control fails at once instead of crashing later on
    // a null pointer.
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QString enabledLetters(QTabBar* bar)
{
    QString out;
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->isTabEnabled(i))
            out += bar->tabText(i);
    }
    return out;
}

QList<int> visibleLists(frmIndex& w)
{
    QList<int> out;
    for (int i = 0; i < w.listCount(); ++i) {
        // isVisibleTo is taken relative to the window, so the check works whether or not the
        // window has been shown.
        if (w.list(i)->isVisibleTo(&w))
            out << i;
    }
    return out;
}

struct Window {
    FixtureBook book;
    // Its messages list is checked after actions to confirm it stays empty.
    FakeDialogs* dialogs = FakeDialogs::install();
    std::unique_ptr<FakeIndexHost> host;
    std::unique_ptr<frmIndex> window;

    void open()
    {
        host = std::make_unique<FakeIndexHost>(book.folder());
        window = std::make_unique<frmIndex>(*host);
    }
    void showAndWait()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QTabBar* ts() { return control<QTabBar>(*window, "TS"); }
    QTabBar* mp() { return control<QTabBar>(*window, "MP"); }
    QListWidget* list(int i)
    {
        return control<QListWidget>(*window, QString("IdxList(%1)").arg(i));
    }
    void clickLetter(QChar letter)
    {
        // A tab's index on MP is the letter's position in tabLetters().
        const int i = int(IndexLetters::tabLetters().indexOf(letter));
        mp()->setCurrentIndex(i); // a tab beyond the bar's scroll position is brought in
        QTest::mouseClick(mp(), Qt::LeftButton, {}, mp()->tabRect(i).center());
    }
};

} // namespace

class TestIndexWindow : public QObject {
    Q_OBJECT
private slots:
    void controls();
    void noSectionsGivesAnEmptyWindow();
    void sixSectionsGetTabsAndLists();
    void sectionEnablesItsLetters_data();
    void sectionEnablesItsLetters();
    void letterJumpBringsSeparatorToTop();
    void openRow_data();
    void openRow();
    void doubleClickOpensTheRow();
    void closeButtonCloses();
    void sampleBook();
    void filterField();
};

void TestIndexWindow::controls()
{
    Window w;
    writeArticles(w.book);
    w.open();
    frmIndex& f = *w.window;
    QCOMPARE(f.objectName(), QString("frmIndex"));
    QCOMPARE(f.windowTitle(), QString("Указатель"));
    QCOMPARE(control<QPushButton>(f, "Command2")->text(), QString("Перейти"));
    QCOMPARE(control<QPushButton>(f, "Command1")->text(), QString("Закрыть"));
    QStringList letters;
    for (int i = 0; i < w.mp()->count(); ++i)
        letters << w.mp()->tabText(i);
    QCOMPARE(letters.join(""), QString("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ"));
    // Five lists exist even with no index at all; with six sections there are six.
    QCOMPARE(f.listCount(), 5);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(f.minimumSize(), f.maximumSize());
}

void TestIndexWindow::noSectionsGivesAnEmptyWindow()
{
    Window w;
    writeArticles(w.book);
    writeIndex(w.book, "[ROOT]\r\nITEMS=0\r\n");
    w.open();
    w.showAndWait();
    QCOMPARE(w.ts()->count(), 0);
    QCOMPARE(w.window->listCount(), 5);
    QVERIFY(visibleLists(*w.window).isEmpty());
    QVERIFY(w.mp()->isVisible());
    // With no sections no letter tab is enabled, though the letter bar is still shown.
    QCOMPARE(enabledLetters(w.mp()), QString());
    // With no list visible and no row chosen, the open button logs nothing, shows nothing and
    // leaves the hourglass off.
    control<QPushButton>(*w.window, "Command2")->click();
    QVERIFY(w.host->log.isEmpty());
    QVERIFY(w.dialogs->messages.isEmpty());
    QVERIFY(!w.host->busy);
}

void TestIndexWindow::sixSectionsGetTabsAndLists()
{
    Window w;
    writeArticles(w.book);
    QString ini = "[ROOT]\r\nITEMS=6\r\n";
    for (int i = 1; i <= 6; ++i) {
        const QString name = QString("Раздел %1").arg(i);
        ini += QString("ITEM%1=%2\r\n").arg(i).arg(name);
        writeList(w.book, name, "А", QStringList({"-А-"}) << QString("Строка %1").arg(i));
    }
    for (int i = 1; i <= 6; ++i)
        ini += QString("[Раздел %1]\r\nCOUNT=2\r\n").arg(i);
    writeIndex(w.book, ini);
    w.open();
    w.showAndWait();
    QCOMPARE(w.ts()->count(), 6);
    QCOMPARE(w.window->listCount(), 6);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(w.ts()->tabText(i), QString("Раздел %1").arg(i + 1));
        QCOMPARE(w.list(i)->count(), 2);
        QCOMPARE(w.list(i)->item(1)->text(), QString("Строка %1").arg(i + 1));
        // All lists share the first list's place and font, so changing sections swaps one list for
        // another in the same spot.
        QCOMPARE(w.list(i)->geometry(), w.list(0)->geometry());
        QCOMPARE(w.list(i)->font(), w.list(0)->font());
    }
    QCOMPARE(visibleLists(*w.window), QList<int>{0});
    // Clicking the sixth section tab hides the first list and shows only the sixth.
    QTest::mouseClick(w.ts(), Qt::LeftButton, {}, w.ts()->tabRect(5).center());
    QCOMPARE(w.ts()->currentIndex(), 5);
    QCOMPARE(visibleLists(*w.window), QList<int>{5});
    QVERIFY(!w.host->busy);
}

void TestIndexWindow::sectionEnablesItsLetters_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("upper case") << "ААБ"
                                << "АБ";
    QTest::newRow("lower case") << "ааб"
                                << "АБ";
}

// The second tab's letters replace the first tab's, whatever these were.
void TestIndexWindow::sectionEnablesItsLetters()
{
    QFETCH(QString, letters);
    QFETCH(QString, enabled);
    Window w;
    writeArticles(w.book);
    writeIndex(w.book, "[ROOT]\r\nITEMS=2\r\nITEM1=Один\r\nITEM2=Два\r\n"
                       "[Один]\r\nCOUNT=1\r\n[Два]\r\nCOUNT=3\r\n");
    writeList(w.book, "Один", "Я", {"-Я-"});
    writeList(w.book, "Два", letters, {"-А-", "Амур", "-Б-"});
    w.open();
    // On opening, the first section's letters are enabled without the window being shown.
    QCOMPARE(enabledLetters(w.mp()), QString("Я"));
    w.ts()->setCurrentIndex(1);
    QCOMPARE(enabledLetters(w.mp()), enabled);
    // After the switch the letter bar's current tab is back at 0.
    QCOMPARE(w.mp()->currentIndex(), 0);
}

void TestIndexWindow::letterJumpBringsSeparatorToTop()
{
    Window w;
    writeArticles(w.book);
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << QString("Строка %1").arg(i);
    rows[0] = "-А-";
    rows[15] = "-Б-";
    rows[34] = "-в-"; // among the last 13 rows
    writeIndex(w.book, "[ROOT]\r\nITEMS=1\r\nITEM1=Т\r\n[Т]\r\nCOUNT=40\r\n");
    writeList(w.book, "Т", "АБВ", rows);
    w.open();
    w.showAndWait();
    QListWidget* list = w.list(0);

    w.clickLetter(u'Б');
    QCOMPARE(list->currentRow(), 15);
    QVERIFY(list->item(15)->isSelected());
    // The point (1, 1) lies in the list's top row, so Б's separator, row 15, has been scrolled to
    // the top.
    QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 15);
    QVERIFY(list->hasFocus());

    w.clickLetter(u'В');
    QCOMPARE(list->currentRow(), 34);
    QVERIFY(list->item(34)->isSelected());
    // Row 34 cannot reach the top, so the list scrolls as far as it goes: row 34 is in view, and
    // an earlier row sits at the top.
    QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(34))));
    QVERIFY(list->indexAt(QPoint(1, 1)).row() < 34);

    w.clickLetter(u'А');
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
}

void TestIndexWindow::openRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("log");
    // Rows are numbered from 1 to match the nLINK keys; setCurrentRow(row - 1) turns row 0 into
    // -1, meaning no selection.
    QTest::newRow("separator without LINK") << 1 << QStringList();
    QTest::newRow("audio, lower case") << 2 << QStringList{"audio bell.wav"};
    QTest::newRow("video") << 3 << QStringList{"video VIDEO\\bite.AVI"};
    // "(busy)" marks an action taken with the hourglass on; only running a program and following
    // an article to a node are done that way here.
    QTest::newRow("program") << 4 << QStringList{"run calc.exe (busy)"};
    QTest::newRow("picture") << 5 << QStringList{"picture pike.Jpg"};
    // Article 1. has a link, so the window follows it to node 1. Article 2. has none, so its text
    // is shown as a popup instead.
    QTest::newRow("article with links") << 6 << QStringList{"node 1 (busy)"};
    QTest::newRow("article without links") << 7 << QStringList{"popup Щука - хищник."};
    // "^1." has no media extension, so it is read as article 1. and follows it like row 6.
    QTest::newRow("^ without a media extension") << 8 << QStringList{"node 1 (busy)"};
    // No article numbered 7. exists, so nothing happens and no message is shown.
    QTest::newRow("unknown article") << 9 << QStringList();
    QTest::newRow("no row selected") << 0 << QStringList();
}

void TestIndexWindow::openRow()
{
    QFETCH(int, row);
    QFETCH(QStringList, log);
    Window w;
    writeArticles(w.book);
    writeIndex(w.book, "[ROOT]\r\nITEMS=1\r\nITEM1=Всё\r\n[Всё]\r\nCOUNT=9\r\n"
                       "2LINK=^bell.wav\r\n3LINK=^VIDEO\\bite.AVI\r\n4LINK=^calc.exe\r\n"
                       "5LINK=^pike.Jpg\r\n6LINK=#1.\r\n7LINK=#2.\r\n8LINK=^1.\r\n9LINK=#7.\r\n");
    writeList(w.book, "Всё", "А",
              {"-А-", "Звон", "Поклёвка", "Калькулятор", "Щука", "Рыбы", "Щука", "Рыбы", "Нет"});
    w.open();
    w.list(0)->setCurrentRow(row - 1);
    control<QPushButton>(*w.window, "Command2")->click();
    QCOMPARE(w.host->log, log);
    QVERIFY(!w.host->busy);
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestIndexWindow::doubleClickOpensTheRow()
{
    Window w;
    writeArticles(w.book);
    writeIndex(w.book, "[ROOT]\r\nITEMS=2\r\nITEM1=Один\r\nITEM2=Два\r\n"
                       "[Один]\r\nCOUNT=1\r\n1LINK=#1.\r\n[Два]\r\nCOUNT=2\r\n2LINK=^a.wav\r\n");
    writeList(w.book, "Один", "Р", {"Рыбы"});
    writeList(w.book, "Два", "З", {"-З-", "Звон"});
    w.open();
    w.showAndWait();
    w.ts()->setCurrentIndex(1);
    QListWidget* list = w.list(1);
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // The single click before the double-click only selects the row; the log holds one entry, so
    // the row opens once.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.host->log, QStringList{"audio a.wav"});
}

void TestIndexWindow::closeButtonCloses()
{
    Window w;
    writeArticles(w.book);
    w.open();
    w.showAndWait();
    control<QPushButton>(*w.window, "Command1")->click();
    // Closing hides the window and asks nothing of the host.
    QVERIFY(!w.window->isVisible());
    QVERIFY(w.host->log.isEmpty());
}

void TestIndexWindow::sampleBook()
{
    QTemporaryDir dir;
    QVERIFY(SampleBook::write(dir.path()));
    FakeIndexHost host(dir.path());
    frmIndex f(host);
    QTabBar* ts = control<QTabBar>(f, "TS");
    QCOMPARE(ts->count(), 6);
    QCOMPARE(ts->tabText(0), QString("Рыбы"));
    for (int i = 0; i < 6; ++i)
        QVERIFY2(f.list(i)->count() > 1, qPrintable(ts->tabText(i)));
    // At least one letter tab is enabled for the first section.
    QCOMPARE(enabledLetters(control<QTabBar>(f, "MP")).isEmpty(), false);

    // "Щука" in the first tab is an article of the book.
    const auto found = f.list(0)->findItems("Щука", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    f.list(0)->setCurrentItem(found.first());
    control<QPushButton>(f, "Command2")->click();
    QCOMPARE(host.log.size(), 1);
    // Which of the two entries appears depends on whether that article has links.
    QVERIFY(host.log.first().startsWith("node ") || host.log.first().startsWith("popup "));
}

// Typing keeps the rows that hold the text, case and "ё" ignored, without
// the letter rows; Enter opens the first; Esc clears and shows all again.
void TestIndexWindow::filterField()
{
    Window w;
    writeArticles(w.book);
    writeIndex(w.book, "[ROOT]\r\nITEMS=2\r\nITEM1=Рыбы\r\nITEM2=Прочее\r\n"
                       "[Рыбы]\r\nCOUNT=6\r\n5LINK=#2.\r\n6LINK=#1.\r\n"
                       "[Прочее]\r\nCOUNT=2\r\n");
    // Both "Ёрш" and "Елец" fall under Е, and "Щука" and "щучка" under Щ, which exercises matching
    // with ё and across case.
    writeList(w.book, "Рыбы", "ЕЩ", {"-Е-", "Ёрш", "Елец", "-Щ-", "Щука", "щучка"});
    writeList(w.book, "Прочее", "Щ", {"-Щ-", "Щавель"});
    w.open();
    w.showAndWait();
    QLineEdit* field = control<QLineEdit>(*w.window, "IdxFilter");
    QListWidget* list = w.list(0);
    const auto shown = [](QListWidget* l) {
        QStringList rows;
        for (int i = 0; i < l->count(); ++i) {
            if (!l->isRowHidden(i))
                rows << l->item(i)->text();
        }
        return rows;
    };
    field->setFocus();
    typeText(field, "ЩУ");
    // "ЩУ" matches "Щука" and "щучка" whatever the case, and the "-Щ-" separator is hidden as
    // well.
    QCOMPARE(shown(list), QStringList({"Щука", "щучка"}));
    field->clear();
    typeText(field, "ерш");
    // "ерш" matches "Ёрш" because ё is read as е.
    QCOMPARE(shown(list), QStringList({"Ёрш"}));
    // Another section is filtered by the same text.
    w.ts()->setCurrentIndex(1);
    // Here "ерш" matches nothing, and the separator "-Щ-" is hidden too, so the list shows no
    // rows.
    QCOMPARE(shown(w.list(1)), QStringList());
    w.ts()->setCurrentIndex(0);

    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->text(), QString());
    // All six rows, separators included, show again.
    QCOMPARE(shown(list).size(), 6);
    QVERIFY(w.window->isVisible()); // Esc on a filled field only clears it

    typeText(field, "щу");
    // Enter opens the first shown row, "Щука" at index 4, whose LINK #2. names an article without
    // links, so a popup shows and that row becomes current.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.host->log, QStringList({"popup Щука - хищник."}));
    QCOMPARE(list->currentRow(), 4);
}

QTEST_MAIN(TestIndexWindow)
#include "tst_indexwindow.moc"
