/*
 * Tests DesktopApps against a throwaway folder tree laid out like a desktop's config and
 * application folders. Each row writes its files, then asks hasProgramFor whether some installed
 * program is offered for application/winhlp. The rows cover the MIME cache, the user's default, an
 * association added and then removed, a section that lists no associations, and an entry kept in a
 * subfolder. A separate test checks that typesOf puts application/winhlp first for a .hlp file,
 * leaves out application/octet-stream, and lists text/plain for a C source.
 */
#include "TestFiles.h"
#include "formats/DesktopApps.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Which programs the desktop's lists offer for a type, read from folders
// laid out as a desktop lays them out.
class TestDesktopApps : public QObject {
    Q_OBJECT
private slots:
    void listsNameAnInstalledProgram_data();
    void listsNameAnInstalledProgram();
    void typesLeaveOutTheCatchAll();
};

void TestDesktopApps::listsNameAnInstalledProgram_data()
{
    // Each file as "folder/name" (config/, apps/) and its text; "apps/x.desktop"
    // entries are installed programs.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("found");
    // This is the one minimal application entry, reused by every row that installs viewer.desktop.
    const QString entry = "[Desktop Entry]\nType=Application\nExec=viewer %f\n";
    const QString cache = "apps/mimeinfo.cache|[MIME Cache]\napplication/winhlp=viewer.desktop;\n";
    QTest::newRow("nothing for the type") << QStringList{"apps/viewer.desktop|" + entry} << false;
    QTest::newRow("the cache names an installed program")
        << QStringList{cache, "apps/viewer.desktop|" + entry} << true;
    // Being listed is not enough: the named .desktop file must also exist under apps.
    QTest::newRow("the cache names a program that is gone") << QStringList{cache} << false;
    QTest::newRow("the user's default")
        << QStringList{"config/mimeapps.list|[Default "
                       "Applications]\napplication/winhlp=viewer.desktop\n",
                       "apps/viewer.desktop|" + entry}
        << true;
    // The addition sits in apps and the removal in config; the result false shows that the user's
    // removal overrides the addition.
    QTest::newRow("added, then removed by the user")
        << QStringList{"apps/mimeapps.list|[Added "
                       "Associations]\napplication/winhlp=viewer.desktop;\n",
                       "config/mimeapps.list|[Removed "
                       "Associations]\napplication/winhlp=viewer.desktop;\n",
                       "apps/viewer.desktop|" + entry}
        << false;
    QTest::newRow("another type only")
        << QStringList{"apps/mimeinfo.cache|[MIME Cache]\ntext/html=viewer.desktop;\n",
                       "apps/viewer.desktop|" + entry}
        << false;
    // The same line under a section other than [MIME Cache] must not count as an association.
    QTest::newRow("removed in another section's words")
        << QStringList{"apps/mimeinfo.cache|[Other]\napplication/winhlp=viewer.desktop;\n",
                       "apps/viewer.desktop|" + entry}
        << false;
    // The desktop ID kde-viewer.desktop names apps/kde/viewer.desktop, with the subfolder joined
    // to the file name by a dash.
    QTest::newRow("an entry in a subfolder")
        << QStringList{"apps/mimeinfo.cache|[MIME Cache]\napplication/winhlp=kde-viewer.desktop;\n",
                       "apps/kde/viewer.desktop|" + entry}
        << true;
}

void TestDesktopApps::listsNameAnInstalledProgram()
{
    QFETCH(QStringList, files);
    QFETCH(bool, found);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("config") && QDir(root.path()).mkpath("apps"));
    for (const QString& f : files) {
        // Each entry is split at its first '|' into a path relative to the root and the file's
        // text; missing parent folders are made before the file is written.
        const QString path = root.filePath(f.section('|', 0, 0));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeFile(path, f.section('|', 1).toUtf8()));
    }
    // The search folders are passed in directly, each list holding just one temporary folder.
    QCOMPARE(DesktopApps::hasProgramFor({"application/winhlp"}, {root.filePath("config")},
                                        {root.filePath("apps")}),
             found);
}

void TestDesktopApps::typesLeaveOutTheCatchAll()
{
    const QStringList help = DesktopApps::typesOf("/book/Quillet.hlp");
    // value(0) yields an empty string on an empty list, so a missing type fails the comparison
    // instead of crashing the test.
    QCOMPARE(help.value(0), "application/winhlp");
    QVERIFY(!help.contains("application/octet-stream"));
    // A C source is plain text too: a text editor opens it.
    QVERIFY(DesktopApps::typesOf("/book/x.c").contains("text/plain"));
}

QTEST_GUILESS_MAIN(TestDesktopApps)
#include "tst_desktopapps.moc"
