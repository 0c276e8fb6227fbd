#pragma once

#include <QString>
#include <QStringList>

// A command line that a program link or an index row runs, taken apart as
// the reader runs it. The program is, in this order: the quoted text of a
// line that begins with a double quote; the text up to and including the
// first ".EXE" (any case), blanks and all; the first word. Only what follows
// it is split into arguments.
//   ProgramCommand::split("/b 4/media\\run.exe -a \"x y\"") -> {"/b 4/media\\run.exe", "-a \"x
//   y\""}
//
// Where the program really lies (BookRoots: links resolved, a media folder
// named by the book counted only when it is an ordinary folder) decides how
// it runs: a program in the book's folder or the media folder is the book's
// own (Book); a program named without a
// folder is looked for in the book's folder first, then on the system's
// search path, where it is not the book's (Outside, run only when the reader
// agrees); a program named relative to the book's folder that climbs out of
// the book through ".." is Refused.
//   ProgramCommand::resolve("tool.exe --flag", "/b", "/m\\") -> Book, "/b/tool.exe", {"--flag"}
//   ProgramCommand::resolve("sh -c x", "/b", "/m\\")          -> Outside, "/usr/bin/sh", {"-c",
//   "x"}
struct ProgramCommand {
    enum Place { Book, Outside, Refused };

    QString program; // a real path where one was found, else as written
    QStringList arguments;
    Place place = Refused;

    struct Parts {
        QString program;   // as written, without its quotes
        QString arguments; // the rest, still one text
        bool operator==(const Parts&) const = default;
    };
    static Parts split(const QString& commandLine);

    static ProgramCommand resolve(const QString& commandLine, const QString& programFolder,
                                  const QString& mediaFolder, bool mediaChosenByUser = false);
};
