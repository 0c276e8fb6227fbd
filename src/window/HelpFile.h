#pragma once

#include <QString>

#include <functional>

// The book's help file "Quillet.hlp", opened with the program that the
// desktop keeps for its type. open() returns the message for the reader when
// nothing could be shown (no such file, no program for it), and an empty text
// when the viewer was started.
//   if (const QString why = HelpFile::open(programFolder); !why.isEmpty())
//       report(why);
namespace HelpFile {

using Opener = std::function<bool(const QString& path)>;

QString path(const QString& programFolder);
// Without an opener the desktop's program for the file's type opens it.
QString open(const QString& programFolder, const Opener& opener = {});

} // namespace HelpFile
