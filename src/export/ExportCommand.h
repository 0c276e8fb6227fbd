#pragma once

#include <QString>
#include <QStringList>

// The command line "orvanta --export epub|zim|html BOOKDIR OUT [--media DIR]":
// exports a book without a window or a display. BOOKDIR may also be a file
// or folder inside the book; the media folder is found as the book checker
// finds it. Progress goes to stderr on a terminal (articles done of all, and
// a rate), the problems and a summary to stdout. Exit status: 0 done, 1 done
// with problems reported, 2 nothing written (the command line is wrong, the
// book cannot be read, the output cannot be written).
//   if (ExportCommand::requested(argc, argv)) {
//       QCoreApplication app(argc, argv);
//       return ExportCommand::run(QCoreApplication::arguments().mid(1));
//   }
namespace ExportCommand {
bool requested(int argc, char** argv);
int run(const QStringList& arguments);
} // namespace ExportCommand
