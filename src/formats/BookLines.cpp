#include "formats/BookLines.h"

#include <QFile>

QList<QByteArray> readBookLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return lines;
}

QList<QByteArrayView> splitBookLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    lines.reserve(bytes.size() / 32 + 1);
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(at, end - at);
        lines.append(line.endsWith('\r') ? line.chopped(1) : line);
        at = next;
    }
    return lines;
}
