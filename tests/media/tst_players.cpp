/*
 * Tests the audio and video player windows and the PlayerControl inside them, using small WAV and
 * MJPEG AVI files written to a temporary folder that all tests share. Windows are opened as a link
 * opens them, through startAudio or PlayVideo. The tests wait up to 20 seconds for the media back
 * end, then check captions, window sizes, modality, the disabling of the main window and the error
 * label. The modal entry points are tested with WhenReady, which acts inside the modal loop once
 * its condition holds. The failure tests cover missing files, folders, FIFOs and random bytes, and
 * the order in which a second open or a stop takes effect while a load runs.
 */
#include "FakeDialogs.h"
#include "ModalLoop.h"
#include "TestFiles.h"
#include "formats/Twips.h"
#include "media/AVIShow.h"
#include "media/AudioCaption.h"
#include "media/MediaFailure.h"
#include "media/PlayerControl.h"
#include "media/WAVPlay.h"

#include "bookgen/MediaWriter.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The writing end of a FIFO, tried again and again from a thread of its
// own: a reader that opens the FIFO is noticed, and let go at once instead
// of blocking for ever.
class FifoWatch {
public:
    // The path is encoded once to the local filesystem form that ::open needs.
    explicit FifoWatch(const QString& path) : m_path(QFile::encodeName(path)) {}
    ~FifoWatch()
    {
        // Sets the flag, then waits for the loop to see it, which takes at most one open and one
        // 10 ms sleep.
        m_stop = true;
        m_thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    // True once any open succeeded, that is, once some reader held the FIFO open.
    bool opened() const { return m_opened; }

private:
    void run()
    {
        while (!m_stop) {
            // Without a reader this open fails at once (ENXIO).
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            // The FIFO is tried again every 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray m_path;
    std::atomic_bool m_stop{false};
    std::atomic_bool m_opened{false};
    // Declared after m_path, m_stop and m_opened, so these are initialised before the thread that
    // reads them starts.
    std::thread m_thread{[this] { run(); }};
};

// The player window of either kind, opened on path as a link opens it.
QWidget* openFragment(bool video, const QString& path)
{
    // false selects the form that returns the window at once instead of running a modal loop.
    if (video)
        return AVIShow::PlayVideo(path, false, nullptr);
    return WAVPlay::startAudio(path, nullptr);
}

PlayerControl* controlOf(QWidget* window)
{
    // The first PlayerControl child, whichever kind of window it belongs to.
    return window->findChild<PlayerControl*>();
}

} // namespace

class TestPlayers : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void audioCaptionFollowsLength();
    void audioWindowDisablesMainWindow();
    void unplayableAudioShowsPlayerError();
    void playAudioIsModal();
    void videoWindowFollowsVideoSize();
    void maximisedVideoWindowKeepsItsSize();
    void activeVideoWindowDisablesMainWindow();
    void playVideoModal();
    void unplayableVideoShowsPlayerError();
    void failedFragmentIsToldInRussian_data();
    void failedFragmentIsToldInRussian();
    void missingFileSilencesTheOneBefore_data();
    void missingFileSilencesTheOneBefore();
    void fileOpenedWhileAnotherLoads();

private:
    QString writeAvi(const QString& name, QSize size);

    QTemporaryDir m_dir;
};

// Qt Test calls cleanup after every test function.
void TestPlayers::cleanup()
{
    // A failed check leaves its window behind; the next test starts without it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<AVIShow*>(w) || qobject_cast<WAVPlay*>(w))
            w->close();
    }
    // QTRY keeps processing events, so windows whose deletion was deferred have time to go.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestPlayers::audioCaptionFollowsLength()
{
    QVERIFY(QDir(m_dir.path()).mkdir("Media"));
    // Writes a WAV whose caption reads 12345 as "12", the locale's decimal point and "34" seconds.
    QVERIFY(writeFile(m_dir.filePath("Media/Song.wav"), MediaWriter::wav(12345, 8000)));

    // Book paths come Windows-style and in another case.
    QPointer<WAVPlay> w = WAVPlay::startAudio(m_dir.path() + "\\MEDIA\\SONG.WAV", nullptr);
    QCOMPARE(w->objectName(), QStringLiteral("WAVPlay"));
    QVERIFY(w->findChild<PlayerControl*>("WAV"));
    // The title changes to the caption once the length is known; loading may take up to 20
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), AudioCaption::caption(12345), 20000);
    QCOMPARE(w->windowTitle(), QStringLiteral("Аудиофрагмент (12") +
                                   QLocale::system().decimalPoint() + QStringLiteral("34 c)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->control()->player()->playbackState(), QMediaPlayer::PlayingState,
                              20000);
    QVERIFY(w->control()->errorText().isEmpty());
    w->close();
    // Silent at once, before the window is deleted.
    QCOMPARE(w->control()->player()->playbackState(), QMediaPlayer::StoppedState);
    // The QPointer becomes null when the closed window is deleted.
    QTRY_VERIFY(w.isNull());
}

