/*
 * Runs the check from the command line without a window. requested() spots "--check" anywhere in
 * argv, so main can choose this path before any application object exists. run() parses the
 * arguments, settles the book and media folders, and streams the report to stdout through a
 * CheckReportWriter hooked to BookCheck's started and found callbacks. keepProblems is false, so
 * the report does not keep the problems and memory stays flat however many are found. The exit
 * status comes from the final report.
 */
#include "check/CheckCommand.h"

#include "book/BookFolder.h"
#include "check/BookCheck.h"
#include "check/CheckReportWriter.h"
#include "formats/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstring>

namespace CheckCommand {

namespace {

const char kCheck[] = "--check";

// Prints the reason and the usage line to stderr and returns exit status 2, the same status as an
// unreadable book.
int usage(const QString& why)
{
    QTextStream err(stderr);
    err << why << '\n'
        << QStringLiteral("Использование: orvanta --check ПАПКА_КНИГИ [--json] [--all] [--media ПАПКА]\n");
    return 2;
}

} // namespace

bool requested(int argc, char** argv)
{
    // Starts at 1 to skip the program name; the flag counts wherever it stands.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kCheck) == 0)
            return true;
    }
    return false;
}

QString mediaFolderOf(const QString& programFolder)
{
    // The stored value "[]" means no MediaDir is set, and then the book's own "media" folder is
    // used. Either way the result ends in a backslash, the way the reader keeps folders.
    const QString stored = ConfigFile(programFolder).mediaDir();
    if (stored != QLatin1String("[]"))
        return stored + '\\';
    return QDir(programFolder).absoluteFilePath(QStringLiteral("media")) + '\\';
}

int run(const QStringList& arguments)
{
    QString folder, media;
    bool json = false, all = false;
    // A "--media" given as the last argument has no value, so it falls through to the
    // unknown-argument error. A repeated --check or --media overwrites the earlier value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String(kCheck)) {
            // If "--check" is the last argument, folder stays empty and the usage error below
            // follows.
            if (i + 1 < arguments.size())
                folder = arguments[++i];
        } else if (a == QLatin1String("--media") && i + 1 < arguments.size())
            media = QDir(arguments[++i]).absolutePath() + '\\';
        else if (a == QLatin1String("--json"))
            json = true;
        else if (a == QLatin1String("--all"))
            all = true;
        else
            return usage(QStringLiteral("Непонятный аргумент: %1").arg(a));
    }
    if (folder.isEmpty())
        return usage(QStringLiteral("Не указана папка книги."));
    // As the reader does, a path inside a book names the book around it.
    const QString book = BookFolder::around(folder);
    // An empty result from around() means no book was found around the path, so the path itself is
    // made absolute and checked.
    folder = book.isEmpty() ? QDir(folder).absolutePath() : book;
    if (media.isEmpty())
        media = mediaFolderOf(folder);

    // The report is written as the check goes; none of it is kept.
    QFile out;
    // Wraps the process's stdout in a QFile so the writer can treat it as a QIODevice.
    out.open(stdout, QIODevice::WriteOnly);
    CheckReportWriter writer(&out, json ? CheckReportWriter::Json : CheckReportWriter::Text);
    BookCheck::Options options;
    options.keepProblems = false;
    // -1 asks for every problem written out whole (--all); otherwise only the first 100 of each
    // kind are.
    options.shownPerKind = all ? -1 : BookCheckReport::kShownPerKind;
    options.started = [&](const BookCheckReport& r) { writer.start(r); };
    options.found = [&](const BookCheckReport& r, const BookProblem& p) { writer.problem(r, p); };
    const BookCheckReport report = BookCheck::run(folder, media, options);
    // The counts are only known once run returns, so finish writes them last. The flush pushes
    // them out before the process exits.
    writer.finish(report);
    out.flush();
    return report.exitStatus();
}

} // namespace CheckCommand
