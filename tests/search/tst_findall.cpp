#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TypeText.h"
#include "search/MatchList.h"
#include "search/frmFind.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {

// "щука" in articles 2 (twice), 4 and 6; article 5 is long, with its match
// far down.
void writeBook(FixtureBook& f)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Строка %1 про окуня.").arg(i);
    lines << QStringLiteral("А в самом низу щука.");
    f.addArticle("1.", "Река", "Река течёт.");
    f.addArticle("1.1.", "Щука", "Щука караулит. Щука ждёт.");
    f.addArticle("1.2.", "Окунь", "Окунь полосат.");
    f.addArticle("2.", "Озеро", "В озере живёт щука.");
    f.addArticle("2.1.", "Длинная", lines.join("\r\n"));
    f.addArticle("3.", "Море", "Щукой море не удивить, а щука там не живёт.");
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

// The find window, shown, set to look for the word in the whole book.
frmFind* findInWholeBook(Form1& form, const QString& word)
{
    frmFind* find = form.findWindow();
    find->show();
    find->findChild<QLineEdit*>("Text1")->setText(word);
    find->findChild<QRadioButton*>("SAll")->click();
    return find;
}

} // namespace

// "Найти все" in the find window on the real main window.
class TestFindAll : public QObject {
    Q_OBJECT
private slots:
    void init() { FakeDialogs::install(); }
    void listsOpensAndSteps();
    void articleScopeAndClearing();
    void stoppedListSaysItIsPartial();
    void steppedMatchStaysInSight_data();
    void steppedMatchStaysInSight();
};

void TestFindAll::listsOpensAndSteps()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    frmFind* find = findInWholeBook(form, "щука");
    find->findChild<QCheckBox*>("WhWord")->click();
    auto* all = find->findChild<QPushButton*>("cmdAll");
    QVERIFY(all->isEnabled());
    QTest::mouseClick(all, Qt::LeftButton);
    auto* list = find->findChild<QTreeView*>("lstAll");
    QVERIFY(list->isVisible());
    QTRY_COMPARE(all->text(), QString("Найти &все"));

    QList<int> articles, counts;
    QStringList matches;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        articles << list->model()->index(row, MatchList::NumberColumn).data().toInt();
        counts << list->model()->index(row, MatchList::CountColumn).data().toInt();
        matches << list->model()
                       ->index(row, MatchList::ExcerptColumn)
                       .data(MatchList::MatchRole)
                       .toString();
    }
    QCOMPARE(articles, QList<int>({2, 4, 5, 6}));
    QCOMPARE(counts, QList<int>({2, 1, 1, 1}));
    QCOMPARE(matches, QStringList({"Щука", "щука", "щука", "щука"}));
    const QModelIndex longRow = list->model()->index(2, MatchList::ExcerptColumn);
    QCOMPARE(longRow.data(MatchList::BeforeRole).toString(),
             QString("  Строка 150 про окуня.  А в самом низу "));
    QCOMPARE(longRow.data(MatchList::AfterRole).toString(), QString("."));
    QCOMPARE(list->model()->index(0, MatchList::TitleColumn).data().toString(),
             QString("1.1. Щука"));
    QVERIFY(form.helpLine().contains("5"));

    // The number and count columns show their headers and figures whole.
    QHeaderView* header = list->header();
    for (const int column : {MatchList::NumberColumn, MatchList::CountColumn}) {
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(header->model()->headerData(column, Qt::Horizontal).toString()));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex cell = list->model()->index(row, column);
            QVERIFY(list->sizeHintForIndex(cell).width() <= list->visualRect(cell).width());
        }
    }

    // A double click on the long article's row shows it, the match selected
    // and scrolled into view.
    const QRect rect = list->visualRect(list->model()->index(2, MatchList::TitleColumn));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(form.tree()->selectedIndex(), 5);
    RichTextView* v = form.view();
    QCOMPARE(v->selText(), QString("щука"));
    QVERIFY(v->verticalScrollBar()->value() > 0);
    QVERIFY(v->viewport()->rect().intersects(v->offsetRect(v->selStart())));
    QVERIFY(form.menuItem("Back")->isEnabled()); // a full display, in the history

    // F3 goes on into the next article, Shift+F3 comes back across.
    find->activateWindow();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F3);
    QCOMPARE(form.tree()->selectedIndex(), 6);
    QCOMPARE(v->selStart(), 25);
    QCOMPARE(v->selText(), QString("щука"));
    QTest::keyClick(list, Qt::Key_F3); // wraps to the first match
    QCOMPARE(form.tree()->selectedIndex(), 2);
    QCOMPARE(v->selStart(), 0);
    QTest::keyClick(list, Qt::Key_F3);
    QCOMPARE(v->selStart(), 15);
    QTest::keyClick(list, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(form.tree()->selectedIndex(), 6);

    // Enter on a row opens its first match.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(form.tree()->selectedIndex(), 4);
    QCOMPARE(v->selText(), QString("щука"));
    find->hide();
}