void TestPlayers::audioWindowDisablesMainWindow()
{
    QVERIFY(writeFile(m_dir.filePath("short.wav"), MediaWriter::wav(800)));
    QWidget mainWindow;
    mainWindow.show();
    QPointer<WAVPlay> w = WAVPlay::startAudio(m_dir.filePath("short.wav"), &mainWindow);
    QVERIFY(!mainWindow.isEnabled());
    QVERIFY(w->isEnabled()); // not a child of the disabled window
    // Modal, and with neither a minimise nor a maximise button.
    QVERIFY(w->isModal());
    const Qt::WindowFlags f = w->windowFlags();
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    w->close();
    QTRY_VERIFY(w.isNull());
    QVERIFY(mainWindow.isEnabled());
}

void TestPlayers::unplayableAudioShowsPlayerError()
{
    QVERIFY(writeFile(m_dir.filePath("broken.wav"), "RIFF this is not a sound at all"));
    // Unreadable contents and a missing file both end in the control's error text being shown in
    // the label named "Error". The title stays the bare one, without a length.
    for (const QString& path : {m_dir.filePath("broken.wav"), m_dir.filePath("missing.wav")}) {
        QPointer<WAVPlay> w = WAVPlay::startAudio(path, nullptr);
        auto* error = w->findChild<QLabel*>("Error");
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(!w->control()->errorText().isEmpty(), 20000);
        QCOMPARE(error->text(), w->control()->errorText());
        QVERIFY(error->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Аудиофрагмент"));
        w->close();
        QTRY_VERIFY(w.isNull());
    }
}

void TestPlayers::playAudioIsModal()
{
    QVERIFY(writeFile(m_dir.filePath("modal.wav"), MediaWriter::wav(1500)));
    QWidget mainWindow;
    mainWindow.show();
    QString caption;
    bool mainDisabled = false;
    // Once the player is there and knows the length.
    WhenReady close(
        [] {
            auto* w = activeModal<WAVPlay>();
            // The title differs from the bare title once the length is known.
            return w && w->windowTitle() != AudioCaption::title();
        },
        [&] {
            caption = activeModal<WAVPlay>()->windowTitle();
            mainDisabled = !mainWindow.isEnabled();
            activeModal<WAVPlay>()->close();
        });
    WAVPlay::PlayAudio(m_dir.filePath("modal.wav"), &mainWindow);
    QVERIFY(close.fired());
    // The values captured inside the loop are checked after PlayAudio has returned.
    QCOMPARE(caption, AudioCaption::caption(1500));
    QVERIFY(mainDisabled);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

QString TestPlayers::writeAvi(const QString& name, QSize size)
{
    const QString path = m_dir.filePath(name);
    // qFail marks the test as failed; the path is returned either way.
    if (!writeFile(path, MediaWriter::mjpegAvi(size.width(), size.height(), 50, 10)))
        QTest::qFail("the video file could not be written", __FILE__, __LINE__);
    return path;
}

void TestPlayers::videoWindowFollowsVideoSize()
{
    const QString path = writeAvi("Film.avi", {176, 112});
    QWidget mainWindow;
    mainWindow.show();
    // The file is named Film.avi, but it is opened with a backslash and in upper case.
    QPointer<AVIShow> w = AVIShow::PlayVideo(m_dir.path() + "\\FILM.AVI", false, &mainWindow);
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("AVIShow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Видеофрагмент"));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* avi = w->findChild<PlayerControl*>("AVI");
    QVERIFY(avi);

    QTRY_COMPARE_WITH_TIMEOUT(avi->videoSize(), QSize(176, 112), 20000);
    // The allowance is 350 twips in pixels at the window's vertical dpi, about 23 at 96 dpi. The
    // window's height becomes the video's height plus the allowance.
    const int allowance = Twips::toPixels(350, w->logicalDpiY());
    QCOMPARE(allowance, w->allowancePixels());
    QTRY_COMPARE(w->size(), QSize(176, 112 + allowance));
    QCOMPARE(avi->geometry(), w->rect());
    // Centred on the screen's available area.
    QTRY_COMPARE(w->frameGeometry().center(), w->screen()->availableGeometry().center());
    auto* screen = avi->findChild<QVideoWidget*>();
    QVERIFY(screen);
    QCOMPARE(screen->size(), QSize(176, 112)); // the bar takes the allowance

    // A size the user gives the window is shared the same way.
    w->resize(300, 250);
    // For a 300 x 250 window, the video gets 300 by 250 less the allowance.
    QTRY_COMPARE(screen->size(), QSize(300, 250 - allowance));
    QVERIFY(avi->errorText().isEmpty());
    w->close();
    QTRY_VERIFY(w.isNull());
}

void TestPlayers::maximisedVideoWindowKeepsItsSize()
{
    const QString path = writeAvi("max.avi", {160, 96});
    // Built directly instead of through PlayVideo, so it can be maximised before any video is
    // opened.
    auto* w = new AVIShow(nullptr);
    QPointer<AVIShow> guard = w;
    const QSize first = w->size();
    w->showMaximized();
    QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(w->size() != first);
    const QSize maximised = w->size();
    w->control()->open(path);
    w->control()->play();
    QTRY_COMPARE_WITH_TIMEOUT(w->control()->videoSize(), QSize(160, 96), 20000);
    // Lets any pending resize through before the size is compared.
    QCoreApplication::processEvents();
    QCOMPARE(w->size(), maximised);
    QVERIFY(w->size() != QSize(160, 96 + w->allowancePixels()));
    w->close();
    QTRY_VERIFY(guard.isNull());
}

void TestPlayers::activeVideoWindowDisablesMainWindow()
{
    const QString path = writeAvi("active.avi", {64, 48});
    QWidget mainWindow;
    // A second top-level window standing for another program.
    QWidget otherProgram;
    mainWindow.show();
    otherProgram.show();
    QPointer<AVIShow> w = AVIShow::PlayVideo(path, false, &mainWindow);
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_VERIFY(!mainWindow.isEnabled());
    QVERIFY(w->isEnabled());

    // When the player loses activation the main window is enabled again; when it regains it, the
    // main window is disabled again.
    otherProgram.activateWindow();
    QTRY_VERIFY(!w->isActiveWindow());
    QTRY_VERIFY(mainWindow.isEnabled());

    w->activateWindow();
    QTRY_VERIFY(!mainWindow.isEnabled());
    w->close();
    QTRY_VERIFY(w.isNull());
    QVERIFY(mainWindow.isEnabled());
}

void TestPlayers::playVideoModal()
{
    const QString path = writeAvi("modal.avi", {64, 48});
    QWidget mainWindow;
    mainWindow.show();
    // The busy pointer is set before the call; it must be gone while the video shows (busyPointer
    // is expected to be false).
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool sawWindow = false;
    bool busyPointer = true;
    WhenReady close(
        [] {
            auto* w = activeModal<AVIShow>();
            return w && w->control()->videoSize().isValid();
        },
        [&] {
            sawWindow = true;
            busyPointer = QGuiApplication::overrideCursor() != nullptr;
            activeModal<AVIShow>()->close();
        });
    // The modal form returns nullptr once its loop ends.
    QCOMPARE(AVIShow::PlayVideo(path, true, &mainWindow), nullptr);
    QVERIFY(sawWindow);
    QVERIFY(!busyPointer);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPlayers::unplayableVideoShowsPlayerError()
{
    QVERIFY(writeFile(m_dir.filePath("notes.avi"), "plain text that only calls itself a video"));
    for (const QString& path : {m_dir.filePath("notes.avi"), m_dir.filePath("missing.avi")}) {
        QPointer<AVIShow> w = AVIShow::PlayVideo(path, false, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!w->control()->errorText().isEmpty(), 20000);
        auto* error = w->findChild<QLabel*>("Error");
        QVERIFY(error);
        QCOMPARE(error->text(), w->control()->errorText());
        QVERIFY(error->isVisible());
        w->close();
        QTRY_VERIFY(w.isNull());
    }
}

void TestPlayers::failedFragmentIsToldInRussian_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("what");
    for (const bool video : {true, false}) {
        const char* kind = video ? "video" : "sound";
        for (const char* what : {"missing", "folder", "fifo", "damaged"})
            QTest::addRow("%s, %s", kind, what) << video << QString::fromLatin1(what);
    }
}

// Anything that is no regular file is missing and never reaches the back
// end (a FIFO is not even opened); a file that does not play is damaged or
// of a form not supported. Either is told in Russian, never in the back
// end's English, in the window and with no message box to answer.
void TestPlayers::failedFragmentIsToldInRussian()
{
    QFETCH(bool, video);
    QFETCH(QString, what);
    FakeDialogs* dialogs = FakeDialogs::install();
    // The name ends in .avi or .wav by kind; in the folder case a directory is created at this
    // path.
    const QString path = m_dir.filePath(what + (video ? ".avi" : ".wav"));
    std::unique_ptr<FifoWatch> fifo;
    if (what == "folder") {
        QVERIFY(QDir(m_dir.path()).mkdir(QFileInfo(path).fileName()));
    } else if (what == "fifo") {
        // The FIFO is created with mode 0600, and FifoWatch notices if anything opens it for
        // reading.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        fifo = std::make_unique<FifoWatch>(path);
    } else if (what == "damaged") {
        QRandomGenerator random(20240611); // the same bytes every run
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        // Fills 64 KiB / 4 = 16384 quint32 values, the whole buffer.
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        QVERIFY(writeFile(path, noise));
    }
    // Random bytes expect the unplayable text; every other case expects the missing text for the
    // kind.
    const QString expected =
        what == "damaged"
            ? MediaFailure::unplayableText(path)
            : MediaFailure::missingText(video ? MediaFailure::Video : MediaFailure::Audio, path);

    QPointer<QWidget> w = openFragment(video, path);
    PlayerControl* control = controlOf(w);
    QVERIFY(control);
    if (what != "damaged") {
        // Told at once: the back end was never given the path.
        QCOMPARE(control->errorText(), expected);
        // An empty source shows that the path was never handed to the back end.
        QVERIFY(control->player()->source().isEmpty());
    }
    // In the damaged case the text appears only after the back end has tried the file.
    QTRY_COMPARE_WITH_TIMEOUT(control->errorText(), expected, 20000);
    // The back end has given up on the file, and said nothing that shows.
    QTRY_VERIFY_WITH_TIMEOUT(control->player()->mediaStatus() == QMediaPlayer::InvalidMedia ||
                                 control->player()->mediaStatus() == QMediaPlayer::NoMedia,
                             20000);
    // Checked again, so that nothing the back end reports later can replace the expected text.
    QCOMPARE(control->errorText(), expected);
    auto* error = w->findChild<QLabel*>("Error");
    QVERIFY(error);
    QCOMPARE(error->text(), expected);
    QVERIFY(error->isVisible());
    // No message box was raised.
    QVERIFY(dialogs->messages.isEmpty());
    w->close();
    QTRY_VERIFY(w.isNull());
    // Checked after the window has closed, so any open during its whole life would count.
    if (fifo)
        QVERIFY2(!fifo->opened(), "the FIFO was opened");
}

void TestPlayers::missingFileSilencesTheOneBefore_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("after the file before played") << true;
    QTest::newRow("while the file before still loads") << false;
}

