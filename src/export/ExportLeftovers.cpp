/*
 * Keeps the list of folders where exports write temporary names, one UTF-8 path per line, and
 * removes the leftovers in each at start. One process-wide mutex covers every read and write of
 * the list, so note() and removeCutOff() in one process do not lose each other's changes. A name
 * is judged by first cutting off the suffixes that libzim and libzip add, then asking AtomicFile
 * about the temporary name that remains.
 */
#include "export/ExportLeftovers.h"

#include "formats/AtomicFile.h"
#include "formats/UserSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

namespace {

QMutex& listLock()
{
    static QMutex lock;
    return lock;
}

QStringList readList()
{
    QFile file(ExportLeftovers::listPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            folders << QString::fromUtf8(line);
    }
    return folders;
}

void writeList(const QStringList& folders)
{
    // An empty list removes the file instead of leaving it empty.
    if (folders.isEmpty()) {
        QFile::remove(ExportLeftovers::listPath());
        return;
    }
    QDir().mkpath(QFileInfo(ExportLeftovers::listPath()).path());
    // The settings folder is made first; AtomicFile writes the list.
    AtomicFile::write(ExportLeftovers::listPath(), (folders.join('\n') + '\n').toUtf8());
}

// The temporary name that a leftover was made from: libzim and libzip add
// their own suffixes to the name that an archive is written to.
QString temporaryNameOf(const QString& name)
{
    static const QRegularExpression zimSuffix(QStringLiteral(
        "\\.tmp(\\.tmp|_fulltext\\.idx\\.tmp|_title\\.idx\\.tmp|\\.[A-Za-z0-9]{6})$"));
    const QRegularExpressionMatch m = zimSuffix.match(name);
    // Keeps the name up to and including the first ".tmp" of the matched suffix: "fish.tmp.Ab12Cd"
    // matches at index 4 and becomes "fish.tmp".
    return m.hasMatch() ? name.left(m.capturedStart() + 4) : name;
}

// Whether a folder still holds a temporary name of a running export.
bool exportRunningIn(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString temp = temporaryNameOf(name);
        // A temporary name that is not a leftover belongs to an export still running.
        if (AtomicFile::isTemporaryName(temp) && !AtomicFile::isLeftover(temp))
            return true;
    }
    return false;
}

} // namespace

namespace ExportLeftovers {

QString listPath()
{
    return UserSettingsFile::folder() + QStringLiteral("/exports.lst");
}

void note(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    QMutexLocker locked(&listLock());
    QStringList folders = readList();
    // A folder already in the list is not added again.
    if (folders.contains(folder))
        return;
    folders << folder;
    writeList(folders);
}

int removeIn(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!AtomicFile::isLeftover(temporaryNameOf(name)))
            continue;
        const QFileInfo entry(dir.filePath(name));
        // Folders are removed whole, but a symbolic link is removed as a link and not followed.
        const bool gone = entry.isDir() && !entry.isSymLink()
                              ? QDir(entry.filePath()).removeRecursively()
                              : QFile::remove(entry.filePath());
        if (gone)
            ++removed;
    }
    return removed;
}

int removeCutOff()
{
    QMutexLocker locked(&listLock());
    int removed = 0;
    QStringList kept;
    for (const QString& folder : readList()) {
        removed += removeIn(folder);
        // A folder stays listed only while an export is still running there.
        if (exportRunningIn(folder))
            kept << folder;
    }
    writeList(kept);
    return removed;
}

} // namespace ExportLeftovers
