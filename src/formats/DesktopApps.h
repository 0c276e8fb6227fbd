#pragma once

#include <QString>
#include <QStringList>

// Whether the desktop has a program for a file, by the freedesktop.org rules:
// the file's type (and the types it belongs to, but never the catch-all
// "application/octet-stream") is named by an installed desktop entry, through
// "mimeapps.list" (default and added associations, less the removed ones) or
// the "mimeinfo.cache" of an applications folder. Launching a file never says
// whether anything showed it, so the reader asks first.
//   if (!DesktopApps::hasProgramFor("/book/Quillet.hlp")) report(...);
class DesktopApps {
public:
    // The user's and the system's folders, as the desktop names them.
    static bool hasProgramFor(const QString& path);
    // Opens the file with the desktop's program for it; false when there is
    // none or it could not be started.
    static bool open(const QString& path);

    // The same with the folders given: configDirs hold "mimeapps.list",
    // applicationDirs the desktop entries with their "mimeapps.list" and
    // "mimeinfo.cache"; each list goes from the most to the least important.
    static bool hasProgramFor(const QStringList& mimeTypes, const QStringList& configDirs,
                              const QStringList& applicationDirs);

    // The type of the file and the types it belongs to, most exact first.
    static QStringList typesOf(const QString& path);
};
