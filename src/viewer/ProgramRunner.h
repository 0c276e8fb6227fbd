#pragma once

#include <QSet>
#include <QString>

class QWidget;
struct ReaderContext;

// Runs the command lines of program links and index rows, without a shell:
// the book's own programs at once; a program elsewhere only after the
// question that names the whole command line, asked once per book and
// command line; a program that does not start is named in a message.
//   ProgramRunner programs(context, mainWindow);
//   programs.run("/books/b 4/media\\run.exe -x");
class ProgramRunner {
public:
    ProgramRunner(const ReaderContext& context, QWidget* parent);

    // True when the program was started.
    bool run(const QString& commandLine);

    static QString question(const QString& commandLine);
    static QString failure(const QString& program);

private:
    bool agreed(const QString& commandLine);

    const ReaderContext& m_ctx;
    QWidget* m_parent;
    QSet<QString> m_agreed; // book folder + "\n" + command line
};
