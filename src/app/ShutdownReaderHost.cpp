/*
 * Carries out the ShutdownHost steps for the reader: message boxes through Dialogs::current() over
 * the main window, the notes through the Notepad, the font through the book's configuration, and
 * the end through the stored callback. The window is held by a QPointer, so once it is destroyed
 * the questions get a null parent.
 */
#include "app/ShutdownReaderHost.h"

#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "tools/Notepad.h"

ShutdownReaderHost::ShutdownReaderHost(QWidget* window, ReaderContext& context, Notepad& notepad,
                                       std::function<void()> endProgram)
    : m_window(window), m_ctx(context), m_notepad(notepad), m_end(std::move(endProgram))
{
}

QString ShutdownReaderHost::quitQuestion()
{
    return QStringLiteral("Завершить работу?");
}

bool ShutdownReaderHost::confirmQuit()
{
    return Dialogs::current().message(m_window, QMessageBox::Question, QStringLiteral("Orvanta"),
                                      quitQuestion(),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool ShutdownReaderHost::notesModified() const
{
    return m_notepad.notesModified();
}

ShutdownHost::Answer ShutdownReaderHost::askNotepad(Notepad& notepad, QWidget* parent)
{
    switch (notepad.askToSave(parent)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any button other than Yes or No counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

ShutdownHost::Answer ShutdownReaderHost::askSaveNotes()
{
    return askNotepad(m_notepad, m_window);
}

bool ShutdownReaderHost::saveNotes()
{
    return m_notepad.save(m_window);
}

void ShutdownReaderHost::discardNotes()
{
    m_notepad.setNotesModified(false);
}

void ShutdownReaderHost::unloadNotepad()
{
    m_notepad.unload();
}

void ShutdownReaderHost::writeFont()
{
    // A failed font write is reported with the file's path and the configuration's error text.
    if (!m_ctx.config.writeFont(m_ctx.settings))
        Dialogs::reportWriteFailure(m_window, m_ctx.config.path(), m_ctx.config.errorString());
}

void ShutdownReaderHost::endProgram()
{
    // An empty callback makes the end do nothing.
    if (m_end)
        m_end();
}
