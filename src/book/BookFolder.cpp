/*
 * Finds the folder of a book from a path the user gives. existingPath matches the path on disk,
 * and around steps up to a folder, then climbs parent by parent until isBook sees the contents
 * file there.
 */
#include "book/BookFolder.h"

#include "formats/BookPaths.h"

#include <QDir>
#include <QFileInfo>

namespace BookFolder {

bool isBook(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(resolveBookPath(folder, BookFiles::contents)).isFile();
}

QString existingPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString real = QFileInfo::exists(absolute) ? absolute : resolveNativePath(absolute);
    return QFileInfo::exists(real) ? real : QString();
}

QString around(const QString& path)
{
    QString dir = existingPath(path);
    if (dir.isEmpty())
        return {};
    if (!QFileInfo(dir).isDir())
        dir = QFileInfo(dir).path();
    for (;;) {
        if (isBook(dir))
            return dir;
        const QString parent = QFileInfo(dir).path();
        // At the filesystem root a folder is its own parent, which ends the climb.
        if (parent == dir)
            return {};
        dir = parent;
    }
}

} // namespace BookFolder
