#include "tools/SaveOptions.h"

#include "formats/BookPaths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool patternMatches(const QString& pattern, const QString& fileName)
{
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

} // namespace

SaveRequest SaveOptions::textDialog(ExportScope::Command command, const QString& programFolder)
{
    SaveRequest d;
    d.title = QStringLiteral("Сохранить");
    d.confirmOverwrite = true;
    d.folder = programFolder;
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

SaveRequest SaveOptions::mediaDialog(int mediaKind, const QString& mediaPath)
{
    const bool video = mediaKind == Video;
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

int SaveOptions::filterNumber(const QString& barFilter, const QString& path)
{
    const QStringList parts = barFilter.split('|');
    const QString name = QFileInfo(path).fileName();
    const int count = int(parts.size() / 2);
    for (int i = 0; i < count; ++i) {
        for (const QString& pattern : parts[2 * i + 1].split(';', Qt::SkipEmptyParts)) {
            if (patternMatches(pattern.trimmed(), name))
                return i + 1;
        }
    }
    return qMax(count, 1);
}

SaveOptions::TextFormat SaveOptions::textFormat(ExportScope::Command command, int filterNumber)
{
    const int richFilter = command == ExportScope::SaveWithPopup ? 1 : 2;
    return filterNumber == richFilter ? Rich : Plain;
}

QString SaveOptions::withDefaultSuffix(const QString& path, const QString& suffix)
{
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + suffix;
}
