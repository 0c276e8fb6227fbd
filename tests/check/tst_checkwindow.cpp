/*
 * Drives the book-check report window from a reader opened on a CheckFixture book, then checks the
 * report's problem list and summary label. checkFromServiceMenu clicks the Service menu and its
 * check item as a user would. It then waits until the report window is shown and its check has
 * stopped running, so each test reads lstProblems and lblSummary by object name from a finished
 * report. Two tests double-click a row and compare which article the main window selects
 * afterwards. Every test writes Quillet.cfg with MediaDir set to the fixture's media folder before
 * opening the reader.
 */
#include "CheckFixture.h"
#include "OpenReader.h"
#include "check/frmCheck.h"
#include "viewer/RichTextView.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Service menu, "Проверить книгу...", as a user clicks them; the report
// window once its check has finished.
frmCheck* checkFromServiceMenu(Form1& form)
{
    QMenuBar* bar = form.menuBar();
    QMenu* service = form.findChild<QMenu*>("Service");
    // The menu opens after the click is processed, so the next line waits for it to become visible
    // before any item geometry is read.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(service->menuAction()).center());
    if (!QTest::qWaitFor([&] { return service->isVisible(); }))
        return nullptr;
    QAction* item = form.menuItem("CheckBook");
    // A missing or differently labelled item makes the helper return null, so the caller's QVERIFY
    // fails instead of clicking an unknown place.
    if (!item || item->text() != QStringLiteral("П&роверить книгу..."))
        return nullptr;
    QTest::mouseClick(service, Qt::LeftButton, {}, service->actionGeometry(item).center());
    frmCheck* w = nullptr;
    // The report window only exists after the click, so every top-level widget is polled by object
    // name; if it never appears, or never finishes, before the wait times out, the helper returns
    // null.
    const bool done = QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "frmCheck")
                w = qobject_cast<frmCheck*>(top);
        }
        return w && w->isVisible() && !w->isRunning();
    });
    return done ? w : nullptr;
}

} // namespace

class TestCheckWindow : public QObject {
    Q_OBJECT
private slots:
    void doubleClickShowsTheFaultyLink();
    void cleanBookSaysNoErrors();
    void manyFaultsEndInCountingRows();
};

void TestCheckWindow::doubleClickShowsTheFaultyLink()
{
    CheckFixture f;
    f.insertLink(CheckFixture::row(2, 'A', CheckFixture::text2(), "Вернуться", "#9.9."));
    f.writeRaw("Quillet.cfg", "[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    auto r = openReader(f);
    QVERIFY(r);
    // Article 1 is selected before the check, so a later selection of 2 shows that the double
    // click moved the reader.
    QCOMPARE(r->form.tree()->selectedIndex(), 1);

    frmCheck* w = checkFromServiceMenu(r->form);
    QVERIFY(w);
    auto* list = w->findChild<QTreeWidget*>("lstProblems");
    QCOMPARE(list->topLevelItemCount(), 1);
    QTreeWidgetItem* item = list->topLevelItem(0);
    // Column 0 names the article holding the link, column 1 the links file and its line, and
    // column 2 the fault.
    QCOMPARE(item->text(0), "статья 2 «Река» (#1.1.)");
    QCOMPARE(item->text(1), "RES\\Resource04.Dat, строка 4");
    QVERIFY(item->text(2).startsWith("ссылка 2 «Вернуться» → #9.9.: такого раздела нет"));
    QVERIFY(w->findChild<QLabel*>("lblSummary")->text().startsWith("Проблем: 1 (ошибок 1"));

    // A double click: the first press and release, then the second press.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(r->form.tree()->selectedIndex(), 2);
    RichTextView* view = r->form.view();
    // The selection covers the link's text in article 2: it starts where "Вернуться" begins in
    // text2 and is 9 characters long, the length of that word.
    QCOMPARE(view->selStart(), int(CheckFixture::text2().indexOf("Вернуться")));
    QCOMPARE(view->selLength(), 9);
    QVERIFY(w->isVisible());               // the report stays for the next row
    QTRY_VERIFY(r->form.isActiveWindow()); // in front of the report
}

void TestCheckWindow::cleanBookSaysNoErrors()
{
    CheckFixture f;
    f.writeRaw("Quillet.cfg", "[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    auto r = openReader(f);
    QVERIFY(r);
    frmCheck* w = checkFromServiceMenu(r->form);
    QVERIFY(w);
    QCOMPARE(w->findChild<QTreeWidget*>("lstProblems")->topLevelItemCount(), 0);
    const QString summary = w->findChild<QLabel*>("lblSummary")->text();
    QVERIFY2(summary.startsWith("Ошибок не найдено.\nПроверено: статей 3, ссылок 4"),
             qPrintable(summary));
}

// 150 rows to no section, which overlap: the first 100 of each kind listed,
// then one row for each kind that tells how many more there are.
void TestCheckWindow::manyFaultsEndInCountingRows()
{
    CheckFixture f;
    QByteArray rows;
    // All 150 rows share the same range, so they overlap one another, and each one points at a
    // different section (#9.0. to #9.149.) that does not exist.
    for (int i = 0; i < 150; ++i)
        rows += "3,A,0,4,#9." + QByteArray::number(i) + ".\r\n";
    f.appendBytes("RES/Resource04.Dat", rows);
    f.writeRaw("Quillet.cfg", "[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    auto r = openReader(f);
    QVERIFY(r);
    frmCheck* w = checkFromServiceMenu(r->form);
    QVERIFY(w);
    auto* list = w->findChild<QTreeWidget*>("lstProblems");
    // 202 rows are 100 overlap rows, 100 missing-section rows and one counting row for each kind.
    // Overlaps number 149 (100 shown, 49 more) and missing sections number 150 (100 shown, 50
    // more), giving the summary's 299.
    QCOMPARE(list->topLevelItemCount(), 202);
    QCOMPARE(list->topLevelItem(200)->text(2), "ещё 49 проблем вида «перекрытие ссылок» не показаны");
    QCOMPARE(list->topLevelItem(201)->text(2),
             "ещё 50 проблем вида «ссылка на несуществующий раздел» не показаны");
    QVERIFY(w->findChild<QLabel*>("lblSummary")->text().startsWith("Проблем: 299 (ошибок 299"));

    // A counting row shows nothing.
    QTreeWidgetItem* more = list->topLevelItem(200);
    // Row 200 lies far down the list, so it is scrolled into view to bring its rectangle inside
    // the viewport where the clicks land.
    list->scrollToItem(more);
    const QPoint at = list->visualItemRect(more).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The selection is still article 1 because the counting row moves the reader nowhere.
    QCOMPARE(r->form.tree()->selectedIndex(), 1);
}

QTEST_MAIN(TestCheckWindow)
#include "tst_checkwindow.moc"
