/*
 * Decides whether a fragment's path may reach the media back end, and builds the Russian messages
 * shown when a fragment is missing or will not play.
 */
#include "media/MediaFailure.h"

#include "formats/RegularFile.h"

#include <QDir>

bool MediaFailure::isPlayableFile(const QString& path)
{
    // Looked at, never opened: only a regular file that can be read plays.
    return RegularFile::isRegular(path);
}

QString MediaFailure::missingText(Kind kind, const QString& path)
{
    // Native separators: on Windows "C:/media/a.avi" is shown as "C:\media\a.avi".
    const QString shown = QDir::toNativeSeparators(path);
    return kind == Video ? QStringLiteral("Файл видеофрагмента не найден: %1").arg(shown)
                         : QStringLiteral("Файл звукового фрагмента не найден: %1").arg(shown);
}

QString MediaFailure::unplayableText(const QString& path)
{
    return QStringLiteral(
               "Не удалось воспроизвести %1: файл повреждён или формат не поддерживается")
        .arg(QDir::toNativeSeparators(path));
}
