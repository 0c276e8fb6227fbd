#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "UserInput.h"
#include "book/ContentsTreeView.h"
#include "window/ExportWindow.h"
#include "frame/Form1.h"

#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

namespace {

// A book whose export takes long enough to be cancelled by hand.
void writeBook(FixtureBook& f, int articles)
{
    const QString text = QStringLiteral("Окунь ловит малька у самого берега. ").repeated(60);
    for (int k = 1; k <= articles; ++k)
        f.addArticle(QStringLiteral("%1.").arg(k), QStringLiteral("Статья %1").arg(k), text);
    f.addLink(QStringLiteral("1,A,0,5,#2."));
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// "Экспорт книги..." chosen in the File menu as a user does: the menu opened
// by a click on its title, the item clicked.
bool chooseExport(Form1& form)
{
    QMenuBar* bar = form.menuBar();
    QMenu* file = form.findChild<QMenu*>("File");
    UserInput::click(bar, bar->actionGeometry(file->menuAction()).center());
    if (!QTest::qWaitFor([file] { return file->isVisible(); }))
        return false;
    QAction* item = form.menuItem("mnuExport");
    UserInput::click(file, file->actionGeometry(item).center());
    return QTest::qWaitFor([file] { return !file->isVisible(); });
}

// The names of an archive's entries in order, as unzip lists them.
QStringList zipEntries(const QString& path)
{
    QProcess unzip;
    unzip.start("unzip", {"-Z1", path});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// The File menu's export: the save dialog's file type chooses the format,
// the window shows progress while the reader stays usable, and the end is a
// summary, or with a cancel nothing at all.
class TestExportWindow : public QObject {
    Q_OBJECT
private slots:
    void exportFromFileMenu_data();
    void exportFromFileMenu();
};

void TestExportWindow::exportFromFileMenu_data()
{
    QTest::addColumn<int>("filter"); // the save dialog's file type: 1 EPUB, 2 ZIM, 3 web site
    QTest::addColumn<bool>("cancel");
    QTest::newRow("EPUB") << 1 << false;
    QTest::newRow("ZIM") << 2 << false;
    QTest::newRow("web site") << 3 << false;
    QTest::newRow("EPUB, cancelled") << 1 << true;
    QTest::newRow("ZIM, cancelled") << 2 << true;
    QTest::newRow("web site, cancelled") << 3 << true;
}

void TestExportWindow::exportFromFileMenu()
{
    QFETCH(int, filter);
    QFETCH(bool, cancel);

    FixtureBook book;
    writeBook(book, cancel ? 3000 : 3);
    QTemporaryDir out;
    // The name as the dialog gives it, with the extension of its file type.
    const QString target = out.filePath(QStringList{"book.epub", "book.zim", "site"}[filter - 1]);
    FakeDialogs* dialogs = FakeDialogs::install();
    dialogs->savePaths << target;
    dialogs->saveFilters << filter;
    auto r = openReader(book);
    QVERIFY(r);

    QVERIFY(chooseExport(r->form));
    QCOMPARE(dialogs->saveRequests.size(), 1);
    QCOMPARE(dialogs->saveRequests[0].filter, ExportWindow::formatFilter());
    ExportWindow* window = r->form.findChild<ExportWindow*>();
    QVERIFY(window);
    QPointer<ExportWindow> alive(window);
    auto* progress = window->findChild<QLabel*>("lblProgress");

    if (cancel) {
        QTRY_VERIFY_WITH_TIMEOUT(progress->text().startsWith("Статей "), 120000);
        // The reader answers while the export runs: "next article" clicked.
        QWidget* next =
            r->form.findChild<QToolBar*>("TBr")->widgetForAction(r->form.toolButton(14));
        UserInput::click(next, next->rect().center());
        QCOMPARE(r->form.tree()->selectedIndex(), 2);
        QVERIFY(alive);
        auto* button = window->findChild<QPushButton*>("cmdCancel");
        UserInput::click(button, button->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 120000);
        QVERIFY(dialogs->messages.isEmpty());
        QCOMPARE(namesIn(out.path()), QStringList()); // no output, no temporary name
        return;
    }

    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->messages.isEmpty(), 120000);
    QVERIFY(!alive);
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].text.startsWith("Записано"),
             qPrintable(dialogs->messages[0].text));
    QCOMPARE(dialogs->messages[0].icon, QMessageBox::Information);
    const QString written = target;
    QCOMPARE(namesIn(out.path()), QStringList{QFileInfo(written).fileName()});
    if (filter == 1) {
        const QStringList entries = zipEntries(written);
        QVERIFY2(entries.value(0) == "mimetype", qPrintable(entries.join(' ')));
        QVERIFY(entries.contains("EPUB/package.opf"));
    } else if (filter == 2) {
        QFile zim(written);
        QVERIFY(zim.open(QIODevice::ReadOnly));
        QCOMPARE(zim.read(4), QByteArray("ZIM\x04", 4)); // the archive's magic number
    } else {
        QVERIFY(QFileInfo(written + "/index.html").isFile());
    }
}

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
