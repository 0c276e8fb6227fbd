/*
 * Runs the audio window: a frameless-parent dialog holding a sound-only PlayerControl. The control
 * starts playing when a file is loaded, and the window is centred on the main window's screen. The
 * caption shows the length once it is known. The main window stays disabled from construction
 * until destruction. The window deletes itself when closed.
 */
#include "media/WAVPlay.h"

#include "formats/Twips.h"
#include "media/AudioCaption.h"
#include "media/PlayerControl.h"
#include "media/ScreenPointer.h"

#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

WAVPlay::WAVPlay(QWidget* mainWindow)
    // No widget parent: disabling the main window would disable this one too.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow)
{
    setObjectName("WAVPlay");
    setWindowTitle(AudioCaption::title());
    setAttribute(Qt::WA_DeleteOnClose);

    m_wav = new PlayerControl(PlayerControl::Audio, this);
    m_wav->setObjectName("WAV");
    // A minimum width of 4695 twips, converted at the window's horizontal logical dpi.
    m_wav->setMinimumWidth(Twips::toPixels(4695, logicalDpiX()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With a fixed-size constraint, the dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_wav);
    connect(m_wav, &PlayerControl::lengthChanged, this, &WAVPlay::showLength);
    // A closed window is silent at once, not when it is deleted later.
    connect(this, &QDialog::finished, m_wav, &PlayerControl::stop);

    if (mainWindow) {
        // The window needs a native handle before windowHandle() is non-null. The main window's
        // handle is forced too, so the transient parent can keep this window above the main one
        // without widget parentage.
        create();
        mainWindow->winId();
        windowHandle()->setTransientParent(mainWindow->windowHandle());
        mainWindow->setEnabled(false);
    }
}

WAVPlay::~WAVPlay()
{
    // The QPointer is null if the main window was already deleted, so nothing is re-enabled then.
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

void WAVPlay::load(const QString& path)
{
    m_wav->open(path);
    m_wav->play();
    // If the length is still 0, showLength ignores it, and lengthChanged supplies it later.
    showLength(m_wav->length());
    // The size is settled before frameGeometry is read, so the centring uses the final size.
    adjustSize();
    if (const QScreen* s = m_mainWindow ? m_mainWindow->screen() : screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    restoreDefaultScreenPointer();
}

void WAVPlay::PlayAudio(const QString& path, QWidget* mainWindow)
{
    auto* window = new WAVPlay(mainWindow);
    window->load(path);
    // exec returns on close, and WA_DeleteOnClose has the window deleted by then, so it must not
    // be used afterwards.
    window->exec(); // deletes the window on return
}

WAVPlay* WAVPlay::startAudio(const QString& path, QWidget* mainWindow)
{
    auto* window = new WAVPlay(mainWindow);
    window->load(path);
    window->setModal(true);
    window->show();
    return window;
}

void WAVPlay::showLength(qint64 milliseconds)
{
    // The length arrives once the player has read the file.
    if (milliseconds > 0)
        setWindowTitle(AudioCaption::caption(milliseconds));
}
