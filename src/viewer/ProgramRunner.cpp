#include "viewer/ProgramRunner.h"

#include "book/ProgramCommand.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"

#include <QDir>
#include <QProcess>

ProgramRunner::ProgramRunner(const ReaderContext& context, QWidget* parent)
    : m_ctx(context), m_parent(parent)
{
}

QString ProgramRunner::question(const QString& commandLine)
{
    return QStringLiteral("Книга запускает программу: %1\r\nЗапустить?").arg(commandLine);
}

QString ProgramRunner::failure(const QString& program)
{
    return QStringLiteral("Не удалось запустить программу %1.")
        .arg(QDir::toNativeSeparators(program));
}

bool ProgramRunner::agreed(const QString& commandLine)
{
    const QString key = m_ctx.programFolder + '\n' + commandLine;
    if (m_agreed.contains(key))
        return true;
    if (Dialogs::current().message(m_parent, QMessageBox::Question, QStringLiteral("Orvanta"),
                                   question(commandLine),
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    m_agreed.insert(key);
    return true;
}

bool ProgramRunner::run(const QString& commandLine)
{
    const ProgramCommand c =
        ProgramCommand::resolve(commandLine, m_ctx.programFolder, m_ctx.mediaFolder);
    if (c.program.isEmpty())
        return false;
    if (c.place == ProgramCommand::Outside && !agreed(commandLine.trimmed()))
        return false;
    if (c.place != ProgramCommand::Refused && QProcess::startDetached(c.program, c.arguments))
        return true;
    Dialogs::current().message(m_parent, QMessageBox::Critical, QStringLiteral("Orvanta"),
                               failure(c.program));
    return false;
}
