/*
 * Tests the file-level half of picture saving, with no widgets. One part is the name proposed for
 * a picture path, the other the copy that replaces a target. The data-driven test feeds paths with
 * backslashes, forward slashes, both, a trailing separator or nothing at all. It checks that the
 * last component is kept, or that "Picture.BMP" is proposed when there is none. The copy tests
 * check that a large file replaces a shorter existing target and leaves no extra file, and that a
 * copy from a missing source or into a missing folder fails without harm.
 */
#include "TestFiles.h"
#include "media/PictureCopy.h"

#include <QTemporaryDir>
#include <QtTest>

class TestPictureSaveCore : public QObject {
    Q_OBJECT
private slots:
    void proposedName_data();
    void proposedName();
    void copyReplacesExistingFile();
    void failedCopyKeepsTarget();
};

void TestPictureSaveCore::proposedName_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");

    QTest::newRow("windows path") << "C:\\MEDIA\\MAP.GIF"
                                  << "MAP.GIF";
    // A path ending in a separator has no file name, so the default name is proposed.
    QTest::newRow("ends with backslash") << "C:\\MEDIA\\"
                                         << "Picture.BMP";
    QTest::newRow("empty") << ""
                           << "Picture.BMP";
    // Both separators count: the name is what follows the last of either.
    QTest::newRow("mixed separators") << "/x/media\\b.bmp"
                                      << "b.bmp";
    QTest::newRow("native path") << "/x/media/Photo.JPG"
                                 << "Photo.JPG";
    QTest::newRow("bare name") << "MAP.GIF"
                               << "MAP.GIF";
}

void TestPictureSaveCore::proposedName()
{
    QFETCH(QString, picture);
    QFETCH(QString, name);
    QCOMPARE(PictureCopy::proposedName(picture), name);
}

void TestPictureSaveCore::copyReplacesExistingFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("MAP.GIF");
    const QString target = dir.filePath("copy.gif");
    // Larger than one chunk of the copy, and longer than the old target.
    QByteArray picture(200 * 1024, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    QVERIFY(writeFile(source, picture));
    QVERIFY(writeFile(target, "old target that is longer than nothing"));

    QVERIFY(PictureCopy::copyReplacing(source, target));
    QCOMPARE(readFile(target), picture);
    QCOMPARE(readFile(source), picture);
    // Only the source and the target remain.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left
}

void TestPictureSaveCore::failedCopyKeepsTarget()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("keep.bmp");
    QVERIFY(writeFile(target, "precious"));

    // A missing source fails and leaves the existing target's bytes as they were.
    QVERIFY(!PictureCopy::copyReplacing(dir.filePath("missing.bmp"), target));
    QCOMPARE(readFile(target), QByteArray("precious"));

    QVERIFY(writeFile(dir.filePath("a.bmp"), "picture"));
    QVERIFY(!PictureCopy::copyReplacing(dir.filePath("a.bmp"), dir.filePath("no/such/dir/a.bmp")));
    // keep.bmp and a.bmp are still the only files, so the copy into a missing folder left nothing
    // stray in dir.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Runs without a GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestPictureSaveCore)
#include "tst_picturesave_core.moc"
