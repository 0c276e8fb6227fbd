/*
 * Decides whether the desktop has a program for a file by reading the association lists itself.
 * typesOf gives the file's MIME type with its aliases and ancestors. hasProgramFor gathers, from
 * each folder's mimeapps.list and mimeinfo.cache, the desktop entry ids offered for those types
 * and the ids removed for them. It succeeds on the first offered id that is not removed and has a
 * desktop file in an applications folder. open launches the file only after that check.
 */
#include "formats/DesktopApps.h"

#include "formats/BookLimits.h"
#include "formats/RegularFile.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The desktop entries that the lists name for the file's types.
struct Named {
    // Ids in the order the folders and files were read, duplicates kept.
    QStringList offered; // default and added associations, the cache
    QSet<QString> removed;
};

void readList(const QString& path, const QStringList& types, Named& named)
{
    const RegularFile::Read r = RegularFile::read(path, BookLimits::kIniBytes);
    // A list that RegularFile does not read is skipped, leaving named as it was.
    if (!r.ok())
        return;
    QString section;
    for (const QString& raw : QString::fromUtf8(r.bytes).split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            section = line;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Lines without a key before "=", or whose key is none of the types, are ignored; keys
        // must match a type exactly.
        if (eq <= 0 || !types.contains(line.left(eq).trimmed()))
            continue;
        const QStringList ids = line.mid(eq + 1).split(';', Qt::SkipEmptyParts);
        // A removal in any list hides the id for every list, whichever folder offered it.
        if (section == QLatin1String("[Removed Associations]")) {
            for (const QString& id : ids)
                named.removed.insert(id.trimmed());
        } else if (section == QLatin1String("[Default Applications]") ||
                   section == QLatin1String("[Added Associations]") ||
                   section == QLatin1String("[MIME Cache]")) {
            for (const QString& id : ids)
                named.offered << id.trimmed();
        }
    }
}

// "kde-okular.desktop" may also live as "kde/okular.desktop".
bool installed(const QString& id, const QStringList& applicationDirs)
{
    QString nested = id;
    // Only the first dash is turned, so "a-b-c.desktop" is also tried as "a/b-c.desktop".
    if (const qsizetype dash = nested.indexOf('-'); dash > 0)
        nested[dash] = '/';
    for (const QString& dir : applicationDirs) {
        if (QFileInfo(dir + '/' + id).isFile() || QFileInfo(dir + '/' + nested).isFile())
            return true;
    }
    return false;
}

} // namespace

bool DesktopApps::hasProgramFor(const QString& path)
{
    return hasProgramFor(typesOf(path),
                         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

bool DesktopApps::open(const QString& path)
{
    return hasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopApps::hasProgramFor(const QStringList& mimeTypes, const QStringList& configDirs,
                                const QStringList& applicationDirs)
{
    if (mimeTypes.isEmpty())
        return false;
    Named named;
    for (const QString& dir : configDirs)
        readList(dir + QStringLiteral("/mimeapps.list"), mimeTypes, named);
    for (const QString& dir : applicationDirs) {
        readList(dir + QStringLiteral("/mimeapps.list"), mimeTypes, named);
        readList(dir + QStringLiteral("/mimeinfo.cache"), mimeTypes, named);
    }
    for (const QString& id : named.offered) {
        if (!named.removed.contains(id) && installed(id, applicationDirs))
            return true;
    }
    return false;
}

QStringList DesktopApps::typesOf(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{type.name()};
    types += type.aliases();
    types += type.allAncestors();
    // The catch-all type is dropped, so a program that takes any file does not count.
    types.removeAll(QStringLiteral("application/octet-stream"));
    return types;
}
