#pragma once

#include <QString>

class QWidget;

// The picture save command: asks for a file name in the save dialog
// ("Сохранение рисунка", the name after the picture's last "\") and copies
// the picture file there, replacing what is there (the dialog asks first
// when an earlier text save switched its overwrite question on). Cancel and
// a picture missing from the book end it silently; a failed write is
// reported as every failed write is (Dialogs::reportWriteFailure).
//   PictureSave::save("D:\\MEDIA\\MAP.GIF", mainWindow);
class PictureSave {
public:
    static QString dialogTitle();
    static QString dialogFilter();

    // True when the picture was copied.
    static bool save(const QString& picturePath, QWidget* parent);
};
