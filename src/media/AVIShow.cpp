#include "media/AVIShow.h"

#include "formats/Twips.h"
#include "media/MediaGeometry.h"
#include "media/PlayerControl.h"
#include "media/ScreenPointer.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>

AVIShow::AVIShow(QWidget* mainWindow)
    // No widget parent: disabling the main window would disable this one too.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow)
{
    setObjectName("AVIShow");
    setWindowTitle(QStringLiteral("Видеофрагмент"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_avi = new PlayerControl(PlayerControl::Video, this);
    m_avi->setObjectName("AVI");
    m_avi->setPlayBarHeight(allowancePixels());
    connect(m_avi, &PlayerControl::videoSizeChanged, this, &AVIShow::fitToVideo);

    resize(Twips::toPixels(3840, logicalDpiX()), Twips::toPixels(1335, logicalDpiY()));
    if (mainWindow) {
        // Keeps the window above the main window without being its child.
        create();
        mainWindow->winId();
        windowHandle()->setTransientParent(mainWindow->windowHandle());
    }
    centreOnScreen();
}

AVIShow::~AVIShow()
{
    enableMainWindow(true);
}

AVIShow* AVIShow::openWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<AVIShow*>(w); open && open->isVisible())
            return open;
    }
    return nullptr;
}

AVIShow* AVIShow::PlayVideo(const QString& path, bool modal, QWidget* mainWindow)
{
    // One video window: a window that is open already plays the new file.
    AVIShow* window = openWindow();
    if (window) {
        window->m_avi->stop();
        window->m_fitted = false;
    } else {
        window = new AVIShow(mainWindow);
    }
    window->m_avi->open(path);
    window->m_avi->play();
    restoreDefaultScreenPointer();
    if (!modal) {
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    if (window->isVisible() && !window->isModal())
        window->hide(); // the modality takes effect at the next showing
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->activateWindow();
    loop.exec(QEventLoop::DialogExec);
    return nullptr;
}

int AVIShow::allowancePixels() const
{
    return Twips::toPixels(MediaGeometry::videoAllowanceTwips, logicalDpiY());
}

void AVIShow::fitToVideo(QSize video)
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    resize(MediaGeometry::videoWindowSize(video, allowancePixels()));
    // The first fit comes just after the window appeared: centre it at its real size.
    if (!m_fitted)
        centreOnScreen();
    m_fitted = true;
}

void AVIShow::centreOnScreen()
{
    const QScreen* s = m_mainWindow ? m_mainWindow->screen() : screen();
    if (!s)
        return;
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

void AVIShow::resizeEvent(QResizeEvent* event)
{
    // The video gets the window less the allowance, which the play bar fills.
    m_avi->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void AVIShow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        enableMainWindow(!isActiveWindow());
        if (isActiveWindow())
            m_avi->setFocus();
    }
    QWidget::changeEvent(event);
}

void AVIShow::closeEvent(QCloseEvent* event)
{
    m_avi->stop();
    enableMainWindow(true);
    QWidget::closeEvent(event);
}

void AVIShow::enableMainWindow(bool enable)
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(enable);
}
