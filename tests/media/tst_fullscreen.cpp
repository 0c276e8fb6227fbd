/*
 * Tests FS, the full-screen picture window. It covers the primary screen and centres a framed
 * QLabel named "P", reached through image(), which shows the pixmap at its own size. Esc, or a
 * left click on the picture or beside it, hides the window, while other keys and a right click
 * leave it open. Each tested way of closing runs the unload callback once. ShowFullScreenPicture
 * runs the window modally, so the test acts on it through WhenReady.
 */
#include "ModalLoop.h"
#include "media/FS.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

namespace {
// A solid pixmap of an exact size, so no image file is needed.
QPixmap picture(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::blue);
    return p;
}
} // namespace

class TestFullScreen : public QObject {
    Q_OBJECT
private slots:
    void pictureIsCentredOnScreen_data();
    void pictureIsCentredOnScreen();
    void missingPictureStillShowsWindow();
    void closes_data();
    void closes();
    void otherKeysKeepItOpen();
    void showIsModalAndUnloadsOnce();
    void ownCursor();
};

void TestFullScreen::pictureIsCentredOnScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(120, 90);
    QTest::newRow("odd") << QSize(121, 91);
    QTest::newRow("larger than the screen") << QSize(3000, 2500);
}

void TestFullScreen::pictureIsCentredOnScreen()
{
    QFETCH(QSize, size);
    FS fs(picture(size.width(), size.height()), {});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(fs.geometry(), screen);

    QLabel* p = fs.findChild<QLabel*>("P");
    QVERIFY(p);
    QCOMPARE(fs.image(), p);
    QCOMPARE(p->pixmap().size(), size);
    QVERIFY(p->frameWidth() > 0);
    // The frame adds frameWidth on each side. For 121x91 with a frame width of 1 the label is
    // 123x93, and on a 1920x1080 screen it sits at (898, 493) because integer division drops the
    // half pixel.
    const int border = 2 * p->frameWidth();
    QCOMPARE(p->size(), size + QSize(border, border));
    QCOMPARE(p->pos(),
             QPoint((screen.width() - p->width()) / 2, (screen.height() - p->height()) / 2));
}

void TestFullScreen::missingPictureStillShowsWindow()
{
    // Even with a null pixmap, the label keeps a non-empty size inside the window.
    FS fs(QPixmap(), {});
    fs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fs));
    QVERIFY(fs.image()->pixmap().isNull());
    QVERIFY(!fs.image()->size().isEmpty());
    QVERIFY(fs.rect().contains(fs.image()->geometry()));
}

void TestFullScreen::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("click on the picture") << "picture";
    QTest::newRow("click beside it") << "window";
}

void TestFullScreen::closes()
{
    QFETCH(QString, how);
    int unloads = 0;
    FS fs(picture(100, 80), [&] { ++unloads; });
    fs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fs));

    // (50, 40) is the middle of the 100x80 picture. (5, 5) of the window lies outside the centred
    // label on any screen larger than the framed picture.
    if (how == "esc")
        QTest::keyClick(&fs, Qt::Key_Escape);
    else if (how == "picture")
        QTest::mouseClick(fs.image(), Qt::LeftButton, {}, QPoint(50, 40));
    else
        QTest::mouseClick(&fs, Qt::LeftButton, {}, QPoint(5, 5));

    QTRY_VERIFY(!fs.isVisible());
    QCOMPARE(unloads, 1);
}

void TestFullScreen::otherKeysKeepItOpen()
{
    int unloads = 0;
    FS fs(picture(100, 80), [&] { ++unloads; });
    fs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fs));
    QTest::keyClick(&fs, Qt::Key_Return);
    QTest::keyClick(&fs, Qt::Key_A);
    // Each of these is ignored, so only the explicit close() below runs the unload.
    QTest::mouseClick(&fs, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(fs.isVisible());
    QCOMPARE(unloads, 0);
    fs.close(); // closing by any other way restores the font as well
    QCOMPARE(unloads, 1);
}

void TestFullScreen::showIsModalAndUnloadsOnce()
{
    QWidget owner;
    owner.show();
    // The wait cursor set here must be gone while FS is shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int unloads = 0;
    bool sawModal = false;
    bool busyPointer = true;
    WhenReady close([] { return activeModal<FS>() != nullptr; },
                    [&] {
                        FS* fs = activeModal<FS>();
                        sawModal = fs->objectName() == "FS";
                        busyPointer = QGuiApplication::overrideCursor() != nullptr;
                        QTest::keyClick(fs, Qt::Key_Escape);
                    });
    // This call returns only after the window closes, so the Esc has to come from the WhenReady
    // action.
    FS::ShowFullScreenPicture(
        picture(50, 50), [&] { ++unloads; }, &owner);
    QVERIFY(close.fired());
    QVERIFY(sawModal);
    QVERIFY(!busyPointer);
    QCOMPARE(unloads, 1);
    QVERIFY(owner.findChildren<FS*>().isEmpty()); // the window is gone after it closed
}

void TestFullScreen::ownCursor()
{
    FS fs(picture(10, 10), {});
    // Both the window and the label carry a bitmap cursor rather than a standard shape.
    QCOMPARE(fs.cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(fs.image()->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!fs.cursor().pixmap().isNull());
}

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
