/*
 * Turns the export command line into a format, a book folder, an output and a media folder, then
 * runs BookExport. Its progress callback rewrites a single line on stderr. Leftovers of earlier
 * exports are removed before this one starts. The problems go to stdout and the exit status comes
 * from the summary; a wrong command line returns 2 from usage().
 */
#include "export/ExportCommand.h"

#include "book/BookFolder.h"
#include "check/CheckCommand.h"
#include "export/BookExport.h"
#include "export/ExportLeftovers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstring>
#include <unistd.h>

namespace ExportCommand {

namespace {

const char kExport[] = "--export";

// Prints the reason and the usage line to stderr and returns 2, the status for nothing written.
int usage(const QString& why)
{
    QTextStream err(stderr);
    err << why << '\n'
        << QStringLiteral("Использование: orvanta --export epub|zim|html ПАПКА_КНИГИ ВЫХОД "
                          "[--media ПАПКА]\n");
    return 2;
}

} // namespace

// Works on the raw argv, so it can be asked before any QCoreApplication exists; only an exact
// match counts.
bool requested(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kExport) == 0)
            return true;
    }
    return false;
}

int run(const QStringList& arguments)
{
    QString formatWord, folder, target, media;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String(kExport)) {
            // The flag needs three words after it: with i at the flag, index i + 3 must exist.
            // Four arguments beginning with the flag pass, since 3 < 4.
            if (i + 3 >= arguments.size())
                return usage(QStringLiteral("Не хватает аргументов."));
            formatWord = arguments.value(++i);
            folder = arguments.value(++i);
            target = arguments.value(++i);
        } else if (a == QLatin1String("--media") && i + 1 < arguments.size()) {
            media = QDir(arguments[++i]).absolutePath() + '\\';
        } else {
            return usage(QStringLiteral("Непонятный аргумент: %1").arg(a));
        }
    }
    const std::optional<BookExport::Format> format = BookExport::formatNamed(formatWord);
    if (!format)
        return usage(
            QStringLiteral("Неизвестный формат: «%1» (epub, zim или html).").arg(formatWord));
    if (folder.isEmpty() || target.isEmpty())
        return usage(QStringLiteral("Не указаны папка книги и выход."));
    // A path inside a book is widened to the book's folder; if no book is found, the path is used
    // as given, made absolute.
    const QString book = BookFolder::around(folder);
    folder = book.isEmpty() ? QDir(folder).absolutePath() : book;
    if (media.isEmpty())
        media = CheckCommand::mediaFolderOf(folder);

    ExportLeftovers::removeCutOff();
    QTextStream err(stderr);
    // Progress is drawn only when stderr is a terminal.
    const bool terminal = ::isatty(STDERR_FILENO);
    QElapsedTimer clock;
    clock.start();
    qint64 shown = -1;
    const auto progress = [&](int done, int total) {
        const qint64 now = clock.elapsed();
        // Redraws at most every 200 ms, but always at the last article, which also ends the line.
        if (!terminal || (done < total && now - shown < 200))
            return;
        shown = now;
        // Articles per second since the start; 0 before any time has passed.
        const double rate = now > 0 ? done * 1000.0 / now : 0.0;
        err << QStringLiteral("\rСтатей %1 из %2, %3 в секунду")
                   .arg(done)
                   .arg(total)
                   .arg(qRound(rate));
        if (done == total)
            err << '\n';
        err.flush();
    };
    const ExportSummary summary =
        BookExport::run(*format, folder, media, QDir(target).absolutePath(), progress);

    QTextStream out(stdout);
    for (const QString& p : summary.problems)
        out << p << '\n';
    if (!summary.written) {
        // Problems are flushed first, so they come out before the failure line.
        out.flush();
        err << QStringLiteral("Ничего не записано: %1\n").arg(summary.failure);
        return summary.exitStatus();
    }
    out << QStringLiteral("Записано %1: %2 за %3 с\n")
               .arg(QDir(target).absolutePath(), summary.countsText())
               .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    return summary.exitStatus();
}

} // namespace ExportCommand
