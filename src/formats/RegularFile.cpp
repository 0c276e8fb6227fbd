/*
 * Reads user and book files through a descriptor that is first checked with stat() as a regular
 * file, then opened without blocking and checked again with fstat(). The size from that second
 * check bounds read() against limit and readAt() against the file's end. check() gives the same
 * verdict from stat() and access() without opening anything. problem() words each status for the
 * reader.
 */
#include "formats/RegularFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any errno not listed here counts as Failed.
RegularFile::Status statusOfErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return RegularFile::Missing;
    case EACCES:
    case EPERM:
        return RegularFile::NoAccess;
    default:
        return RegularFile::Failed;
    }
}

// Only Failed carries its reason into problem(), but every failure keeps the system's words.
RegularFile::Read failure(int err)
{
    RegularFile::Read r;
    r.status = statusOfErrno(err);
    r.reason = QString::fromLocal8Bit(std::strerror(err));
    return r;
}

// An open descriptor of a regular file, or the reason there is none. The
// file is opened without blocking: a FIFO's open would wait for a writer.
class Descriptor {
public:
    explicit Descriptor(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // An empty path encodes to no name and is reported as missing.
        if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
            m_result = failure(name.isEmpty() ? ENOENT : errno);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            m_result.status = RegularFile::NotRegular;
            return;
        }
        m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) {
            m_result = failure(errno);
            return;
        }
        // The name may have been replaced between the two looks.
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            m_result.status = RegularFile::NotRegular;
            return;
        }
        // The size comes from the opened file, not from the first stat().
        m_size = st.st_size;
        m_result.status = RegularFile::Ok;
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool ok() const { return m_result.ok(); }
    qint64 size() const { return m_size; }
    RegularFile::Read& result() { return m_result; }

    // Reads up to length bytes at offset into the result.
    void readInto(qint64 offset, qint64 length)
    {
        // The buffer is sized up front and cut back to what was read. A failed read replaces the
        // whole result, bytes included.
        m_result.bytes.resize(length);
        qint64 done = 0;
        while (done < length) {
            const ssize_t n =
                ::pread(m_fd, m_result.bytes.data() + done, size_t(length - done), offset + done);
            // A read broken by a signal is retried at the same point.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_result = failure(errno);
                return;
            }
            if (n == 0)
                break; // the file shrank meanwhile
            done += n;
        }
        m_result.bytes.truncate(done);
    }

private:
    int m_fd = -1;
    qint64 m_size = 0;
    RegularFile::Read m_result;
};

} // namespace

RegularFile::Read RegularFile::read(const QString& path, qint64 limit)
{
    Descriptor d(path);
    if (!d.ok())
        return std::move(d.result());
    // A file beyond limit reports TooLarge, and none of it is read.
    if (d.size() > limit) {
        d.result().status = TooLarge;
        return std::move(d.result());
    }
    d.readInto(0, d.size());
    return std::move(d.result());
}

RegularFile::Read RegularFile::readAt(const QString& path, qint64 offset, qint64 length,
                                      qint64 limit)
{
    Descriptor d(path);
    if (!d.ok())
        return std::move(d.result());
    // An offset at or past the end, or a length of 0 or less, gives Ok with no bytes.
    if (offset < 0 || offset >= d.size() || length <= 0)
        return std::move(d.result());
    // With a file of 100 bytes, offset 90, length 50 and limit 20, min gives 10 bytes.
    d.readInto(offset, std::min({length, limit, d.size() - offset}));
    return std::move(d.result());
}

RegularFile::Status RegularFile::check(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty())
        return Missing;
    if (::stat(name.constData(), &st) != 0)
        return statusOfErrno(errno);
    if (!S_ISREG(st.st_mode))
        return NotRegular;
    // access() checks whether this user may read the file, which stat() alone cannot tell.
    if (::access(name.constData(), R_OK) != 0)
        return NoAccess;
    // A negative limit means no bound: check(path) never reports TooLarge.
    return limit >= 0 && st.st_size > limit ? TooLarge : Ok;
}

QString RegularFile::problem(const QString& path, Status status, const QString& reason)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (status) {
    case Ok:
    case Missing:
        return {};
    case NotRegular:
        return QStringLiteral("Файл «%1» не является обычным файлом.").arg(name);
    case NoAccess:
        return QStringLiteral("Нет доступа к файлу «%1».").arg(name);
    case TooLarge:
        return QStringLiteral("Файл «%1» слишком велик: он повреждён.").arg(name);
    case Failed:
        return QStringLiteral("Не удалось прочитать файл «%1».\r\n%2").arg(name, reason);
    }
    return {};
}
