/*
 * Tests the picture save and print actions, with fake dialogs installed before each test. Saving
 * asks the fake save dialog for a target; the answers queued in savePaths (a path, or none for a
 * cancel) drive each case, and the picture's bytes are then copied over the chosen file. The fake
 * records every save request and message box, so the tests can check titles, filters, proposed
 * names and reported errors. A full-disk fixture makes the write fail, so the error text and the
 * untouched old file can be checked. Printing goes to a PDF, whose pages are counted from the raw
 * bytes and whose pixels are checked by rendering it with pdftoppm when that tool is installed.
 */
#include "FakeDialogs.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "formats/AtomicFile.h"
#include "media/PicturePrint.h"
#include "media/PictureSave.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {
// A solid red pixmap of w by h pixels, easy to find again by colour in a rendered page.
QPixmap redPicture(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::red);
    return p;
}

// Each page object of a PDF says "/Type /Page"; the page tree says "/Type /Pages".
int pageCount(const QByteArray& pdf)
{
    // The lookahead rejects any word character after "Page", so "/Type /Page" counts and "/Type
    // /Pages" does not. fromLatin1 maps every byte to one character, so binary streams in the PDF
    // cannot upset the match. The expression is static and is compiled once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(pdf).count(page));
}
} // namespace

class TestPictureSave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveAsksWithProposedName();
    void saveOverwritesExistingFileWithoutAsking();
    void saveResolvesWindowsStylePath();
    void cancelEndsSilently();
    void missingPictureIsNotReported();
    void fullDiskIsReportedAndKeepsTheFile();
    void printDrawsPictureAtTopLeftInOwnSize();
    void printFailureIsReported();
    void nullPictureIsAPrintFailure();

private:
    FakeDialogs* m_dialogs = nullptr;
};

// Qt Test calls init before every test function, so each test counts requests and messages from
// the dialogs installed for it.
void TestPictureSave::init()
{
    m_dialogs = FakeDialogs::install();
}

void TestPictureSave::saveAsksWithProposedName()
{
    // Nothing is queued in savePaths. save is expected to return false with exactly one request
    // recorded, so the request can be checked without any file being written.
    QVERIFY(!PictureSave::save("C:\\MEDIA\\MAP.GIF", nullptr));
    QCOMPARE(m_dialogs->saveRequests.size(), 1);
    const Dialogs::SaveRequest& r = m_dialogs->saveRequests.constFirst();
    QCOMPARE(r.title, QStringLiteral("Сохранение рисунка"));
    QCOMPARE(r.filter, QStringLiteral("Рисунок (*.BMP;*.GIF;*.JPG)|*.BMP;*.GIF;*.JPG"));
    // Only the last component of the backslash path is proposed as the name.
    QCOMPARE(r.fileName, QStringLiteral("MAP.GIF"));
    QVERIFY(r.folder.isEmpty()); // keeps the folder of the last save
    // The dialog is not asked to warn about replacing a file; the next test shows an existing
    // target being replaced with no message.
    QVERIFY(!r.confirmOverwrite);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestPictureSave::saveOverwritesExistingFileWithoutAsking()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("MAP.GIF");
    const QString target = dir.filePath("saved.gif");
    QVERIFY(writeFile(source, "GIF89a picture bytes"));
    QVERIFY(writeFile(target, "an older file with other content"));
    // The fake dialog answers the next save request with this path.
    m_dialogs->savePaths << target;

    QVERIFY(PictureSave::save(source, nullptr));
    // The old target was longer than the new bytes, so equality also shows that no tail of the old
    // content is left.
    QCOMPARE(readFile(target), QByteArray("GIF89a picture bytes"));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestPictureSave::saveResolvesWindowsStylePath()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Media"));
    QVERIFY(writeFile(dir.filePath("Media/Map.gif"), "map"));
    const QString target = dir.filePath("out.gif");
    m_dialogs->savePaths << target;

    // On disk the names are "Media/Map.gif", but the path given says MEDIA\MAP.GIF with
    // backslashes. save must find the file regardless of case and separator. The proposed name
    // keeps the case written in the path.
    const QString bookStyle = dir.path() + "\\MEDIA\\MAP.GIF";
    QVERIFY(PictureSave::save(bookStyle, nullptr));
    QCOMPARE(m_dialogs->saveRequests.constFirst().fileName, QStringLiteral("MAP.GIF"));
    QCOMPARE(readFile(target), QByteArray("map"));
}

