/*
 * Builds a site as files in a temporary folder beside the target and makes it appear with one
 * rename. open() checks that the target may be replaced and creates the folder. add() and
 * addFile() create each file new inside it. commit() syncs, moves any earlier export aside,
 * renames, then removes the old export. The first failure is kept, and the destructor removes an
 * unfinished folder.
 */
#include "export/SiteSink.h"

#include "export/FileHandle.h"
#include "formats/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

SiteSink::SiteSink(QString target) : m_target(QDir::cleanPath(QDir(target).absolutePath())) {}

QString SiteSink::targetIn(const QString& chosen, const QString& bookName)
{
    const QString folder = QDir::cleanPath(QDir(chosen).absolutePath());
    // A chosen folder with no entries, hidden and system ones included, is used as it is.
    // Otherwise the book's name gets -2, -3, ... until unused; a dangling symlink counts as used.
    if (QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return folder;
    const QString base = bookName.isEmpty() ? QStringLiteral("site") : bookName;
    QString name = base;
    for (int k = 2;
         QFileInfo::exists(folder + '/' + name) || QFileInfo(folder + '/' + name).isSymLink(); ++k)
        name = base + '-' + QString::number(k);
    return folder + '/' + name;
}

SiteSink::~SiteSink()
{
    if (!m_temp.isEmpty())
        QDir(m_temp).removeRecursively();
}

QString SiteSink::temporaryName() const
{
    // Six characters from 62, with the process id, keep the temporary names of parallel exports
    // apart.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return m_target + QStringLiteral(".orvanta-%1-%2.tmp").arg(qint64(::getpid())).arg(tag);
}

bool SiteSink::fail(const QString& path, const QString& reason)
{
    if (m_error.isEmpty())
        m_error = AtomicFile::failureMessage(path, reason);
    return false;
}

bool SiteSink::open()
{
    const QFileInfo target(m_target);
    if (target.exists() || target.isSymLink()) {
        // A symlink is never replaced, even one to a folder; a real folder is replaced only when
        // empty or holding index.html.
        const bool replaceable =
            target.isDir() && !target.isSymLink() &&
            (QDir(m_target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ||
             QFileInfo(m_target + QStringLiteral("/index.html")).isFile());
        if (!replaceable)
            return fail(m_target, QStringLiteral("Это не пустая папка и не прежний экспорт: она "
                                                 "не будет заменена."));
    }
    const QString temp = temporaryName();
    if (!QDir().mkdir(temp))
        return fail(temp, QStringLiteral("Не удалось создать папку."));
    m_temp = temp;
    return true;
}

bool SiteSink::create(const QString& name, QFile* file)
{
    // Nothing is written before open() succeeded or after the first failure.
    if (m_temp.isEmpty() || !m_error.isEmpty())
        return false;
    const QString path = m_temp + '/' + name;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(path, QStringLiteral("Не удалось создать папку."));
    file->setFileName(path);
    // NewOnly refuses an existing file, so a name given twice fails instead of overwriting the
    // first.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(path, file->errorString());
    return true;
}

bool SiteSink::add(const QString& name, const QByteArray& bytes, bool)
{
    QFile file;
    if (!create(name, &file))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.fileName(), file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.fileName(), file.errorString());
    return true;
}

bool SiteSink::addFile(const QString& name, int fd, qint64 offset, qint64 size, bool)
{
    QFile file;
    if (!create(name, &file))
        return false;
    QString why;
    // The range is copied to offset 0 of the new file; QFile closes it when this returns.
    if (!FileHandle::copy(fd, offset, size, file.handle(), 0, &why))
        return fail(file.fileName(), why);
    return true;
}

bool SiteSink::commit()
{
    if (m_temp.isEmpty() || !m_error.isEmpty())
        return false;
    // The files reach the disk before the folder takes its name.
    const int fd =
        ::open(QFile::encodeName(m_temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // syncfs flushes the whole file system holding the folder, so one call brings every file
    // written into it to the disk.
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return fail(m_temp, QStringLiteral("Не удалось записать файлы на диск."));
    // Cancellation is checked after syncing and before any rename, so the target is not yet
    // touched.
    if (cancelled())
        return fail(m_target, cancelledMessage());
    // An earlier export moves aside first, and goes only once the new one is in place.
    QString old;
    if (QFileInfo(m_target).isDir()) {
        old = temporaryName();
        if (!QDir().rename(m_target, old))
            return fail(m_target, QStringLiteral("Не удалось убрать прежнюю папку."));
    }
    // When the new folder cannot take the name, the old export is moved back to it.
    if (!QDir().rename(m_temp, m_target)) {
        if (!old.isEmpty())
            QDir().rename(old, m_target);
        return fail(m_target, QStringLiteral("Не удалось переименовать папку."));
    }
    // Clearing m_temp keeps the destructor from deleting the site that now has the target's name.
    m_temp.clear();
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    return true;
}
