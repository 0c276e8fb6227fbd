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
    QTest::addColumn<int>("filter");     // the save dialog's file type: 1 EPUB, 2 ZIM, 3 web site
    QTest::addColumn<QString>("cancel"); // "", "articles": while they are written, "finishing"
    // A web site's: what the chosen folder holds, and where the site goes in it
    // ("*" the book's folder name, "." the chosen folder itself).
    QTest::addColumn<QStringList>("chosenHolds");
    QTest::addColumn<QString>("siteIn");
    QTest::newRow("EPUB") << 1 << "" << QStringList() << "";
    QTest::newRow("ZIM") << 2 << "" << QStringList() << "";
    QTest::newRow("web site, empty folder chosen") << 3 << "" << QStringList() << ".";
    QTest::newRow("web site, folder with files chosen")
        << 3 << "" << QStringList{"notes.txt"} << "*";
    QTest::newRow("web site, folder holding the book's name chosen")
        << 3 << "" << QStringList{"notes.txt", "*/index.html"} << "*-2";
    QTest::newRow("EPUB, cancelled") << 1 << "articles" << QStringList() << "";
    QTest::newRow("ZIM, cancelled") << 2 << "articles" << QStringList() << "";
    QTest::newRow("web site, cancelled") << 3 << "articles" << QStringList() << ".";
    QTest::newRow("ZIM, cancelled while finishing") << 2 << "finishing" << QStringList() << "";
}

void TestExportWindow::exportFromFileMenu()
{
    QFETCH(int, filter);
    QFETCH(QString, cancel);
    QFETCH(QStringList, chosenHolds);
    QFETCH(QString, siteIn);

    FixtureBook book;
    writeBook(book, cancel.isEmpty() ? 3 : 3000);
    const QString bookName = QFileInfo(book.folder()).fileName();
    QTemporaryDir out;
    // The name as the dialog gives it, with the extension of its file type.
    const QString target = out.filePath(QStringList{"book.epub", "book.zim", "site"}[filter - 1]);
    FakeDialogs* dialogs = FakeDialogs::install();
    dialogs->savePaths << target;
    dialogs->saveFilters << filter;
    QString written = target;
    const QString chosen = out.filePath("chosen");
    if (filter == 3) {
        QVERIFY(QDir().mkdir(chosen));
        for (QString name : chosenHolds) {
            name.replace('*', bookName);
            QVERIFY(QDir().mkpath(QFileInfo(chosen + '/' + name).path()));
            QFile file(chosen + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        dialogs->existingFolders << chosen;
        written = siteIn == "." ? chosen : chosen + '/' + QString(siteIn).replace('*', bookName);
    }
    const QStringList before = namesIn(filter == 3 ? chosen : out.path());
    auto r = openReader(book);
    QVERIFY(r);

    QVERIFY(chooseExport(r->form));
    QCOMPARE(dialogs->saveRequests.size(), 1);
    QCOMPARE(dialogs->saveRequests[0].filter, ExportWindow::formatFilter());
    // A web site's folder is chosen, starting where the save dialog was.
    QCOMPARE(dialogs->existingFolderStarts, filter == 3 ? QStringList{out.path()} : QStringList());
    ExportWindow* window = r->form.findChild<ExportWindow*>();
    QVERIFY(window);
    QPointer<ExportWindow> alive(window);
    auto* progress = window->findChild<QLabel*>("lblProgress");

    if (!cancel.isEmpty()) {
        if (cancel == "finishing") {
            // The last step runs to its end; the window says so.
            QTRY_VERIFY_WITH_TIMEOUT(progress->text().startsWith("Архив завершается"), 120000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(progress->text().startsWith("Статей "), 120000);
            // The reader answers while the export runs: "next article" clicked.
            QWidget* next =
                r->form.findChild<QToolBar*>("TBr")->widgetForAction(r->form.toolButton(14));
            UserInput::click(next, next->rect().center());
            QCOMPARE(r->form.tree()->selectedIndex(), 2);
        }
        QVERIFY(alive);
        auto* button = window->findChild<QPushButton*>("cmdCancel");
        UserInput::click(button, button->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 120000);
        QVERIFY(dialogs->messages.isEmpty());
        // No output, no temporary name.
        QCOMPARE(namesIn(filter == 3 ? chosen : out.path()), before);
        if (filter == 3)
            QCOMPARE(namesIn(out.path()), QStringList{"chosen"});
        return;
    }

    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->messages.isEmpty(), 120000);
    QVERIFY(!alive);
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].text.startsWith("Записано"),
             qPrintable(dialogs->messages[0].text));
    QCOMPARE(dialogs->messages[0].icon, QMessageBox::Information);
    if (filter == 1) {
        QCOMPARE(namesIn(out.path()), QStringList{QFileInfo(written).fileName()});
        const QStringList entries = zipEntries(written);
        QVERIFY2(entries.value(0) == "mimetype", qPrintable(entries.join(' ')));
        QVERIFY(entries.contains("EPUB/package.opf"));
    } else if (filter == 2) {
        QCOMPARE(namesIn(out.path()), QStringList{QFileInfo(written).fileName()});
        QFile zim(written);
        QVERIFY(zim.open(QIODevice::ReadOnly));
        QCOMPARE(zim.read(4), QByteArray("ZIM\x04", 4)); // the archive's magic number
    } else {
        // The site, and nothing else, added to the chosen folder; what it held stays.
        QCOMPARE(namesIn(out.path()), QStringList{"chosen"});
        QVERIFY(QFileInfo(written + "/index.html").isFile());
        QStringList now = namesIn(chosen);
        if (written != chosen) {
            now.removeOne(QFileInfo(written).fileName());
            QCOMPARE(now, before);
            for (QString name : chosenHolds) {
                name.replace('*', bookName);
                QVERIFY2(QFileInfo(chosen + '/' + name).isFile(), qPrintable(name));
            }
        }
    }
}

QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
