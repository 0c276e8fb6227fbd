#include "book/ProgramCommand.h"

#include "book/LinkRow.h"
#include "formats/BookPaths.h"

#include <QProcess>

ProgramCommand ProgramCommand::parse(const QString& commandLine)
{
    QString line = commandLine;
    if (LinkKind::isProgram(line) || line.contains('\\'))
        line = resolveNativePath(line);
    ProgramCommand c;
    c.arguments = QProcess::splitCommand(line);
    if (!c.arguments.isEmpty())
        c.program = c.arguments.takeFirst();
    return c;
}
