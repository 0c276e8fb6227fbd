/*
 * Tests the reader's start: finding the media folder through the configuration or the folder
 * dialog, repairing a damaged configuration, loading the main form, removing leftover temporary
 * files, and the splash hand-over. init installs fake dialogs before every test; they record
 * messages and media-folder requests and answer from queued folders. Most tests build a
 * FixtureBook with two articles and one media file, write it, then run MainModule or Form1 on a
 * ReaderContext over its folder. The media-dialog test instead uses the real DesktopDialogs and
 * drives the modal dialog from WhenReady callbacks that run once the dialog is up.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "ModalLoop.h"
#include "app/MainModule.h"
#include "app/RealSplash.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "dialogs/frmGetMedia.h"
#include "frame/Form1.h"

#include <QAction>
#include <QDir>
#include <QFileSystemModel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function, so each test works with the object returned by
    // a new install call.
    void init() { m_dialogs = FakeDialogs::install(); }
    void noMediaDirAsksAndStores();
    void emptyMediaFolderAsksOnce();
    void driveRootEndsInTwoSeparators();
    void cancelEndsTheProgram();
    void hiddenWordShowsDedication();
    void configurationRepair_data();
    void configurationRepair();
    void missingContentsEndsTheProgram();
    void indexCommand_data();
    void indexCommand();
    void startShowsFirstArticle();
    void mediaDialogRefusesAndRemembers();
    void splashHandsOverOnce_data();
    void splashHandsOverOnce();

private:
    FakeDialogs* m_dialogs = nullptr;
};

namespace {
// The media folder dialog whose modal loop runs, or null.
frmGetMedia* mediaDialog()
{
    // The dialog counts only once it is visible, so its modal loop is taken as running.
    auto* dlg = activeModal<frmGetMedia>();
    return dlg && dlg->isVisible() ? dlg : nullptr;
}

// A click on the folder in the dialog's folder list, as the reader picks it.
void pickFolder(frmGetMedia* dlg, const QString& path)
{
    // Dir1 is the dialog's folder tree; its file system model fills in the background, so the row
    // may not have its final place yet.
    auto* tree = dlg->findChild<QTreeView*>("Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex i = model->index(path);
    tree->scrollTo(i);
    // scrollTo is repeated inside the wait because rows loaded later can push the target out of
    // view again before the click.
    QVERIFY(QTest::qWaitFor([&] {
        tree->scrollTo(i);
        return tree->viewport()->rect().contains(tree->visualRect(i).center());
    }));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(i).center());
}

void click(frmGetMedia* dlg, const char* button)
{
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
}

void makeBook(FixtureBook& f)
{
    f.addArticle("1.", "Начало", "<HEADER>Начало\r\nТекст первой статьи.");
    f.addArticle("1.1.", "Дальше", "Вторая статья.");
    f.addMediaFile("a.bmp");
}
} // namespace

void TestStartup::noMediaDirAsksAndStores()
{
    FixtureBook f;
    makeBook(f);
    f.write();
    // One queued folder answers the single dialog request.
    m_dialogs->mediaFolders << f.mediaFolder();
    ReaderContext ctx(f.folder());
    QVERIFY(MainModule::findMediaFolder(ctx));
    QCOMPARE(m_dialogs->mediaFolderRequests, 1);
    // The context's folder gets a backslash appended; the stored configuration value does not.
    QCOMPARE(ctx.mediaFolder, f.mediaFolder() + "\\");
    QCOMPARE(ctx.config.mediaDir(), f.mediaFolder());

    // A second start reads the stored MediaDir and asks nothing, so the count stays 1.
    ReaderContext again(f.folder());
    QVERIFY(MainModule::findMediaFolder(again));
    QCOMPARE(m_dialogs->mediaFolderRequests, 1);
}

void TestStartup::emptyMediaFolderAsksOnce()
{
    FixtureBook f;
    makeBook(f);
    f.write();
    QDir(f.folder()).mkdir("empty");
    const QString empty = f.folder() + "/empty";
    // The configuration names an existing but empty folder, which still leads to one dialog
    // request.
    f.setConfig("[Config]\r\nMediaDir=" + empty + "\r\n");
    f.write();
    // The folder chosen in the dialog is taken even when it is empty too.
    m_dialogs->mediaFolders << empty;
    ReaderContext ctx(f.folder());
    QVERIFY(MainModule::findMediaFolder(ctx));
    QCOMPARE(m_dialogs->mediaFolderRequests, 1);
    QCOMPARE(ctx.mediaFolder, empty + "\\");
}

void TestStartup::driveRootEndsInTwoSeparators()
{
    FixtureBook f;
    makeBook(f);
    f.write();
    // The root already ends in a separator, and the backslash is still appended, giving "/\\".
    m_dialogs->mediaFolders << QStringLiteral("/") << QStringLiteral("/");
    ReaderContext ctx(f.folder());
    QVERIFY(MainModule::findMediaFolder(ctx));
    QCOMPARE(ctx.config.mediaDir(), "/");
    QCOMPARE(ctx.mediaFolder, "/\\");
}

void TestStartup::cancelEndsTheProgram()
{
    FixtureBook f;
    makeBook(f);
    f.write();
    ReaderContext ctx(f.folder());
    // With no folder queued for the dialog, start fails after one request.
    QVERIFY(!MainModule::start(ctx, QString()));
    QCOMPARE(m_dialogs->mediaFolderRequests, 1);
}

void TestStartup::hiddenWordShowsDedication()
{
    FixtureBook f;
    makeBook(f);
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    ReaderContext ctx(f.folder());
    // The argument "oV" makes start show one information message and return null.
    QVERIFY(!MainModule::start(ctx, "oV"));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Information);
}

void TestStartup::configurationRepair_data()
{
    QTest::addColumn<QString>("config"); // empty: no file
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<QString>("colors"); // the colour line afterwards
    const QString head = "[Config]\r\nFontName=Arial\r\nColor Scheme=";
    // Every repaired row ends with the default colour line written back; the last row has five
    // valid numbers and keeps its trailing comma.
    QTest::newRow("missing file") << QString() << true << "0, 16777215, 4483060, 718125, 13529137";
    QTest::newRow("damaged colours") << head + "255,65535,x,1,2\r\n"
                                     << true << "0, 16777215, 4483060, 718125, 13529137";
    QTest::newRow("four colours") << head + "255,65535,1,2\r\n"
                                  << true << "0, 16777215, 4483060, 718125, 13529137";
    QTest::newRow("trailing separator kept") << head + "255,65535,16711680,32768,8421504,\r\n"
                                             << false << "255,65535,16711680,32768,8421504,";
}

void TestStartup::configurationRepair()
{
    QFETCH(QString, config);
    QFETCH(bool, repaired);
    QFETCH(QString, colors);
    FixtureBook f;
    makeBook(f);
    if (!config.isEmpty())
        f.setConfig(config + "MediaDir=\"" + f.mediaFolder() + "\"\r\n");
    f.write();
    ReaderContext ctx(f.folder());
    // The media folder is set directly, so Form1 needs no dialog.
    ctx.mediaFolder = f.mediaFolder() + "\\";
    Form1 form(ctx);
    // Here loadForm returns true only for the untouched configuration, and each repair shows
    // exactly one message.
    QCOMPARE(form.loadForm(), !repaired);
    QCOMPARE(m_dialogs->messages.size(), repaired ? 1 : 0);
    if (repaired) {
        QCOMPARE(m_dialogs->messages[0].title, "Orvanta");
        QCOMPARE(m_dialogs->messages[0].text, ConfigFile::repairMessage());
    }
    QCOMPARE(ctx.config.ini().read("Config", "Color Scheme", "", 100), colors);
    // A damaged line goes; what the user chose stays.
    if (!config.isEmpty()) {
        QCOMPARE(ctx.config.mediaDir(), f.mediaFolder());
        QCOMPARE(ctx.config.ini().read("Config", "FontName", "", 100), "Arial");
        // The quoted folder is found: the next start asks nothing.
        ReaderContext again(f.folder());
        QVERIFY(MainModule::findMediaFolder(again));
        QCOMPARE(m_dialogs->mediaFolderRequests, 0);
        QCOMPARE(again.mediaFolder, f.mediaFolder() + "\\");
    }
    // The fifth number of the kept line, 8421504, becomes the media link colour.
    if (!repaired)
        QCOMPARE(ctx.settings.colors.mediaLinkColor, 8421504);
}

void TestStartup::missingContentsEndsTheProgram()
{
    FixtureBook f;
    makeBook(f);
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    // Removing this resource file makes loadForm fail with an error message.
    QVERIFY(QFile::remove(f.folder() + "/RES/Resource03.Dat"));
    ReaderContext ctx(f.folder());
    Form1 form(ctx);
    QVERIFY(!form.loadForm());
    QCOMPARE(m_dialogs->messages.last().text,
             "Orvanta завершает работу. Возможно, не была произведена компиляция.");
    QCOMPARE(m_dialogs->messages.last().title, "Ошибка");
}

void TestStartup::indexCommand_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("enabled");
    // A null index writes no file, an empty string writes an empty file; both leave the index
    // command disabled.
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("present") << "[ROOT]\r\nITEMS=0\r\n" << true;
}

void TestStartup::indexCommand()
{
    QFETCH(QString, index);
    QFETCH(bool, enabled);
    FixtureBook f;
    makeBook(f);
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    if (!index.isNull())
        f.writeRaw("Index.Txt", index);
    f.write();
    ReaderContext ctx(f.folder());
    Form1 form(ctx);
    QVERIFY(form.loadForm());
    // Toolbar button 5 and the RealIndex menu item both follow whether the index has content.
    QCOMPARE(form.toolButton(5)->isEnabled(), enabled);
    QCOMPARE(form.menuItem("RealIndex")->isEnabled(), enabled);
    // No printer on this machine: the print commands are disabled by the time
    // a menu that holds one opens.
    QMenu* file = form.popupMenu("File");
    // The File menu is opened and closed so that the print commands are updated before they are
    // checked.
    file->popup(QPoint(0, 0));
    QTRY_VERIFY(file->isVisible());
    file->close();
    QVERIFY(!form.menuItem("PrintPic")->isEnabled());
    QVERIFY(!form.popupMenu("mnuPrint")->menuAction()->isEnabled());
}

// A folder that the configuration file cannot name is refused in the dialog,
// which stays open; the second opening starts where the first one ended.
void TestStartup::mediaDialogRefusesAndRemembers()
{
    QTemporaryDir dir;
    const QString good = dir.path() + "/media";
    // Named so it sorts after media, and ends in a character the refusal message quotes.
    const QString bad = dir.path() + "/zmedia中";
    QVERIFY(QDir().mkpath(good) && QDir().mkpath(bad));
    // Folders listed above it, so that the list has to scroll to show it.
    for (int i = 0; i < 40; ++i)
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a%1").arg(i, 2, 10, QChar('0'))));
    DesktopDialogs desktop;

    bool stayedOpen = false;
    QString chosenBefore;
    // The callback runs once the dialog's modal loop is up, while desktop.mediaFolder below blocks
    // in it.
    WhenReady choose([] { return mediaDialog() != nullptr; },
                     [&] {
                         frmGetMedia* dlg = mediaDialog();
                         pickFolder(dlg, bad);
                         chosenBefore = dlg->folder();
                         click(dlg, "cmdOK");
                         stayedOpen = dlg->isVisible();
                         pickFolder(dlg, good);
                         click(dlg, "cmdOK");
                     });
    // Only the second choice, the good folder, comes back.
    QCOMPARE(desktop.mediaFolder(nullptr), std::optional<QString>(good));
    QVERIFY(choose.fired());
    QCOMPARE(chosenBefore, bad);
    QVERIFY(stayedOpen);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].title, "Ошибка");
    QCOMPARE(m_dialogs->messages[0].text, ConfigFile::mediaDirRefusal(bad));
    // The refusal quotes the offending character in guillemets.
    QVERIFY(m_dialogs->messages[0].text.contains("«中»"));

    QString shownAgain;
    bool inSight = false;
    WhenReady look([] { return mediaDialog() != nullptr; },
                   [&] {
                       frmGetMedia* dlg = mediaDialog();
                       shownAgain = dlg->folder();
                       // The folder list fills in the background, the folders above first;
                       // once the last one is listed the folder is still in sight.
                       auto* tree = dlg->findChild<QTreeView*>("Dir1");
                       auto* model = qobject_cast<QFileSystemModel*>(tree->model());
                       QVERIFY(QTest::qWaitFor(
                           [&] { return model->rowCount(model->index(dir.path())) == 42; }));
                       // Lets the view handle the rows just added before its position is checked.
                       QCoreApplication::processEvents();
                       inSight = QTest::qWaitFor([&] {
                           const QRect row = tree->visualRect(tree->currentIndex());
                           return tree->viewport()->rect().contains(row.center());
                       });
                       click(dlg, "cmdCancel");
                   });
    // Cancel returns no folder.
    QCOMPARE(desktop.mediaFolder(nullptr), std::nullopt);
    QVERIFY(look.fired());
    // The second opening starts at the folder accepted by the first.
    QCOMPARE(shownAgain, good);
    QVERIFY(inSight);
}

void TestStartup::startShowsFirstArticle()
{
    FixtureBook f;
    makeBook(f);
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    // What writes of an earlier run, killed before their rename, left behind.
    const QStringList leftovers = {"Quillet.cfg.orvanta-999999999-Ab3dEf.tmp",
                                   "RES/bookmarks.dat.orvanta-999999998-SnTXLd.tmp"};
    // Only names of the full temporary-write shape, a tag, a number, six characters and .tmp, are
    // deleted at start; a bare suffix or a tag without them stays.
    const QStringList others = {"Quillet.cfg.SnTXLd", "RES/bookmarks.dat.orvanta-old"};
    for (const QString& name : leftovers + others)
        f.writeRaw(name, "x");
    ReaderContext ctx(f.folder());
    std::unique_ptr<Form1> form = MainModule::start(ctx, QString());
    QVERIFY(form);
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(f.folder() + "/" + name), qPrintable(name));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(f.folder() + "/" + name), qPrintable(name));
    // The window must become active first; QTRY then waits for the first article to be selected.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTRY_COMPARE(form->tree()->selectedIndex(), 1);
    // The title is the book title, " -  " with two spaces, then the first article's heading.
    QCOMPARE(form->windowTitle(), ctx.bookTitle + " -  Начало");
    QCOMPARE(form->tree()->nodeCount(), 2);
    // The first favourites entry shows the configured font and size.
    QCOMPARE(form->menuItem("FavorFont(1)")->text(), "MS Sans Serif,12 пт");
}

QTEST_MAIN(TestStartup)
// Lets the event loop run while the splash is still being shown, as a window
// system may: the splash's timer can then fire before any wait has begun.
class BusyShow : public QObject {
public:
    // Waits 60 ms whenever the splash is shown to its parent, and returns false so the event still
    // goes through.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent)
            QTest::qWait(60);
        return false;
    }
};

void TestStartup::splashHandsOverOnce_data()
{
    QTest::addColumn<bool>("busyShow");
    QTest::newRow("timer in the wait") << false;
    QTest::newRow("timer while showing") << true;
}

void TestStartup::splashHandsOverOnce()
{
    QFETCH(bool, busyShow);
    RealSplash splash("Книга");
    BusyShow busy;
    if (busyShow)
        splash.installEventFilter(&busy);
    int handOvers = 0;
    splash.setHandOver([&] { ++handOvers; });
    // A wait that never ends is cut short here, and fails below.
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        QCoreApplication::exit();
    });
    // 5000 ms is well beyond the 60 ms delay; a firing watchdog exits the loop and marks the wait
    // stuck.
    watchdog.start(5000);
    splash.showUntilHandedOver();
    QVERIFY(!stuck);
    // Whichever moment the timer fires, the hand-over runs exactly once and the splash is hidden.
    QCOMPARE(handOvers, 1);
    QVERIFY(!splash.isVisible());
}

#include "tst_startup.moc"