void TestPictureSave::cancelEndsSilently()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.bmp"), "a"));
    // std::nullopt plays the part of a cancelled dialog.
    m_dialogs->savePaths << std::nullopt;
    QVERIFY(!PictureSave::save(dir.filePath("a.bmp"), nullptr));
    QVERIFY(m_dialogs->messages.isEmpty());
    // a.bmp is still the only file, so a cancel writes nothing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestPictureSave::missingPictureIsNotReported()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("keep.bmp");
    QVERIFY(writeFile(target, "keep"));
    m_dialogs->savePaths << target;
    // The source does not exist. save fails without a message, and the target chosen in the dialog
    // keeps its bytes.
    QVERIFY(!PictureSave::save(dir.filePath("gone.bmp"), nullptr));
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(readFile(target), QByteArray("keep"));
}

void TestPictureSave::fullDiskIsReportedAndKeepsTheFile()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("map.gif"), "GIF89a new picture"));
    // FullDisk gives a folder whose free space can be used up with fill and given back with
    // release.
    FullDisk disk;
    const QString target = disk.path() + "/map.gif";
    // The old target is written before the disk is filled, so there is content that must survive
    // the failed save.
    QVERIFY(writeFile(target, "GIF89a old"));
    m_dialogs->savePaths << target;
    disk.fill();
    const bool saved = PictureSave::save(dir.filePath("map.gif"), nullptr);
    // The space is given back before any check, because a failing QVERIFY returns at once and
    // would otherwise leave the disk full.
    disk.release();
    QVERIFY(!saved);
    QCOMPARE(readFile(target), QByteArray("GIF89a old"));
    // map.gif is the only entry, so the failed write left no temporary file behind.
    QCOMPARE(disk.entries(), QStringList{"map.gif"});
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->messages[0].title, Dialogs::writeFailureTitle());
    // The expected reason depends on the fixture's filesystem: ENOSPC when isTmpfs is true, EFBIG
    // otherwise. The text is the system's strerror string for that code.
    const QString reason = QString::fromLocal8Bit(strerror(disk.isTmpfs() ? ENOSPC : EFBIG));
    // The expected text is built by AtomicFile::failureMessage from the target path and that
    // reason.
    QCOMPARE(m_dialogs->messages[0].text, AtomicFile::failureMessage(target, reason));
}

void TestPictureSave::printDrawsPictureAtTopLeftInOwnSize()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    // A high-resolution printer, yet the picture must still come out at its own on-screen size.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setFullPage(true); // the painter's (0, 0) is then the page's corner

    QVERIFY(PicturePrint::print(redPicture(96, 48), printer, nullptr));
    QVERIFY(m_dialogs->messages.isEmpty());
    // The picture takes exactly one page.
    QCOMPARE(pageCount(readFile(pdf)), 1);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // When the tool is missing, the test is marked skipped after the checks above have run.
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed: the page's pixels cannot be checked");
    // Rendered at the screen's resolution the picture covers its own pixels.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // Rendering at the screen's logical dpi turns each picture pixel back into one image pixel if
    // the picture was printed at its screen size. For example, at 96 dpi the 96 x 48 picture is
    // one inch by half an inch and renders as 96 x 48 pixels.
    QProcess render;
    render.start(pdftoppm,
                 {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir.filePath("page")});
    // -1 waits with no timeout.
    QVERIFY(render.waitForFinished(-1));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    auto isRed = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        // The thresholds leave room for colour conversion and edge smoothing in the renderer.
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // (1,1) and (94,46) lie just inside the picture's corners. (100,10) lies right of its 96-pixel
    // width and (10,52) below its 48-pixel height, so the picture must start at the page corner at
    // its own size.
    QVERIFY(isRed(1, 1));
    QVERIFY(isRed(94, 46));
    QVERIFY(!isRed(100, 10));
    QVERIFY(!isRed(10, 52));
}

void TestPictureSave::printFailureIsReported()
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its output file.
    printer.setOutputFileName("/nonexistent-folder/page.pdf");

    QVERIFY(!PicturePrint::print(redPicture(10, 10), printer, nullptr));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->messages[0].title, QStringLiteral("Orvanta"));
    QCOMPARE(m_dialogs->messages[0].text, QStringLiteral("Ошибка печати."));
}

void TestPictureSave::nullPictureIsAPrintFailure()
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));

    // A null pixmap fails with the same message as an output that cannot be written.
    QVERIFY(!PicturePrint::print(QPixmap(), printer, nullptr));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text, QStringLiteral("Ошибка печати."));
}

QTEST_MAIN(TestPictureSave)
#include "tst_picturesave.moc"
