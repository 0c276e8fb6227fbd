/*
 * Owns POSIX descriptors and moves byte ranges between files. Reads and writes go by explicit
 * offset (pread, pwrite, copy_file_range with offsets), so no call moves a descriptor's file
 * position and readers sharing one file do not disturb each other. Failures return false with the
 * strerror text in why.
 */
#include "export/FileHandle.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QString shrunk()
{
    return QStringLiteral("Файл стал короче, чем при открытии.");
}

} // namespace

// Self-move is skipped, since reset() would close the descriptor that is about to be taken over.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        reset();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void FileHandle::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileHandle FileHandle::unnamedIn(const QString& folder, QString* why)
{
    const QByteArray place = QFile::encodeName(folder);
    int fd = ::open(place.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // A file system without unnamed files: a fresh name, removed at once.
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        const QByteArray name =
            place + "/.orvanta-" + QByteArray::number(qint64(::getpid())) + '-' +
            QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        // Unlinking at once leaves only the descriptor. On EEXIST another random name is tried;
        // any other error ends the loop, after at most 16 tries.
        if (fd >= 0)
            ::unlink(name.constData());
        else if (errno != EEXIST)
            break;
    }
    // errno still holds the last open() failure here, and the returned handle is not open.
    if (fd < 0)
        *why = systemReason(errno);
    return FileHandle(fd);
}

FileHandle FileHandle::duplicate(int fd, QString* why)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        *why = systemReason(errno);
    return FileHandle(copy);
}

bool FileHandle::copy(int from, qint64 offset, qint64 size, int to, qint64 at, QString* why)
{
    qint64 done = 0;
    bool inKernel = true;
    QByteArray piece;
    while (done < size) {
        // Each step moves at most 1 MiB: a 2.5 MiB range takes steps of up to 1, 1 and 0.5 MiB.
        const size_t want = size_t(std::min<qint64>(size - done, qint64(1) << 20));
        ssize_t n = -1;
        if (inKernel) {
            loff_t in = offset + done;
            loff_t out = at + done;
            n = ::copy_file_range(from, &in, to, &out, want, 0);
            // These errors mean the kernel cannot copy between these files. This step and all
            // later ones switch to pread/pwrite, retrying the same offset.
            if (n < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            piece.resize(qsizetype(want));
            n = ::pread(from, piece.data(), want, offset + done);
            // A short pwrite continues where it stopped; zero bytes written is reported as ENOSPC.
            for (ssize_t put = 0; n > 0 && put < n;) {
                const ssize_t w =
                    ::pwrite(to, piece.constData() + put, size_t(n - put), at + done + put);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    *why = systemReason(w < 0 ? errno : ENOSPC);
                    return false;
                }
                put += w;
            }
        }
        // EINTR repeats the step. Zero bytes means the source ended before size bytes, reported as
        // a file that has shrunk.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *why = n < 0 ? systemReason(errno) : shrunk();
            return false;
        }
        done += n;
    }
    return true;
}

bool FileHandle::read(int fd, qint64 offset, qint64 size, QByteArray* bytes, QString* why)
{
    bytes->resize(qsizetype(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size_t(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *why = n < 0 ? systemReason(errno) : shrunk();
            bytes->clear();
            return false;
        }
        done += n;
    }
    return true;
}
