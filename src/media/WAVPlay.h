#pragma once

#include <QDialog>
#include <QPointer>

class PlayerControl;

// The audio window "Аудиофрагмент": a fixed dialog with the play bar of the
// control `WAV`. Its caption tells the fragment's length once the player
// knows it ("Аудиофрагмент (12,34 c)"). The main window is disabled while it
// exists.
//   WAVPlay::PlayAudio(MediaFolder + "SONG.WAV", mainWindow);
class WAVPlay : public QDialog {
    Q_OBJECT
public:
    explicit WAVPlay(QWidget* mainWindow);
    ~WAVPlay() override;

    // Opens and plays the file and shows the window modally.
    static void PlayAudio(const QString& path, QWidget* mainWindow);
    // The same without waiting: the window is shown, deletes itself on close.
    static WAVPlay* startAudio(const QString& path, QWidget* mainWindow);

    PlayerControl* control() const { return m_wav; }

private:
    void load(const QString& path);
    void showLength(qint64 milliseconds);

    PlayerControl* m_wav = nullptr;
    QPointer<QWidget> m_mainWindow;
};
