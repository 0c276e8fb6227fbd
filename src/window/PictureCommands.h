#pragma once

#include <QObject>

#include <functional>

class PicturesPane;
class QPixmap;
class QString;
class QWidget;
struct MainMenuItems;

// The pictures shown full screen and the thumbnail menu's items: a double
// click on a thumbnail or "Увеличить" shows it full screen, "Сохранить как"
// and "Печать" save and print the selected one, and a picture link shows
// its file (or its thumbnail when the file cannot be read). Once a
// full-screen picture closes, afterFullScreen runs (the article's font
// comes back).
//   auto* pictures = new PictureCommands(pane, menus, form, [&] { display.applyBaseFont(); });
class PictureCommands : public QObject {
    Q_OBJECT
public:
    PictureCommands(PicturesPane* pane, const MainMenuItems& m, QWidget* window,
                    std::function<void()> afterFullScreen);

    void showFullScreen(const QPixmap& picture);
    void showPictureFile(const QString& path);

private:
    void saveSelected();
    void printSelected();

    PicturesPane* m_pane;
    QWidget* m_window;
    std::function<void()> m_afterFullScreen;
};
