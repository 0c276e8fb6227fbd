#pragma once

#include <QSet>
#include <QString>

class QWidget;
struct ReaderContext;

// Runs the command lines of program links and index rows, without a shell,
// and opens documents through the desktop: the book's own programs and
// documents (BookRoots: real paths) at once; elsewhere only after the
// question that names the whole command line or the document's real path,
// asked once per book and command line; a program that does not start, and
// a document that is missing or that no program of the desktop opens, is
// named in a message.
//   ProgramRunner programs(context, mainWindow);
//   programs.run("/books/b 4/media\\run.exe -x");
class ProgramRunner {
public:
    ProgramRunner(const ReaderContext& context, QWidget* parent);

    // True when the program was started.
    bool run(const QString& commandLine);
    // True when the document was handed to the desktop.
    bool openDocument(const QString& path);

    static QString question(const QString& commandLine);
    static QString documentQuestion(const QString& path);
    static QString documentFailure(const QString& path);
    static QString failure(const QString& program);

private:
    bool agreed(const QString& key, const QString& question);

    const ReaderContext& m_ctx;
    QWidget* m_parent;
    QSet<QString> m_agreed; // book folder + "\n" + command line or document
};