// A missing file opened in a window that plays, or still loads, another:
// the one before stops and goes, and the message stays on screen.
void TestPlayers::missingFileSilencesTheOneBefore()
{
    QFETCH(bool, loaded);
    const QString before = writeAvi("before.avi", {64, 48});
    const QString missing = m_dir.filePath("gone.avi");
    QPointer<AVIShow> w = AVIShow::PlayVideo(before, false, nullptr);
    QVERIFY(w);
    if (loaded)
        QTRY_COMPARE_WITH_TIMEOUT(w->control()->player()->playbackState(),
                                  QMediaPlayer::PlayingState, 20000);
    else
        QCOMPARE(w->control()->player()->mediaStatus(), QMediaPlayer::LoadingMedia);

    // Opening a second path while a video window exists returns that same window.
    QCOMPARE(AVIShow::PlayVideo(missing, false, nullptr), w.data());
    const QString expected = MediaFailure::missingText(MediaFailure::Video, missing);
    QCOMPARE(w->control()->errorText(), expected);
    // Wait for the previous source to be cleared and playback to stop.
    QTRY_VERIFY_WITH_TIMEOUT(w->control()->player()->source().isEmpty(), 20000);
    QTRY_COMPARE(w->control()->player()->playbackState(), QMediaPlayer::StoppedState);
    QCOMPARE(w->control()->errorText(), expected);
    QCOMPARE(w->findChild<QLabel*>("Error")->text(), expected);
    w->control()->play(); // the play button: nothing to play
    QCOMPARE(w->control()->player()->playbackState(), QMediaPlayer::StoppedState);
    w->close();
    QTRY_VERIFY(w.isNull());
}

