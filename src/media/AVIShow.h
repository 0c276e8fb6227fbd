#pragma once

#include <QPointer>
#include <QWidget>

class PlayerControl;

// The video window "Видеофрагмент": the control `AVI` fills it, the video
// above a play bar 350 twips high. When the video's size becomes known the
// window takes that size plus the bar, unless it is minimised or maximised.
// While it is the active window the main window is disabled; it is enabled
// again when another window becomes active and when this one closes. The
// window deletes itself on close; there is at most one.
//   AVIShow::PlayVideo(MediaFolder + "FILM.AVI", false, mainWindow);
class AVIShow : public QWidget {
    Q_OBJECT
public:
    explicit AVIShow(QWidget* mainWindow);
    ~AVIShow() override;

    // Opens and plays the file, shows the window and, when modal, returns
    // after it has closed (nullptr then); otherwise returns the window. A
    // video window that is open already takes the new file.
    static AVIShow* openWindow();
    static AVIShow* PlayVideo(const QString& path, bool modal, QWidget* mainWindow);

    PlayerControl* control() const { return m_avi; }
    int allowancePixels() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitToVideo(QSize video);
    void centreOnScreen();
    void enableMainWindow(bool enable);

    PlayerControl* m_avi = nullptr;
    QPointer<QWidget> m_mainWindow;
    bool m_fitted = false;
};
