#include "media/MediaFailure.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool MediaFailure::isPlayableFile(const QString& path)
{
    // stat() follows a link and opens nothing; only a regular file plays.
    struct stat s {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &s) == 0 &&
           S_ISREG(s.st_mode);
}

QString MediaFailure::missingText(Kind kind, const QString& path)
{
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