// A second file opened, or a stop asked for, while the first still loads
// waits for that load (the back end could hang on it) and then takes effect.
void TestPlayers::fileOpenedWhileAnotherLoads()
{
    const QString first = writeAvi("first.avi", {160, 96});
    const QString second = writeAvi("second.avi", {176, 112});
    // A bare control with no player window around it.
    PlayerControl avi(PlayerControl::Video);
    avi.show();
    avi.open(first);
    // Right after open, the back end is still loading.
    QCOMPARE(avi.player()->mediaStatus(), QMediaPlayer::LoadingMedia);
    avi.open(second);
    avi.play();
    QCOMPARE(avi.player()->source(), QUrl::fromLocalFile(first)); // still loading the first
    // Once the first load ends the second file becomes the source, and it plays because play was
    // asked for earlier.
    QTRY_COMPARE_WITH_TIMEOUT(avi.player()->source(), QUrl::fromLocalFile(second), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(avi.videoSize(), QSize(176, 112), 20000);
    QCOMPARE(avi.player()->playbackState(), QMediaPlayer::PlayingState);

    // Open, play and stop are all asked for while the load runs; once it ends, the first file is
    // the source and playback is stopped, so the stop asked for last wins.
    avi.open(first);
    avi.play();
    avi.stop();
    QTRY_COMPARE_WITH_TIMEOUT(avi.player()->source(), QUrl::fromLocalFile(first), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(avi.player()->mediaStatus() != QMediaPlayer::LoadingMedia, 20000);
    QTRY_COMPARE(avi.player()->playbackState(), QMediaPlayer::StoppedState);
    QVERIFY(avi.errorText().isEmpty());
}

QTEST_MAIN(TestPlayers)
#include "tst_players.moc"
