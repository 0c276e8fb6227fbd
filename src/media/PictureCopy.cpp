#include "media/PictureCopy.h"

#include "formats/BookPaths.h"

#include <QFile>
#include <QSaveFile>

QString PictureCopy::proposedName(const QString& picturePath)
{
    const QString name = lastPathComponent(picturePath);
    return name.isEmpty() ? QStringLiteral("Picture.BMP") : name;
}

bool PictureCopy::copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
