#include "media/AVIShow.h"
#include "media/AudioCaption.h"
#include "media/PlayerControl.h"
#include "media/WAVPlay.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

namespace {
// 8-bit mono PCM: at 8000 samples a second every millisecond is whole samples.
QByteArray wavFile(int ms, int sampleRate = 8000)
{
    const quint32 samples = quint32(qint64(ms) * sampleRate / 1000);
    QByteArray data(int(samples), char(128));
    for (quint32 i = 0; i < samples; ++i)
        data[int(i)] = char(128 + ((i / 10) % 2 ? 40 : -40));
    auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    return "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(quint32(sampleRate)) + le32(quint32(sampleRate)) + le16(1) + le16(8) + "data" +
           le32(samples) + data;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestPlayers : public QObject {
    Q_OBJECT
private slots:
    void audioCaptionFollowsLength();
    void audioWindowDisablesMainWindow();
    void unplayableAudioShowsPlayerError();
    void playAudioIsModal();

private:
    QTemporaryDir m_dir;
};

void TestPlayers::audioCaptionFollowsLength()
{
    QVERIFY(QDir(m_dir.path()).mkdir("Media"));
    writeFile(m_dir.filePath("Media/Song.wav"), wavFile(12345));

    // Book paths come Windows-style and in another case.
    QPointer<WAVPlay> w = WAVPlay::startAudio(m_dir.path() + "\\MEDIA\\SONG.WAV", nullptr);
    QCOMPARE(w->objectName(), QStringLiteral("WAVPlay"));
    QVERIFY(w->findChild<PlayerControl*>("WAV"));
    QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), AudioCaption::caption(12345), 20000);
    QCOMPARE(w->windowTitle(), QStringLiteral("Аудиофрагмент (12") +
                                   QLocale::system().decimalPoint() + QStringLiteral("34 c)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->control()->player()->playbackState(), QMediaPlayer::PlayingState,
                              20000);
    QVERIFY(w->control()->errorText().isEmpty());
    w->close();
    QTRY_VERIFY(w.isNull());
}

void TestPlayers::audioWindowDisablesMainWindow()
{
    writeFile(m_dir.filePath("short.wav"), wavFile(800));
    QWidget mainWindow;
    mainWindow.show();
    QPointer<WAVPlay> w = WAVPlay::startAudio(m_dir.filePath("short.wav"), &mainWindow);
    QVERIFY(!mainWindow.isEnabled());
    QVERIFY(w->isEnabled()); // not a child of the disabled window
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
    writeFile(m_dir.filePath("broken.wav"), "RIFF this is not a sound at all");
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
    writeFile(m_dir.filePath("modal.wav"), wavFile(1500));
    QWidget mainWindow;
    mainWindow.show();
    QString caption;
    bool mainDisabled = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<WAVPlay*>(QApplication::activeModalWidget());
        if (!w || w->windowTitle() == AudioCaption::title())
            return; // not there yet, or the length is not known yet
        poll.stop();
        caption = w->windowTitle();
        mainDisabled = !mainWindow.isEnabled();
        w->close();
    });
    poll.start(20);
    WAVPlay::PlayAudio(m_dir.filePath("modal.wav"), &mainWindow);
    QCOMPARE(caption, AudioCaption::caption(1500));
    QVERIFY(mainDisabled);
    QVERIFY(mainWindow.isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestPlayers)
#include "tst_players.moc"
