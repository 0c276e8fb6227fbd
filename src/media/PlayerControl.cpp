/*
 * Wraps a QMediaPlayer with its own play bar and an error label, built either as video or as
 * audio. Video stacks its screen with the error and has one play/pause toggle; audio has a
 * separate Pause button and shows the error under the bar. open checks the file first, so a
 * missing file never reaches the back end and its message shows at once. While the player is
 * loading, the new source and the latest play, pause or stop request wait in m_nextSource and
 * m_then, and afterLoading applies them. Back-end errors become one localized message per file,
 * and each new frame size from the video sink is emitted as videoSizeChanged.
 */
#include "media/PlayerControl.h"

#include "formats/BookPaths.h"
#include "media/MediaFailure.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

PlayerControl::PlayerControl(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);

    // One label for both kinds: a page of the stack for video, and a row under the bar, hidden
    // until needed, for audio.
    m_error = new QLabel(this);
    m_error->setObjectName("Error");
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_kind == Video) {
        m_video = new QVideoWidget(this);
        m_video->setObjectName("Screen");
        m_player->setVideoOutput(m_video);
        m_screen = new QStackedWidget(this);
        m_screen->addWidget(m_video);
        m_screen->addWidget(m_error);
        layout->addWidget(m_screen, 1);
        // Frames come from the decoder's thread; asking the sink for its
        // size from there can deadlock, so the frame itself tells it.
        connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this,
                &PlayerControl::takeFrameSize, Qt::QueuedConnection);
    } else {
        m_error->hide();
    }
    m_bar = createPlayBar();
    layout->addWidget(m_bar);
    if (m_kind == Audio)
        layout->addWidget(m_error);

    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // The range is in milliseconds, clamped to int: longer media stop at INT_MAX ms, about
        // 24.8 days.
        m_position->setRange(0, int(std::min<qint64>(ms, INT_MAX)));
        emit lengthChanged(ms);
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        // No updates while the user holds the slider, so it does not jump back under the pointer.
        if (!m_position->isSliderDown())
            m_position->setValue(int(std::min<qint64>(ms, INT_MAX)));
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &PlayerControl::updatePlayButtons);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { showBackEndError(text); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        // InvalidMedia is reported as well; showBackEndError keeps only the first report of a
        // file.
        if (s == QMediaPlayer::InvalidMedia)
            showBackEndError(m_player->errorString());
    });
    // Queued: the player is out of its own status change when it is told more.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayerControl::afterLoading,
            Qt::QueuedConnection);
    // Sets the first icons and disables Stop while nothing plays.
    updatePlayButtons();
}

QWidget* PlayerControl::createPlayBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("PlayBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);
    m_play = addButton(bar, "Play", QStyle::SP_MediaPlay, QStringLiteral("Воспроизвести"));
    if (m_kind == Audio)
        m_pause = addButton(bar, "Pause", QStyle::SP_MediaPause, QStringLiteral("Пауза"));
    m_stop = addButton(bar, "Stop", QStyle::SP_MediaStop, QStringLiteral("Стоп"));
    m_position = new QSlider(Qt::Horizontal, bar);
    m_position->setObjectName("Position");
    row->addWidget(m_position, 1);

    connect(m_play, &QToolButton::clicked, this, [this] {
        // The video's one button toggles between playing and pausing.
        if (m_kind == Video && m_player->playbackState() == QMediaPlayer::PlayingState)
            pause();
        else
            play();
    });
    if (m_pause)
        connect(m_pause, &QToolButton::clicked, this, &PlayerControl::pause);
    connect(m_stop, &QToolButton::clicked, this, &PlayerControl::stop);
    // Only user drags emit sliderMoved, so the setValue calls from positionChanged never seek.
    connect(m_position, &QSlider::sliderMoved, m_player, &QMediaPlayer::setPosition);
    return bar;
}

QToolButton* PlayerControl::addButton(QWidget* bar, const QString& name, int standardIcon,
                                      const QString& toolTip)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // The icon comes in as an int and is cast back to QStyle::StandardPixmap.
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    b->setToolTip(toolTip);
    // The bar's layout must already exist; createPlayBar makes it before the first call.
    bar->layout()->addWidget(b);
    return b;
}

