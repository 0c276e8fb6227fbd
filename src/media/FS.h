#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;

// The full-screen picture: a window as large as the screen without a title
// bar, the picture at its own size in the image `P` (thin border) centred in
// it and cut at the edges when larger. A click on the window or on `P`, or
// Esc, closes it; closing always calls onUnload, which puts the article
// view's base font back.
//   FS::ShowFullScreenPicture(pixmap, [&] { restoreBaseFont(); }, mainWindow);
class FS : public QDialog {
    Q_OBJECT
public:
    FS(const QPixmap& picture, std::function<void()> onUnload, QWidget* parent = nullptr);

    // Shows the picture modally; returns when the window has closed.
    static void ShowFullScreenPicture(const QPixmap& picture, std::function<void()> onUnload,
                                      QWidget* parent);

    // The window's own pointer, a magnifying glass.
    static QCursor pictureCursor();

    QLabel* image() const { return m_p; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitToScreen();
    void setPicture(const QPixmap& picture);

    QLabel* m_p = nullptr;
    std::function<void()> m_onUnload;
    bool m_pressed = false;
};
