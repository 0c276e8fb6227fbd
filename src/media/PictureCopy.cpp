/*
 * Proposes the save name from a picture path and copies the bytes of a regular source file into an
 * AtomicFile target. The target is committed only after every chunk has been read and written.
 */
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

bool PictureCopy::copyReplacing(const QString& source, const QString& target, QString* error)
{
    // On each failure the reason is stored, when error is given, and false is returned.
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(source);
    // The source is checked before it is opened, so a file that is not regular is never opened.
    if (!RegularFile::isRegular(source))
        return failed(RegularFile::problem(source, RegularFile::NotRegular));
    if (!in.open(QIODevice::ReadOnly))
        return failed(in.errorString());
    AtomicFile out(target);
    if (!out.open())
        return failed(out.errorString());
    constexpr qint64 chunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (in.error() != QFileDevice::NoError)
            return failed(in.errorString());
        if (!out.write(bytes))
            return failed(out.errorString());
    }
    // When commit fails, its reason goes through failed; when it succeeds, failed is not called.
    return out.commit() || failed(out.errorString());
}
