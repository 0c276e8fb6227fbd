/*
 * Routes the thumbnail menu's zoom, save and print items and the pane's full-screen requests to
 * the pictures pane and to the full-screen, save and print helpers. Each command reads the pane's
 * selected thumbnail at the moment it fires. Every full-screen path goes through showFullScreen,
 * which hands m_afterFullScreen on to run once the picture closes.
 */
#include "window/PictureCommands.h"

#include "media/FS.h"
#include "media/PicturePrint.h"
#include "media/PictureSave.h"
#include "media/PicturesPane.h"
#include "window/MainMenus.h"

#include <QAction>
#include <QWidget>

// Parented to the window, so the commands are deleted along with it.
PictureCommands::PictureCommands(PicturesPane* pane, const MainMenuItems& m, QWidget* window,
                                 std::function<void()> afterFullScreen)
    : QObject(window), m_pane(pane), m_window(window), m_afterFullScreen(std::move(afterFullScreen))
{
    connect(m.zoom, &QAction::triggered, this,
            [this] { showFullScreen(m_pane->pixmap(m_pane->selectedThumbnail())); });
    connect(m.savePic, &QAction::triggered, this, &PictureCommands::saveSelected);
    connect(m.printPic, &QAction::triggered, this, &PictureCommands::printSelected);
    connect(m_pane, &PicturesPane::fullScreenRequested, this,
            [this](int, const QPixmap& picture) { showFullScreen(picture); });
}

void PictureCommands::showFullScreen(const QPixmap& picture)
{
    FS::ShowFullScreenPicture(picture, m_afterFullScreen, m_window);
}

void PictureCommands::showPictureFile(const QString& path)
{
    showFullScreen(m_pane->pictureFor(path));
}

void PictureCommands::saveSelected()
{
    const QString path = m_pane->picturePath(m_pane->selectedThumbnail());
    // An empty path for the selected thumbnail saves nothing.
    if (!path.isEmpty())
        PictureSave::save(path, m_window);
}

void PictureCommands::printSelected()
{
    PicturePrint::printOnDefaultPrinter(m_pane->pixmap(m_pane->selectedThumbnail()), m_window);
}
