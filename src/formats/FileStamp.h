#pragma once

#include <QString>

// What tells that a file changed without reading it: its size and time of
// change, from one stat. A missing file has size -1.
//   if (FileStamp::of(path) != known) reread(path);
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;

    static FileStamp of(const QString& path);
    bool operator==(const FileStamp&) const = default;
};
