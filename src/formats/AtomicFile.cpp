/*
 * Writes a file by replacing it whole. open() creates a uniquely named temporary file next to the
 * target, write() fills it, and commit() flushes it and renames it over the target. If commit()
 * never succeeds, cancel() (also run by the destructor) deletes the temporary file and the target
 * stays as it was. The temporary file's name carries the writing process's id. Later,
 * removeLeftovers() deletes such files whose process no longer runs. The first error is kept for
 * errorString().
 */
#include "formats/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QRegularExpression& temporaryPattern()
{
    // Matches names that open() builds, capturing the process id; "a.htm.orvanta-4321-aB3xYz.tmp"
    // yields 4321.
    static const QRegularExpression re(
        QStringLiteral("^.+\\.orvanta-(\\d+)-[A-Za-z0-9]{6}\\.tmp$"));
    return re;
}

QString randomTag()
{
    // bounded(62) picks among the 62 letters and digits and never reaches the closing NUL.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return tag;
}

QString reason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    // EPERM means the process exists but may not be signalled, so it still counts as alive.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {}

// Returns an empty string when the path may be written, setting target to the file that will
// really be replaced. A missing path is accepted as a new file.
QString AtomicFile::refusal(const QString& path, QString* target)
{
    *target = path;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return {}; // a new file
    if (S_ISLNK(st.st_mode)) {
        // A link is followed only to a regular file of its own folder (a
        // book that names one of its files twice); anywhere else the write
        // would land outside the folder that the reader meant to write.
        const QFileInfo link(path);
        const QString real = link.canonicalFilePath();
        if (real.isEmpty())
            return linkRefusal();
        // The link's real file must sit in the link's own folder, compared after both are made
        // canonical.
        if (QFileInfo(real).path() != QFileInfo(link.absolutePath()).canonicalFilePath())
            return linkRefusal();
        // Takes the mode of the real file, so the regular-file check below applies to it and not
        // to the link.
        if (::lstat(QFile::encodeName(real).constData(), &st) != 0)
            return linkRefusal();
        *target = real;
    }
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("Это не обычный файл.");
    return {};
}

QString AtomicFile::linkRefusal()
{
    return QStringLiteral("Это символическая ссылка на файл вне его папки.");
}

AtomicFile::~AtomicFile()
{
    cancel();
}

// Keeps the first error's text and discards the temporary file.
bool AtomicFile::fail(int err)
{
    if (m_error.isEmpty())
        m_error = reason(err);
    cancel();
    return false;
}

bool AtomicFile::open()
{
    cancel();
    m_error.clear();
    QString target;
    if (const QString why = refusal(m_path, &target); !why.isEmpty()) {
        m_error = why;
        return false;
    }
    m_path = target;
    struct stat old {};
    const bool exists = ::lstat(QFile::encodeName(m_path).constData(), &old) == 0;
    // O_EXCL refuses an existing name, so a clash with another writer's tag just tries a new tag,
    // up to 100 times. Any other error stops at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp =
            m_path + QStringLiteral(".orvanta-%1-%2.tmp").arg(qint64(::getpid())).arg(randomTag());
        m_fd = ::open(QFile::encodeName(m_temp).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            const int err = errno;
            m_temp.clear();
            return fail(err);
        }
    }
    if (m_fd < 0) {
        m_temp.clear();
        return fail(EEXIST);
    }
    // The new file keeps the old one's permissions.
    if (exists && ::fchmod(m_fd, old.st_mode & 07777) != 0)
        return fail(errno);
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop forever, so it is reported as a full disk.
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        p += n;
        left -= n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    // Delayed write errors show up here on some file systems.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        return fail(errno);
    // m_fd is cleared before close() so that cancel(), reached through fail(), never closes the
    // descriptor a second time.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_fd = -1;
        return fail(errno);
    }
    // The rename replaces the target in one step; m_temp stays set until it succeeds, so a failure
    // deletes the temporary file.
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temp.clear();
    return true;
}

// Safe to call repeatedly: both fields are cleared after use.
void AtomicFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(QFile::encodeName(m_temp).constData());
        m_temp.clear();
    }
}

bool AtomicFile::write(const QString& path, QByteArrayView bytes, QString* error)
{
    AtomicFile f(path);
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

QString AtomicFile::failureMessage(const QString& path, const QString& reason)
{
    QString text =
        QStringLiteral("Не удалось записать файл «%1».").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

bool AtomicFile::isTemporaryName(const QString& fileName)
{
    return temporaryPattern().match(fileName).hasMatch();
}

bool AtomicFile::isLeftover(const QString& fileName)
{
    const QRegularExpressionMatch m = temporaryPattern().match(fileName);
    // Only names whose recorded process has ended count, so temporary files still being written by
    // a live process are kept.
    return m.hasMatch() && !processAlive(m.captured(1).toLongLong());
}

int AtomicFile::removeLeftovers(const QString& folder)
{
    int removed = 0;
    // Hidden and system entries are listed too, so no matching name is skipped.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isLeftover(name))
            continue;
        if (QFile::remove(QDir(folder).filePath(name)))
            ++removed;
    }
    return removed;
}
