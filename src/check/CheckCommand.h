#pragma once

#include <QString>
#include <QStringList>

// The command line "orvanta --check BOOKDIR [--json] [--all] [--media DIR]":
// checks a book without a window or a display and prints the report as it is
// found (text, or JSON with --json): the first problems of each kind whole,
// the count of the rest, or every problem with --all. BOOKDIR may also be a
// file or folder inside the book. The media folder is --media, else the
// book's configured MediaDir, else BOOKDIR/media. Exit status: 0 no problem,
// 1 problems (warnings included), 2 the book cannot be read or the command
// line is wrong.
//   if (CheckCommand::requested(argc, argv)) {
//       QCoreApplication app(argc, argv);
//       return CheckCommand::run(QCoreApplication::arguments().mid(1));
//   }
namespace CheckCommand {
bool requested(int argc, char** argv);
int run(const QStringList& arguments);
// The media folder the reader uses for the book, ending in "\".
QString mediaFolderOf(const QString& programFolder);
} // namespace CheckCommand
