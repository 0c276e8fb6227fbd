/*
 * Builds the save dialog requests for text and media and reads the reader's choice back: the
 * chosen filter's number decides plain or rich text, and a suffix is added only when the typed
 * name has none.
 */
#include "tools/SaveOptions.h"

#include "formats/BookPaths.h"

#include <QFileInfo>
#include <QStringList>

SaveRequest SaveOptions::textDialog(ExportScope::Command command, const QString& programFolder)
{
    SaveRequest d;
    d.title = QStringLiteral("Сохранить");
    d.confirmOverwrite = true;
    d.filterExtension = true;
    d.folder = programFolder;
    // The pop-up save offers RTF and all files only, so its filter list has no plain-text entry.
    if (command == ExportScope::SaveWithPopup) {
        d.filter = QStringLiteral("Файлы RTF (*.RTF)|*.rtf|Все файлы (*.*)|*.*");
        d.fileName = QStringLiteral("Text.RTF");
    } else {
        d.filter = QStringLiteral(
            "Файлы Quillet (*.txt)|*.txt|Файлы RTF (*.RTF)|*.rtf|Все файлы (*.*)|*.*");
        d.fileName = QStringLiteral("QuilletFile.txt");
    }
    return d;
}

SaveRequest SaveOptions::mediaDialog(MediaKind mediaKind, const QString& mediaPath)
{
    const bool video = mediaKind == MediaKind::Video;
    SaveRequest d;
    d.confirmOverwrite = true;
    d.title = video ? QStringLiteral("Сохранение видеофрагмента")
                    : QStringLiteral("Сохранение аудиофрагмента");
    d.filter = video ? QStringLiteral("Видео для Windows (*.AVI)|*.AVI")
                     : QStringLiteral("Звук для Windows (*.WAV)|*.WAV");
    d.defaultSuffix = video ? QStringLiteral("avi") : QStringLiteral("wav");
    d.fileName = lastPathComponent(mediaPath);
    if (d.fileName.isEmpty())
        d.fileName = video ? QStringLiteral("Movie.AVI") : QStringLiteral("Sound.WAV");
    return d;
}

SaveOptions::TextFormat SaveOptions::textFormat(ExportScope::Command command, int filterNumber)
{
    // Filter numbers count from 1: RTF is the first entry for the pop-up save and the second
    // otherwise; any other number, such as all files, gives plain text.
    const int richFilter = command == ExportScope::SaveWithPopup ? 1 : 2;
    return filterNumber == richFilter ? Rich : Plain;
}

QString SaveOptions::withDefaultSuffix(const QString& path, const QString& suffix)
{
    // For example, notes.txt stays as it is while notes with suffix txt becomes notes.txt; an
    // empty suffix leaves any path alone.
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + suffix;
}

QString SaveOptions::withFilterSuffix(const SaveRequest& request, const SaveChoice& choice)
{
    return withDefaultSuffix(choice.path, request.filterSuffix(choice.filter));
}
