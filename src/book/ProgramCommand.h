#pragma once

#include <QString>
#include <QStringList>

// A program command line from the book (a program link's or an index row's
// target) split into the program and its arguments, to run without a shell.
// A line that names an ".EXE" or holds a "\" is resolved as a book path first.
//   ProgramCommand::parse("D:\\MEDIA\\run.exe -a b") -> {"D:/MEDIA/run.exe", {"-a", "b"}}
struct ProgramCommand {
    QString program; // empty when the line names nothing
    QStringList arguments;

    static ProgramCommand parse(const QString& commandLine);
};
