/*
 * Default addFile(): reads the whole range into memory at once, then stores it through add().
 */
#include "export/ExportSink.h"

#include "export/FileHandle.h"

bool ExportSink::addFile(const QString& name, int fd, qint64 offset, qint64 size, bool compress)
{
    QByteArray bytes;
    QString why;
    if (!FileHandle::read(fd, offset, size, &bytes, &why))
        return fail(why);
    return add(name, bytes, compress);
}