void TestFindAll::articleScopeAndClearing()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    form.showArticleAt(2, 0);
    frmFind* find = form.findWindow();
    find->show();
    auto* text = find->findChild<QLineEdit*>("Text1");
    text->setText("щука");
    auto* all = find->findChild<QPushButton*>("cmdAll");
    all->click();
    QTRY_COMPARE(all->text(), QString("Найти &все"));
    QAbstractItemModel* model = find->findChild<QTreeView*>("lstAll")->model();
    QCOMPARE(model->rowCount(), 1); // the article on screen only
    QCOMPARE(model->index(0, MatchList::CountColumn).data().toInt(), 2);

    find->findChild<QCheckBox*>("Reg")->click();
    QCOMPARE(model->rowCount(), 0);
    all->click();
    QTRY_COMPARE(all->text(), QString("Найти &все"));
    QCOMPARE(model->rowCount(), 0); // "щука" in that case is not in article 2
    QCOMPARE(form.helpLine(), QString("Текст не найден."));
    text->setText("Щука");
    all->click();
    QTRY_COMPARE(all->text(), QString("Найти &все"));
    QCOMPARE(model->rowCount(), 1);
    text->setText("Щук");
    QCOMPARE(model->rowCount(), 0);
    find->findChild<QRadioButton*>("SHdr")->click();
    QVERIFY(!all->isEnabled());
    find->hide();
}

// "Прервать" clicked while the list fills: the status line says the list is
// partial, with what was found, in how many articles, out of how many.
void TestFindAll::stoppedListSaysItIsPartial()
{
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    frmFind* find = findInWholeBook(form, "щука");
    auto* all = find->findChild<QPushButton*>("cmdAll");
    QAbstractItemModel* model = find->findChild<QTreeView*>("lstAll")->model();
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(all->text(), QString("Прервать"));
    QTest::mouseClick(all, Qt::LeftButton); // before the first article is read
    QCOMPARE(all->text(), QString("Найти &все"));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(form.helpLine(), QString("Поиск прерван: найдено 0 в 0 статьях из 6"));

    // Left to the end, the list is whole again.
    QTest::mouseClick(all, Qt::LeftButton);
    QTRY_COMPARE(all->text(), QString("Найти &все"));
    QCOMPARE(form.helpLine(), QString("Найдено совпадений: 5, статей: 4"));
    find->hide();
}

void TestFindAll::steppedMatchStaysInSight_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("F3") << true;
    QTest::newRow("Shift+F3") << false;
}

// The find window stands over the article; F3 and Shift+F3 show each match
// where the window does not hide it.
void TestFindAll::steppedMatchStaysInSight()
{
    QFETCH(bool, forward);
    FixtureBook f;
    writeBook(f);
    auto r = openReader(f);
    QVERIFY(r);
    Form1& form = r->form;
    RichTextView* v = form.view();
    frmFind* find = findInWholeBook(form, "щука");
    auto* all = find->findChild<QPushButton*>("cmdAll");
    all->click();
    QTRY_COMPARE(all->text(), QString("Найти &все"));
    auto* list = find->findChild<QTreeView*>("lstAll");
    find->activateWindow();
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);

    for (int i = 0; i < 5; ++i) {
        // The window put over the text's top left, where matches show.
        find->move(v->viewport()->mapToGlobal(QPoint(0, 0)));
        chordToFocus(Qt::Key_F3, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCOMPARE(v->selText().toLower(), QString("щука"));
        const QRect first = v->offsetRect(v->selStart());
        const QRect last = v->offsetRect(v->selStart() + v->selLength());
        const QRect match(v->viewport()->mapToGlobal(first.topLeft()),
                          v->viewport()->mapToGlobal(last.bottomLeft()));
        QVERIFY2(v->viewport()->rect().contains(first.center()), "the match is scrolled in");
        QVERIFY2(!find->frameGeometry().intersects(match), qPrintable(QString::number(i)));
    }
    find->hide();
}

QTEST_MAIN(TestFindAll)
#include "tst_findall.moc"
