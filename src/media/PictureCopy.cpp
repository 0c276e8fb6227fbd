#include "media/PictureCopy.h"

#include "formats/AtomicFile.h"
#include "formats/BookPaths.h"
#include "formats/RegularFile.h"

#include <QFile>

QString PictureCopy::proposedName(const QString& picturePath)
{
    const QString name = lastPathComponent(picturePath);
    return name.isEmpty() ? QStringLiteral("Picture.BMP") : name;
}

bool PictureCopy::copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!RegularFile::isRegular(source) || !in.open(QIODevice::ReadOnly))
        return false;
    AtomicFile out(target);
    bool ok = out.open();
    constexpr qint64 chunk = 64 * 1024;
    while (ok && !in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        ok = in.error() == QFileDevice::NoError && out.write(bytes);
    }
    return ok && out.commit();
}
