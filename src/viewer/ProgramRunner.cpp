/*
 * Builds the question and failure texts, then starts programs and opens documents once they pass a
 * guard. Anything outside the book's roots needs a Yes to a question, and that answer is
 * remembered per book folder and key for the runner's lifetime. run resolves the command line
 * through ProgramCommand and starts the program detached. openDocument resolves the path and hands
 * it to DesktopApps. A failed start or open is shown as a critical message.
 */
#include "viewer/ProgramRunner.h"

#include "book/BookRoots.h"
#include "book/ProgramCommand.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "formats/BookPaths.h"
#include "formats/DesktopApps.h"

#include <QDir>
#include <QFileInfo>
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

QString ProgramRunner::documentFailure(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // A missing file and a file with no opening program get different texts.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Файл «%1» не найден.").arg(shown);
    return QStringLiteral("Не найдена программа, которая открывает файл «%1».").arg(shown);
}

QString ProgramRunner::documentQuestion(const QString& path)
{
    return QStringLiteral("Книга открывает файл вне своей папки: %1\r\nОткрыть?")
        .arg(QDir::toNativeSeparators(path));
}

bool ProgramRunner::agreed(const QString& key, const QString& question)
{
    // The book folder prefix makes the same command, agreed for one book, be asked again for
    // another.
    const QString bookKey = m_ctx.programFolder + '\n' + key;
    if (m_agreed.contains(bookKey))
        return true;
    // No, or closing the box, returns false and remembers nothing.
    if (Dialogs::current().message(m_parent, QMessageBox::Question, QStringLiteral("Orvanta"),
                                   question,
                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    m_agreed.insert(bookKey);
    return true;
}

bool ProgramRunner::openDocument(const QString& path)
{
    const QString file = resolveNativePath(path);
    const BookRoots roots(m_ctx.programFolder, m_ctx.mediaFolder, m_ctx.mediaChosen);
    // The roots check uses the resolved native path; the question shows that path's real path.
    if (!roots.contains(file) && !agreed(file, documentQuestion(BookRoots::realPath(file))))
        return false;
    if (DesktopApps::open(file))
        return true;
    Dialogs::current().message(m_parent, QMessageBox::Critical, QStringLiteral("Orvanta"),
                               documentFailure(file));
    return false;
}

bool ProgramRunner::run(const QString& commandLine)
{
    const ProgramCommand c = ProgramCommand::resolve(commandLine, m_ctx.programFolder,
                                                     m_ctx.mediaFolder, m_ctx.mediaChosen);
    // An unresolved program returns false without any message.
    if (c.program.isEmpty())
        return false;
    // Only Outside asks first, keyed by the trimmed command line. Refused is never started and
    // ends in the failure message.
    if (c.place == ProgramCommand::Outside &&
        !agreed(commandLine.trimmed(), question(commandLine.trimmed())))
        return false;
    if (c.place != ProgramCommand::Refused && QProcess::startDetached(c.program, c.arguments))
        return true;
    Dialogs::current().message(m_parent, QMessageBox::Critical, QStringLiteral("Orvanta"),
                               failure(c.program));
    return false;
}
