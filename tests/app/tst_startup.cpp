#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "app/MainModule.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dialogs = FakeDialogs::install(); }
    void noMediaDirAsksAndStores();
    void emptyMediaFolderAsksOnce();
    void driveRootEndsInTwoSeparators();
    void cancelEndsTheProgram();
    void hiddenWordShowsDedication();
    void missingConfigurationIsRepaired();
    void missingContentsEndsTheProgram();
    void indexCommand_data();
    void indexCommand();
    void startShowsFirstArticle();

private:
    FakeDialogs* m_dialogs = nullptr;
};

namespace {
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
    m_dialogs->mediaFolders << f.mediaFolder();
    ReaderContext ctx(f.folder());
    QVERIFY(MainModule::findMediaFolder(ctx));
    QCOMPARE(m_dialogs->mediaFolderRequests, 1);
    QCOMPARE(ctx.mediaFolder, f.mediaFolder() + "\\");
    QCOMPARE(ctx.config.mediaDir(), f.mediaFolder());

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
    QVERIFY(!MainModule::start(ctx, "oV"));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Information);
}

void TestStartup::missingConfigurationIsRepaired()
{
    FixtureBook f;
    makeBook(f);
    f.write();
    ReaderContext ctx(f.folder());
    ctx.mediaFolder = f.mediaFolder() + "\\";
    Form1 form(ctx);
    QVERIFY(!form.loadForm());
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].title, "Orvanta");
    QVERIFY(QFile::exists(f.folder() + "/Quillet.cfg"));
}

void TestStartup::missingContentsEndsTheProgram()
{
    FixtureBook f;
    makeBook(f);
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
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
    QCOMPARE(form.toolButton(5)->isEnabled(), enabled);
    QCOMPARE(form.menuItem("RealIndex")->isEnabled(), enabled);
    // No printer on this machine: the print commands start disabled.
    QVERIFY(!form.menuItem("PrintPic")->isEnabled());
    QVERIFY(!form.popupMenu("mnuPrint")->menuAction()->isEnabled());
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
    const QStringList others = {"Quillet.cfg.SnTXLd", "RES/bookmarks.dat.orvanta-old"};
    for (const QString& name : leftovers + others)
        f.writeRaw(name, "x");
    QDir(f.folder()).rename(".", ".");
    ReaderContext ctx(f.folder());
    std::unique_ptr<Form1> form = MainModule::start(ctx, QString());
    QVERIFY(form);
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(f.folder() + "/" + name), qPrintable(name));
    for (const QString& name : others)
        QVERIFY2(QFile::exists(f.folder() + "/" + name), qPrintable(name));
    QVERIFY(QTest::qWaitForWindowActive(form.get()) || form->isVisible());
    QTRY_COMPARE(form->tree()->selectedIndex(), 1);
    QCOMPARE(form->windowTitle(), ctx.bookTitle + " -  Начало");
    QCOMPARE(form->tree()->nodeCount(), 2);
    QCOMPARE(form->menuItem("FavorFont(1)")->text(), "MS Sans Serif,12 пт");
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