void PlayerControl::open(const QString& path)
{
    resetScreen();
    // The resolved, absolute path is the one the messages show.
    m_file = QFileInfo(resolveNativePath(path)).absoluteFilePath();
    m_playable = MediaFailure::isPlayableFile(m_file);
    // A missing file replaces the one before with no source at all, so
    // nothing of the old file plays on beside its message.
    const QUrl source = m_playable ? QUrl::fromLocalFile(m_file) : QUrl();
    // While loading, the new source waits and any earlier queued request is dropped; afterLoading
    // sets the source later.
    if (loading()) {
        m_nextSource = source;
        m_then = Then::Nothing;
    } else {
        m_player->setSource(source);
    }
    if (!m_playable)
        showError(MediaFailure::missingText(
            m_kind == Video ? MediaFailure::Video : MediaFailure::Audio, m_file));
}

void PlayerControl::play()
{
    if (!m_playable)
        return;
    // Only a waiting source defers play; during the player's own loading, play goes straight to
    // it.
    if (m_nextSource)
        m_then = Then::Play;
    else
        m_player->play();
}

void PlayerControl::pause()
{
    if (!m_playable)
        return;
    if (m_nextSource)
        m_then = Then::Pause;
    else
        m_player->pause();
}

void PlayerControl::stop()
{
    // Unlike play and pause, stop also waits out the player's own loading and is then run by
    // afterLoading.
    if (loading())
        m_then = Then::Stop;
    else
        m_player->stop();
}

bool PlayerControl::loading() const
{
    return m_nextSource || m_player->mediaStatus() == QMediaPlayer::LoadingMedia;
}

void PlayerControl::resetScreen()
{
    m_errorText.clear();
    m_error->clear();
    if (m_screen)
        m_screen->setCurrentWidget(m_video);
    else
        m_error->hide();
    // The last frame size is forgotten, so the next file's first frame reports its size even when
    // it is the same.
    m_videoSize = QSize();
}

void PlayerControl::afterLoading()
{
    // Runs queued on every status change and does nothing until loading ends.
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        return;
    if (m_nextSource) {
        const QUrl source = *m_nextSource;
        // Cleared first, so from here on later requests see only the player's own loading.
        m_nextSource.reset();
        // A missing file's message stays; it was shown when it was opened.
        if (m_playable)
            resetScreen();
        m_player->setSource(source);
        // Playing and pausing leave the pipeline up: they need not wait.
        if (m_then == Then::Play)
            m_player->play();
        else if (m_then == Then::Pause)
            m_player->pause();
        // A Stop request is kept, so it runs in a later afterLoading, once this new source has
        // left loading.
        if (m_then != Then::Stop)
            m_then = Then::Nothing;
        return;
    }
    // No source was waiting, so a deferred stop runs now.
    if (m_then == Then::Stop)
        m_player->stop();
    m_then = Then::Nothing;
}

qint64 PlayerControl::length() const
{
    // Never negative.
    return std::max<qint64>(m_player->duration(), 0);
}

void PlayerControl::setPlayBarHeight(int pixels)
{
    m_bar->setFixedHeight(pixels);
}

void PlayerControl::takeFrameSize(const QVideoFrame& frame)
{
    const QSize size = frame.size();
    // Invalid, empty or unchanged sizes are skipped, so the signal fires once per new size, not
    // once per frame.
    if (!size.isValid() || size.isEmpty() || size == m_videoSize)
        return;
    m_videoSize = size;
    emit videoSizeChanged(size);
}

void PlayerControl::showBackEndError(const QString& backEndText)
{
    // While a new file waits, errors are the old file's; and one report of
    // a file is enough however many the back end sends.
    if (m_nextSource || !m_errorText.isEmpty() || !m_playable)
        return;
    // The back end's own text goes only to the log; the user sees the localized message.
    qWarning("media back end on %s: %s", qPrintable(m_file), qPrintable(backEndText));
    showError(MediaFailure::unplayableText(m_file));
}

void PlayerControl::showError(const QString& text)
{
    // Once set, this text makes showBackEndError ignore further reports until resetScreen clears
    // it.
    m_errorText = text;
    m_error->setText(m_errorText);
    if (m_screen)
        m_screen->setCurrentWidget(m_error);
    else
        m_error->show();
    emit failed(m_errorText);
}

void PlayerControl::updatePlayButtons()
{
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState;
    if (m_kind == Video) {
        m_play->setIcon(
            style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        m_play->setToolTip(playing ? QStringLiteral("Пауза") : QStringLiteral("Воспроизвести"));
    }
    // Stop is enabled whenever the player is playing or paused.
    m_stop->setEnabled(m_player->playbackState() != QMediaPlayer::StoppedState);
}
