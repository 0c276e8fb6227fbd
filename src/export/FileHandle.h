#pragma once

#include <QByteArray>
#include <QString>

// An open file descriptor that closes itself; movable, not copyable.
// unnamedIn() makes a file without a name in a folder (O_TMPFILE, else a
// name removed at once), so nothing of it stays after a kill; it lives on
// the folder's file system, beside the output it serves.
//   QString why;
//   FileHandle scratch = FileHandle::unnamedIn("/home/u", &why);
//   if (!scratch.isOpen()) fail(why);
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { reset(); }
    FileHandle(FileHandle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    static FileHandle unnamedIn(const QString& folder, QString* why);
    // A second descriptor of the same file, for a reader that outlives the
    // caller's (it reads by offset, so the two never disturb each other).
    static FileHandle duplicate(int fd, QString* why);

    // size bytes of fd from offset; false, with the reason, when the file
    // gives fewer.
    static bool read(int fd, qint64 offset, qint64 size, QByteArray* bytes, QString* why);
    // size bytes of from, at offset, to to at at, in the kernel where it
    // can (copy_file_range), else by pieces of 1 MB; false, with the
    // system's reason, when either file fails.
    static bool copy(int from, qint64 offset, qint64 size, int to, qint64 at, QString* why);

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset();

private:
    int m_fd = -1;
};
