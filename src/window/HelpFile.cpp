/*
 * Finds the help file under the program folder and opens it, returning a message for the reader on
 * failure and an empty text on success.
 */
#include "window/HelpFile.h"

#include "formats/BookPaths.h"
#include "formats/DesktopApps.h"

#include <QDir>
#include <QFileInfo>

namespace HelpFile {

QString path(const QString& programFolder)
{
    return resolveBookPath(programFolder, QStringLiteral("\\Quillet.hlp"));
}

QString open(const QString& programFolder, const Opener& opener)
{
    const QString help = path(programFolder);
    const QString shown = QDir::toNativeSeparators(help);
    if (!QFileInfo(help).isFile())
        return QStringLiteral("Файл справки «%1» не найден.").arg(shown);
    // An empty opener falls back to the desktop's program for the file.
    const bool opened = opener ? opener(help) : DesktopApps::open(help);
    if (!opened)
        return QStringLiteral("Не найдена программа, которая открывает файл справки «%1».")
            .arg(shown);
    return QString();
}

} // namespace HelpFile
