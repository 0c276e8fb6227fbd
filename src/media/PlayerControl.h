#pragma once

#include <QSize>
#include <QUrl>
#include <QWidget>

#include <optional>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVideoFrame;
class QVideoWidget;

// The multimedia control of the player windows: opens a file by path,
// plays it and offers its own play bar. The video kind shows the picture
// above the bar (play/pause, stop, position); the sound kind has only the
// bar (play, pause, stop, position). A path that is no regular file is
// reported missing and never reaches the back end; a file that does not play
// is reported too, both in the control and in MediaFailure's words. A file
// opened or a stop asked for while the player still loads the file before
// waits for that load.
//   auto* avi = new PlayerControl(PlayerControl::Video, window);
//   avi->open("/media/FILM.AVI");  avi->play();
class PlayerControl : public QWidget {
    Q_OBJECT
public:
    enum Kind { Video, Audio };

    PlayerControl(Kind kind, QWidget* parent = nullptr);

    // The path may be written Windows-style; it is matched without regard to case.
    void open(const QString& path);
    void play();
    void pause();
    void stop();

    // The length in milliseconds; 0 until the player knows it.
    qint64 length() const;
    // The size of the video's frames; invalid until the first frame.
    QSize videoSize() const { return m_videoSize; }
    QString errorText() const { return m_errorText; }

    void setPlayBarHeight(int pixels);
    QMediaPlayer* player() const { return m_player; }

signals:
    void lengthChanged(qint64 milliseconds);
    // The video's size became known or changed.
    void videoSizeChanged(QSize size);
    void failed(const QString& errorText);

private:
    QWidget* createPlayBar();
    QToolButton* addButton(QWidget* bar, const QString& name, int standardIcon,
                           const QString& toolTip);
    bool loading() const;
    void resetScreen();
    void afterLoading();
    void takeFrameSize(const QVideoFrame& frame);
    void showError(const QString& text);
    void showBackEndError(const QString& backEndText);
    void updatePlayButtons();

    Kind m_kind;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
    QStackedWidget* m_screen = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_bar = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_stop = nullptr;
    QSlider* m_position = nullptr;
    QSize m_videoSize;
    QString m_file; // absolute, as the messages name it
    bool m_playable = false;
    QString m_errorText;
    // Qt's GStreamer back end can deadlock when the pipeline is taken down
    // while it still loads a file (its decoder adding pads as the source
    // changes): what would take it down waits here for the load to end.
    enum class Then { Nothing, Play, Pause, Stop };
    std::optional<QUrl> m_nextSource;
    Then m_then = Then::Nothing;
};
