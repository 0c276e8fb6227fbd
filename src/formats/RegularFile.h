#pragma once

#include <QByteArray>
#include <QString>

// How the reader reads a book's or a user's file: only a regular file is
// opened (a FIFO, device, socket or folder counts as missing and is never
// read, so nothing blocks), and only up to a bound that the file's format
// allows (formats/BookLimits.h); a larger file is not read at all.
//   RegularFile::Read r = RegularFile::read(path, BookLimits::kIniBytes);
//   if (r.status == RegularFile::TooLarge) report(RegularFile::problem(path, r));
class RegularFile {
public:
    enum Status {
        Ok,
        Missing,    // no such file
        NotRegular, // a folder, FIFO, device or socket
        NoAccess,   // there, but this user may not read it
        TooLarge,   // larger than the bound: not read
        Failed,     // the system refused the read for another reason
    };
    struct Read {
        QByteArray bytes;
        Status status = Missing;
        QString reason; // the system's words, for Failed
        bool ok() const { return status == Ok; }
    };

    // The whole file when it is regular and at most limit bytes long.
    static Read read(const QString& path, qint64 limit);
    // Up to length bytes from offset (fewer where the file ends), of a
    // regular file only; length is cut to limit.
    static Read readAt(const QString& path, qint64 offset, qint64 length, qint64 limit);
    // What read() would find, without reading: Ok for a readable regular
    // file; TooLarge for one beyond limit (when one is given).
    static Status check(const QString& path, qint64 limit = -1);
    static bool isRegular(const QString& path) { return check(path) == Ok; }

    // The reader's words for a file that could not be read, or "" for Ok
    // and Missing (which each caller words itself):
    //   "Нет доступа к файлу «/b/RES/Resource01.Dat»."
    static QString problem(const QString& path, Status status, const QString& reason = QString());
};
