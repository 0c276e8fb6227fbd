/*
 * Splits book files into lines: readBookLines reads the file through RegularFile within limit and
 * copies the views that splitBookLines cuts out of the bytes.
 */
#include "formats/BookLines.h"

#include "formats/RegularFile.h"

QList<QByteArray> readBookLines(const QString& path, qint64 limit)
{
    const RegularFile::Read r = RegularFile::read(path, limit);
    QList<QByteArray> lines;
    for (const QByteArrayView line : splitBookLines(r.bytes))
        lines.append(line.toByteArray());
    return lines;
}

QList<QByteArrayView> splitBookLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    lines.reserve(bytes.size() / 32 + 1);
    // LF ends lines whenever any LF occurs or no CR does; for "a\r\nb" that gives "a\r" and "b",
    // and the trailing CR is then dropped.
    const char endByte = bytes.contains('\n') || !bytes.contains('\r') ? '\n' : '\r';
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf(endByte, at);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(at, end - at);
        lines.append(line.endsWith('\r') ? line.chopped(1) : line);
        at = next;
    }
    return lines;
}
