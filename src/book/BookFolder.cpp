#include "book/BookFolder.h"

#include "formats/BookPaths.h"

#include <QDir>
#include <QFileInfo>

namespace BookFolder {

bool isBook(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(resolveBookPath(folder, "\\RES\\Resource03.Dat")).isFile();
}

QString around(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo(dir).isDir())
        dir = QFileInfo(dir).path();
    for (;;) {
        if (isBook(dir))
            return dir;
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return {};
        dir = parent;
    }
}

} // namespace BookFolder
