#pragma once

#include <QString>

// What the player windows say when a fragment does not play, in the reader's
// language; the media back end's own English text never reaches the user.
// Only a regular file goes to the back end: a folder, a FIFO or a device is
// taken as missing without being opened (opening a FIFO would block).
//   MediaFailure::isPlayableFile("/media/FILM.AVI")  // false: no such file
//   MediaFailure::missingText(MediaFailure::Video, "/media/FILM.AVI")
//       == "Файл видеофрагмента не найден: /media/FILM.AVI"
class MediaFailure {
public:
    enum Kind { Video, Audio };

    static bool isPlayableFile(const QString& path);
    static QString missingText(Kind kind, const QString& path);
    // "Не удалось воспроизвести /media/FILM.AVI: файл повреждён или формат не поддерживается"
    static QString unplayableText(const QString& path);
};
