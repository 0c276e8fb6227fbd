/*
 * Tests frmFind without the main window. FakeFindHost implements FindHost over a BookStore opened
 * from a FixtureBook folder. It keeps the selected node, the displayed text and the selection in
 * public fields, and it logs every display and tree action. Window bundles the fixture, the host,
 * a frmFind bound to that host, and the FakeDialogs that record message boxes and hand out queued
 * answers. Each test clicks controls by object name, then checks the host's fields, its log and
 * the recorded messages. The host is created before the frmFind, because the window takes it by
 * reference.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "search/FindHost.h"
#include "search/frmFind.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace {

// kNotFound is shown when a search ends without a match. kContinue is the question a book-wide
// search asks before wrapping round to the start of the book.
const QString kNotFound = QStringLiteral("Текст не найден.");
const QString kContinue = QStringLiteral("Текст не найден. Продолжить поиск с начала ?");

// The main window reduced to what the find window touches: a selected node,
// the displayed text of its article and a selection in it. Displays and
// tree actions are logged ("light 3", "full 2", "expand", "visible 3").
class FakeFindHost : public FindHost {
public:
    // The first article is shown in full and the log is then cleared, so tests see only what the
    // find window caused.
    explicit FakeFindHost(const QString& folder)
    {
        m_book.open(folder);
        show(QStringLiteral("full"));
        log.clear();
    }

    // selected is a 1-based node number, the same numbering the log entries use.
    int selected = 1;
    QString view;
    int selStart = 0;
    int selLength = 0;
    QStringList log;
    QString status;
    // onStatus runs after every status update, which lets a test inspect or act on the window in
    // the middle of a search.
    std::function<void()> onStatus;

    // The log is filtered down to "light N" and "full N" entries, dropping "visible" and "expand".
    QStringList displays() const
    {
        QStringList d;
        for (const QString& e : log) {
            if (e.startsWith("light") || e.startsWith("full"))
                d << e;
        }
        return d;
    }
    // The log is cleared after the display, so this setup step never shows up in the later checks.
    void selectAndShow(int k)
    {
        selected = k;
        show(QStringLiteral("full"));
        log.clear();
    }

    int selectedNode() const override { return selected; }
    // There is one node per article pair.
    int nodeCount() const override { return m_book.pairCount(); }
    void selectNode(int k) override { selected = k; }
    void makeNodeVisible(int k) override { log << QStringLiteral("visible %1").arg(k); }
    void expandAllLevels() override { log << QStringLiteral("expand"); }
    void showArticleFull() override { show(QStringLiteral("full")); }
    void showArticleLight() override { show(QStringLiteral("light")); }
    int selectionStart() const override { return selStart; }
    int selectionLength() const override { return selLength; }
    void setSelection(int start, int length) override
    {
        selStart = start;
        selLength = length;
    }
    // Searches the displayed text between start and end with the window's option flags. A hit
    // selects it with the length of what. A negative result leaves the selection as it was.
    int findInView(const QString& what, int start, int end, int options) override
    {
        const int p = int(TextFinder::find(view, what, start, end, options));
        if (p >= 0)
            setSelection(p, int(what.size()));
        return p;
    }
    // An empty rectangle gives the window no on-screen match to keep clear of.
    QRect selectionOnScreen() const override { return {}; } // no view on screen
    void setStatusText(const QString& text) override
    {
        status = text;
        if (onStatus)
            onStatus();
    }
    const BookStore& book() const override { return m_book; }

private:
    // Offsets are into the marked-up text (article 4's "<HEADER>" line goes through
    // ArticleMarkup), and the selection is reset to 0,0. Tests read that reset as a fresh display
    // with nothing selected.
    void show(const QString& kind)
    {
        view = ArticleMarkup::apply(m_book.articleText(selected)).text;
        setSelection(0, 0);
        log << kind + ' ' + QString::number(selected);
    }
    BookStore m_book;
};

// The four-article book most cases use: "рыба" twice in article 2 only.
void writeFishBook(FixtureBook& fixture)
{
    fixture.addArticle("1.", "Первая", "Первая статья без слова.");
    fixture.addArticle("1.1.", "Вторая", "Вторая: рыба и ещё рыба.");
    // Article 3 holds "?" and "*" so tests can check that special characters are found as plain
    // text.
    fixture.addArticle("2.", "Третья", "Третья. Знаки a?c и a*c.");
    fixture.addArticle("3.", "Четвёртая", "<HEADER>Четвёртая\r\nКонец.");
    fixture.write();
}

// A missing control stops the run with qFatal, so a renamed widget fails at once rather than
// crashing on a null pointer.
template <typename T> T* control(frmFind& f, const char* name)
{
    T* w = f.findChild<T*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

struct Window {
    FixtureBook fixture;
    std::unique_ptr<FakeFindHost> host;
    std::unique_ptr<frmFind> find;
    // FakeDialogs is installed as a member initializer, which runs before the frmFind is created
    // in the constructor body.
    FakeDialogs* dialogs = FakeDialogs::install();

    explicit Window(const std::function<void(FixtureBook&)>& write = writeFishBook)
    {
        write(fixture);
        host = std::make_unique<FakeFindHost>(fixture.folder());
        find = std::make_unique<frmFind>(*host);
    }
    QLineEdit* text() { return control<QLineEdit>(*find, "Text1"); }
    QPushButton* button(const char* name) { return control<QPushButton>(*find, name); }
    QRadioButton* scope(const char* name) { return control<QRadioButton>(*find, name); }
    QCheckBox* option(const char* name) { return control<QCheckBox>(*find, name); }
    void search(const char* scopeName, const QString& what)
    {
        scope(scopeName)->click();
        text()->setText(what);
    }
    QStringList messageTexts() const
    {
        QStringList t;
        for (const auto& m : dialogs->messages)
            t << m.text;
        return t;
    }
    // This is true only when all five controls are enabled; a running book-wide search disables
    // them.
    bool optionsEnabled()
    {
        return option("Reg")->isEnabled() && option("WhWord")->isEnabled() &&
               scope("SArt")->isEnabled() && scope("SAll")->isEnabled() &&
               button("cmdClose")->isEnabled();
    }
};

} // namespace

class TestFindWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsAndEnabling();
    void closeHidesAndKeepsFields();
    void articleScopeWalksMatchesThenStartsAgain();
    void titleSearchAnyCaseForwardOnlySilent();
    void bookWideShowsOnlyTheArticleWithTheMatch();
    void bookWideFromFirstArticleEndsThere();
    void continueQuestion_data();
    void continueQuestion();
    void oneArticleBook();
    void optionsReachTheSearch_data();
    void optionsReachTheSearch();
    void previousMatch();
    void stopEndsAtTheArticleReached();
    void treeExpandedForFirstBookWideSearchOnly();
};

void TestFindWindow::controlsAndEnabling()
{
    Window w;
    frmFind& f = *w.find;
    QCOMPARE(f.windowTitle(), QString("Найти"));
    QCOMPARE(w.button("cmdNext")->text(), QString("&Следующий"));
    QCOMPARE(w.button("cmdPrev")->text(), QString("&Предыдущий"));
    QCOMPARE(w.button("cmdClose")->text(), QString("Закр&ыть"));
    QCOMPARE(w.option("Reg")->text(), QString("Учитывать регистр"));
    QCOMPARE(w.option("WhWord")->text(), QString("Только слово целиком"));
    QVERIFY(w.scope("SArt")->isChecked());
    // With an empty text field, both search buttons start out disabled.
    QVERIFY(!w.button("cmdNext")->isEnabled());
    QVERIFY(!w.button("cmdPrev")->isEnabled());
    QVERIFY(!w.button("MoreFind")->isVisibleTo(&f));

    w.text()->setText("x");
    QVERIFY(w.button("cmdNext")->isEnabled());
    QVERIFY(w.button("cmdPrev")->isEnabled());
    w.scope("SAll")->click();
    // Prev is only for the article scope. Both the book-wide and the title scopes disable it,
    // whatever the text.
    QVERIFY(!w.button("cmdPrev")->isEnabled());
    w.scope("SArt")->click();
    QVERIFY(w.button("cmdPrev")->isEnabled());
    w.scope("SHdr")->click();
    QVERIFY(!w.button("cmdPrev")->isEnabled());
    w.text()->setText("xy");
    QVERIFY(w.button("cmdNext")->isEnabled());
    QVERIFY(!w.button("cmdPrev")->isEnabled());
    // Clearing the text disables Next in any scope.
    w.text()->clear();
    QVERIFY(!w.button("cmdNext")->isEnabled());
    w.scope("SArt")->click();
    QVERIFY(!w.button("cmdPrev")->isEnabled());

    control<QCheckBox>(f, "chkSpec")->click();
    QVERIFY(w.button("AddSpec")->isEnabled());
}

void TestFindWindow::closeHidesAndKeepsFields()
{
    Window w;
    w.find->show();
    // The window must be exposed first so that the focus check after reopening it is meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(w.find.get()));
    w.search("SAll", "рыба");
    w.option("Reg")->click();
    w.option("Reg")->setFocus();
    w.button("cmdClose")->click();
    QVERIFY(!w.find->isVisible());

    w.find->show();
    w.find->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.find.get()));
    QCOMPARE(w.text()->text(), QString("рыба"));
    QVERIFY(w.option("Reg")->isChecked());
    QVERIFY(w.scope("SAll")->isChecked());
    QVERIFY(w.button("cmdNext")->isEnabled());
    // After reopening, focus goes back to the text field, not to the Reg box that had it before
    // the close.
    QCOMPARE(w.find->focusWidget(), w.text());
}

void TestFindWindow::articleScopeWalksMatchesThenStartsAgain()
{
    Window w;
    w.host->selectAndShow(2);
    w.search("SArt", "Рыба");
    // Expected offsets come from the displayed text, and the lowercase "рыба" is found although
    // "Рыба" was typed, because case is ignored by default.
    const QString shown = w.host->view;
    const int first = int(shown.indexOf("рыба")), second = int(shown.lastIndexOf("рыба"));

    w.button("cmdNext")->click();
    QCOMPARE(w.host->selStart, first);
    QCOMPARE(w.host->selLength, 4);
    w.button("cmdNext")->click();
    QCOMPARE(w.host->selStart, second);
    QVERIFY(w.dialogs->messages.isEmpty());
    // After a text search the button caption loses its "&"; compare the title search, which leaves
    // "&Следующий".
    QCOMPARE(w.button("cmdNext")->text(), QString("Следующий"));
    QVERIFY(w.optionsEnabled());

    // A third press finds nothing more. The result is one Information message with an OK button, a
    // light redisplay of article 2, and the selection cleared.
    w.button("cmdNext")->click();
    QCOMPARE(w.messageTexts(), QStringList{kNotFound});
    QCOMPARE(w.dialogs->messages[0].icon, QMessageBox::Information);
    QCOMPARE(w.dialogs->messages[0].title, QString("Поиск"));
    QCOMPARE(w.dialogs->messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(w.host->displays(), QStringList{"light 2"});
    QCOMPARE(w.host->selStart, 0);
    QCOMPARE(w.host->selLength, 0);
    QVERIFY(w.optionsEnabled());

    // The next press starts again from the top of the article and asks nothing.
    w.button("cmdNext")->click();
    QCOMPARE(w.host->selStart, first);
    QCOMPARE(w.dialogs->messages.size(), 1);
    QVERIFY(!w.host->log.contains("expand"));
}

void TestFindWindow::titleSearchAnyCaseForwardOnlySilent()
{
    Window w([](FixtureBook& b) {
        b.addArticle("1.", "Рыбы морские", "a");
        b.addArticle("2.", "Птицы", "b");
        b.addArticle("2.1.", "Речные РЫБЫ", "c");
        b.addArticle("3.", "Звери", "d");
        b.write();
    });
    w.search("SHdr", "рыбы");
    w.button("cmdNext")->click();
    // The title search ignores case and starts after the selected node, so from node 1 it finds
    // "Речные РЫБЫ", node 3, not node 1's own "Рыбы морские". The tree is made visible at 3 before
    // the full display.
    QCOMPARE(w.host->selected, 3);
    QCOMPARE(w.host->log, (QStringList{"visible 3", "full 3"}));
    QCOMPARE(w.button("cmdNext")->text(), QString("&Следующий"));

    w.host->log.clear();
    w.button("cmdNext")->click(); // nothing after article 3
    QCOMPARE(w.host->selected, 3);
    // With no later title, nothing is displayed or logged and no message appears.
    QVERIFY(w.host->log.isEmpty());
    QVERIFY(w.dialogs->messages.isEmpty());

    w.host->selectAndShow(4);
    w.text()->setText("Звери");
    w.button("cmdNext")->click(); // the title of the selected node itself
    QCOMPARE(w.host->selected, 4);
    QVERIFY(w.host->log.isEmpty());
    QVERIFY(w.dialogs->messages.isEmpty());
}

void TestFindWindow::bookWideShowsOnlyTheArticleWithTheMatch()
{
    Window w;
    w.search("SAll", "РЫБА");
    w.button("cmdNext")->click();
    // Book-wide, only the article holding the match is displayed, lightly, with the match
    // selected.
    QCOMPARE(w.host->selected, 2);
    QCOMPARE(w.host->displays(), QStringList{"light 2"});
    QCOMPARE(w.host->selStart, int(w.host->view.indexOf("рыба")));
    QCOMPARE(w.host->selLength, 4);
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.button("cmdNext")->text(), QString("Следующий"));
    QVERIFY(w.optionsEnabled());

    // The next press goes on in the same article, from after the match.
    w.button("cmdNext")->click();
    QCOMPARE(w.host->selected, 2);
    QCOMPARE(w.host->selStart, int(w.host->view.lastIndexOf("рыба")));

    // Special characters are plain text in the book-wide search too.
    w.host->selectAndShow(1);
    w.text()->setText("A*C");
    w.button("cmdNext")->click();
    // "A*C" is matched literally and without regard to case, in article 3.
    QCOMPARE(w.host->selected, 3);
    QCOMPARE(w.host->selStart, int(w.host->view.indexOf("a*c")));
}

void TestFindWindow::bookWideFromFirstArticleEndsThere()
{
    Window w;
    w.search("SAll", "кит");
    w.button("cmdNext")->click();
    // Starting from the first article, the search ends with kNotFound rather than the continue
    // question.
    QCOMPARE(w.messageTexts(), QStringList{kNotFound});
    QCOMPARE(w.host->selected, 1);
    QCOMPARE(w.host->displays().last(), QString("light 1"));
    QCOMPARE(w.host->selStart, 0);
    QCOMPARE(w.button("cmdNext")->text(), QString("Следующий"));
    QVERIFY(w.optionsEnabled());
    // Articles passed over on the way are never displayed; only the final light 1 appears.
    QVERIFY(!w.host->displays().contains("light 2")); // nothing shown on the way
}

void TestFindWindow::continueQuestion_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("endNode");
    QTest::addColumn<QString>("endDisplay");

    // Answers are queued in order, one for each question the window is expected to ask.
    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("No returns to the start article")
        << 2 << "кит" << QList<int>{no} << QStringList{kContinue} << 2 << "full 2";
    QTest::newRow("Yes goes round to the start article")
        << 3 << "кит" << QList<int>{yes} << QStringList{kContinue, kNotFound} << 3 << "full 3";
    // From the last article each wrap finds nothing and asks again, so three answers produce three
    // questions.
    QTest::newRow("from the last article each pass asks again")
        << 4 << "кит" << QList<int>{yes, yes, no} << QStringList{kContinue, kContinue, kContinue}
        << 4 << "full 4";
    // Yes wraps round and finds "рыба" in article 2, which lies before the start at 3.
    QTest::newRow("Yes finds a match before the start")
        << 3 << "рыба" << QList<int>{yes} << QStringList{kContinue} << 2 << "light 2";
}

void TestFindWindow::continueQuestion()
{
    QFETCH(int, start);
    QFETCH(QString, what);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(int, endNode);
    QFETCH(QString, endDisplay);

    Window w;
    for (int a : answers)
        w.dialogs->buttons << QMessageBox::StandardButton(a);
    w.host->selectAndShow(start);
    w.search("SAll", what);
    w.button("cmdNext")->click();

    QCOMPARE(w.messageTexts(), messages);
    for (const auto& m : w.dialogs->messages) {
        QCOMPARE(m.title, QString("Поиск"));
        QCOMPARE(m.icon, QMessageBox::Information);
        if (m.text == kContinue)
            QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    // Every queued answer must be used up, so the window asked exactly as many questions as were
    // answered.
    QVERIFY(w.dialogs->buttons.isEmpty());
    QCOMPARE(w.host->selected, endNode);
    QCOMPARE(w.host->displays().last(), endDisplay);
    // A full display resets the selection.
    if (endDisplay.startsWith("full"))
        QCOMPARE(w.host->selStart, 0);
    QCOMPARE(w.button("cmdNext")->text(), QString("Следующий"));
    QVERIFY(w.optionsEnabled());
}

void TestFindWindow::oneArticleBook()
{
    Window w([](FixtureBook& b) {
        b.addArticle("1.", "Одна", "Единственная статья.");
        b.write();
    });
    w.search("SAll", "кит");
    w.button("cmdNext")->click();
    // With a single article there is nothing to wrap to, so no continue question is asked.
    QCOMPARE(w.messageTexts(), QStringList{kNotFound});
    QCOMPARE(w.host->selected, 1);
    QCOMPARE(w.host->displays(), QStringList{"light 1"});
}

void TestFindWindow::optionsReachTheSearch_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("offset");
    QTest::newRow("any case") << false << false << "РЫБА" << 2 << 0;
    // In "Рыба рыбалка рыба", matching case skips "Рыба" at 0 and finds "рыба" inside "рыбалка" at
    // 5.
    QTest::newRow("match case") << true << false << "рыба" << 2 << 5;
    // Requiring a whole word also skips "рыбалка" (5 to 11), leaving the last "рыба" at 13.
    QTest::newRow("match case, whole word") << true << true << "рыба" << 2 << 13;
    // "рыбал" is not a whole word inside "рыбалка", but in article 3 it is followed by a period
    // and so counts.
    QTest::newRow("whole word elsewhere") << false << true << "рыбал" << 3 << 0;
}

void TestFindWindow::optionsReachTheSearch()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, what);
    QFETCH(int, article);
    QFETCH(int, offset);
    Window w([](FixtureBook& b) {
        b.addArticle("1.", "1", "Пусто.");
        b.addArticle("2.", "2", "Рыба рыбалка рыба");
        b.addArticle("3.", "3", "рыбал.");
        b.write();
    });
    w.option("Reg")->setChecked(matchCase);
    w.option("WhWord")->setChecked(wholeWord);
    w.search("SAll", what);
    w.button("cmdNext")->click();
    QCOMPARE(w.host->selected, article);
    QCOMPARE(w.host->selStart, offset);
    QCOMPARE(w.host->selLength, int(what.size()));
}

void TestFindWindow::previousMatch()
{
    Window w([](FixtureBook& b) {
        b.addArticle("1.", "1", "кот и кот, и ещё кот");
        b.write();
    });
    w.search("SArt", "КОТ");
    // "кот" sits at 0, 6 and 17. Starting from the selection at 17, Prev finds 6 and then 0.
    w.host->setSelection(17, 3);
    w.button("cmdPrev")->click();
    QCOMPARE(w.host->selStart, 6);
    QCOMPARE(w.host->selLength, 3);
    w.button("cmdPrev")->click();
    QCOMPARE(w.host->selStart, 0);
    // With nothing earlier, the selection is cleared to 0,0 and no message is shown.
    w.button("cmdPrev")->click(); // nothing before the first one
    QCOMPARE(w.host->selStart, 0);
    QCOMPARE(w.host->selLength, 0);
    QVERIFY(w.dialogs->messages.isEmpty());

    // "и кот" at 4 ends at 9, past the caret at 5, so there is no match and the selection is
    // cleared.
    w.host->setSelection(5, 0); // a match must end before the caret
    w.text()->setText("и кот");
    w.button("cmdPrev")->click();
    QCOMPARE(w.host->selStart, 0);
    QCOMPARE(w.host->selLength, 0);
}

void TestFindWindow::stopEndsAtTheArticleReached()
{
    Window w([](FixtureBook& b) {
        for (int i = 1; i <= 30; ++i)
            b.addArticle(QString::number(i) + '.', "T", "Статья без рыбы.");
        b.write();
    });
    // A zero slice makes the search report status and yield after each article, which gives
    // onStatus a chance to run.
    w.find->textSearch().setSliceMs(0);
    w.search("SAll", "кит");
    int reached = 0;
    bool busyLooked = true;
    w.host->onStatus = [&] {
        // While busy, Next reads "Прервать" and stays enabled. The options and the Close button
        // are disabled, but the title scope and the text field stay enabled.
        busyLooked = busyLooked && w.button("cmdNext")->text() == "Прервать" &&
                     w.button("cmdNext")->isEnabled() && !w.optionsEnabled() &&
                     w.scope("SHdr")->isEnabled() && w.text()->isEnabled();
        if (w.host->status.contains("статья 10 "))
            QTimer::singleShot(0, w.button("cmdNext"), &QPushButton::click);
        // reached keeps the third space-separated field of the latest status, which the check
        // below expects to be 10.
        reached = w.host->status.section(' ', 2, 2).toInt();
    };
    w.button("cmdNext")->click();

    QVERIFY(busyLooked);
    QCOMPARE(reached, 10);
    QVERIFY(w.find->stopRequested());
    QVERIFY(!w.find->isSearching());
    QCOMPARE(w.host->selected, 10);
    // A stopped search shows the article it reached, lightly, with nothing selected and no
    // message.
    QCOMPARE(w.host->displays(), QStringList{"light 10"});
    QCOMPARE(w.host->selStart, 0);
    QVERIFY(w.dialogs->messages.isEmpty());
    QCOMPARE(w.button("cmdNext")->text(), QString("Следующий"));
    QVERIFY(w.optionsEnabled());

    // A new press searches on from the article reached.
    w.host->onStatus = nullptr;
    // The next press searches on from article 10, asks the continue question, and the queued No
    // ends it there. It also clears the stop request.
    w.dialogs->buttons << QMessageBox::No;
    w.button("cmdNext")->click();
    QCOMPARE(w.messageTexts(), QStringList{kContinue});
    QCOMPARE(w.host->selected, 10);
    QVERIFY(!w.find->stopRequested());
}

void TestFindWindow::treeExpandedForFirstBookWideSearchOnly()
{
    Window w;
    w.search("SArt", "рыба");
    w.button("cmdNext")->click();
    QVERIFY(!w.host->log.contains("expand"));
    QVERIFY(!w.find->treeExpanded());

    w.scope("SAll")->click();
    w.button("cmdNext")->click();
    // The tree is expanded on the first book-wide search only; later presses leave it alone, and
    // article-scope searches never expand it.
    QCOMPARE(w.host->log.count("expand"), 1);
    QVERIFY(w.find->treeExpanded());
    w.button("cmdNext")->click();
    w.button("cmdNext")->click();
    QCOMPARE(w.host->log.count("expand"), 1);
}

QTEST_MAIN(TestFindWindow)
#include "tst_findwindow.moc"
