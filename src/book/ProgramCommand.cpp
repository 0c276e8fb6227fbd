/*
 * Splits a command line into program and arguments and decides where the program lies and how it
 * may run. resolve tries the forms in turn (an absolute path, a path with a folder, a bare name)
 * and returns from the first that applies; a command whose program is empty, or whose relative
 * path fails staysInside, keeps the default Refused.
 */
#include "book/ProgramCommand.h"

#include "book/BookRoots.h"
#include "formats/BookPaths.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QLatin1String kExe(".exe");

bool isAbsolute(const QString& path)
{
    return path.startsWith('/') || path.startsWith('\\');
}

bool hasFolder(const QString& path)
{
    return path.contains('/') || path.contains('\\');
}

} // namespace

ProgramCommand::Parts ProgramCommand::split(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.startsWith('"')) {
        const qsizetype close = line.indexOf('"', 1);
        // An unclosed quote is not special: the line falls through to the ".exe" and first-word
        // rules.
        if (close > 0)
            return {line.mid(1, close - 1), line.mid(close + 1).trimmed()};
    }
    const qsizetype exe = line.indexOf(kExe, 0, Qt::CaseInsensitive);
    if (exe >= 0) {
        const qsizetype end = exe + kExe.size();
        return {line.left(end), line.mid(end).trimmed()};
    }
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0)
        return {line, QString()};
    return {line.left(blank), line.mid(blank + 1).trimmed()};
}

ProgramCommand ProgramCommand::resolve(const QString& commandLine, const QString& programFolder,
                                       const QString& mediaFolder, bool mediaChosenByUser)
{
    const Parts parts = split(commandLine);
    ProgramCommand c;
    c.program = parts.program;
    // Only the rest is split, by QProcess's quoting rules, so a program path with blanks stays
    // whole.
    c.arguments = QProcess::splitCommand(parts.arguments);
    if (parts.program.isEmpty())
        return c;
    const QStringList bookFolders{programFolder, mediaFolder};
    // Where a program really lies decides: a link in the book to a system
    // program is a system program.
    const BookRoots roots(programFolder, mediaFolder, mediaChosenByUser);
    const auto placeOf = [&roots](const QString& program) {
        return roots.contains(program) ? Book : Outside;
    };

    if (isAbsolute(parts.program)) {
        c.program = resolveNativePath(parts.program);
        c.place = placeOf(c.program);
        return c;
    }
    if (hasFolder(parts.program)) {
        // The program keeps its written form when the command is refused.
        if (!staysInside(programFolder, parts.program, bookFolders))
            return c;
        c.program = resolveBookPath(programFolder, parts.program);
        c.place = placeOf(c.program);
        return c;
    }
    // A bare name: the book's folder first, as the platform's own call looks.
    const QString own = resolveBookPath(programFolder, parts.program);
    if (QFileInfo(own).isFile()) {
        c.program = own;
        c.place = placeOf(own);
        return c;
    }
    const QString found = QStandardPaths::findExecutable(parts.program);
    if (!found.isEmpty())
        c.program = found;
    // A bare name found only on the search path, or not found at all, is Outside; when it is not
    // found, the program stays as written.
    c.place = Outside;
    return c;
}
