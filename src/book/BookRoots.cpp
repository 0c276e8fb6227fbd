/*
 * Decides whether a path lies within the book's own folders by comparing real paths. realPath
 * resolves the nearest existing folder and keeps the rest as written. isOrdinaryFolder rejects a
 * media folder that overlaps a system tree or holds a shared folder. The constructor stores real
 * roots, and contains resolves each path the same way before a prefix test.
 */
#include "book/BookRoots.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Folders whose contents are the system's: nothing in or below them is a book's.
const char* const kSystemTrees[] = {"/usr",    "/bin", "/sbin", "/lib", "/lib32", "/lib64",
                                    "/libx32", "/etc", "/proc", "/dev", "/sys",   "/boot",
                                    "/run",    "/var", "/opt",  "/snap"};
// Folders that hold everybody's files: a book may lie below them, not be one.
const char* const kSharedFolders[] = {"/tmp", "/home", "/root", "/media", "/mnt", "/srv"};

bool isUnder(const QString& path, const QString& folder)
{
    // Every absolute path lies under "/". For other folders the added '/' keeps "/usr" from
    // matching "/usrx".
    if (folder == QLatin1String("/"))
        return path.startsWith('/');
    return path == folder || path.startsWith(folder + '/');
}

QString real(const QString& path)
{
    return BookRoots::realPath(path);
}

} // namespace

QString BookRoots::realPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Backslashes become slashes first, so "/books/fish/media\\" cleans to "/books/fish/media".
    QString p = QDir::cleanPath(QFileInfo(QString(path).replace('\\', '/')).absoluteFilePath());
    // The nearest existing folder is resolved; the rest is kept as written.
    QString rest;
    while (!QFileInfo::exists(p)) {
        const QFileInfo info(p);
        const QString parent = info.path();
        // No part of the path exists, even at the root, so the cleaned path is returned
        // unresolved.
        if (parent == p)
            return p;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + '/' + rest;
        p = parent;
    }
    const QString resolved = QFileInfo(p).canonicalFilePath();
    if (rest.isEmpty())
        return resolved;
    return QDir::cleanPath(resolved + '/' + rest);
}

bool BookRoots::isOrdinaryFolder(const QString& folder)
{
    const QString f = real(folder);
    if (f.isEmpty() || f == QLatin1String("/"))
        return false;
    QStringList shared;
    for (const char* s : kSharedFolders)
        shared << real(QString::fromLatin1(s));
    shared << real(QDir::homePath());
    for (const char* s : kSystemTrees) {
        const QString system = real(QString::fromLatin1(s));
        // Both directions are tested, so a folder inside a system tree and a folder that holds one
        // are both rejected.
        if (isUnder(f, system) || isUnder(system, f))
            return false;
    }
    for (const QString& s : shared) {
        // A folder below a shared one, such as a subfolder of home, still passes.
        if (isUnder(s, f)) // the folder itself or an ancestor of it
            return false;
    }
    return true;
}

BookRoots::BookRoots(const QString& programFolder, const QString& mediaFolder,
                     bool mediaChosenByUser)
{
    if (!programFolder.isEmpty())
        m_roots << real(programFolder);
    // A folder the user chose skips the check and is stored even when it is a system folder.
    if (!mediaFolder.isEmpty() && (mediaChosenByUser || isOrdinaryFolder(mediaFolder)))
        m_roots << real(mediaFolder);
}

bool BookRoots::contains(const QString& path) const
{
    const QString p = real(path);
    for (const QString& root : m_roots) {
        if (!root.isEmpty() && isUnder(p, root))
            return true;
    }
    return false;
}
