/*
 * Orders the host's steps for the exit command, the window close and the closing of a book: the
 * quit question, the notes question, then the end.
 */
#include "app/Shutdown.h"

#include "app/NotesQuestion.h"
#include "app/ShutdownHost.h"

using Answer = ShutdownHost::Answer;

void Shutdown::exitCommand()
{
    if (!m_host.confirmQuit())
        return;
    if (m_host.notesModified()) {
        switch (m_host.askSaveNotes()) {
        case Answer::No:
            // No ends at once, without unloading the notepad.
            m_host.endProgram();
            return;
        case Answer::Cancel:
            return;
        case Answer::Yes:
            if (!m_host.saveNotes())
                return;
            break;
        }
    }
    // Reached after a successful save or when the notes were unmodified; the font is not written
    // on this path.
    m_host.unloadNotepad();
    m_host.endProgram();
}

bool Shutdown::settleNotes()
{
    return NotesQuestion::settle(m_host);
}

bool Shutdown::windowClose()
{
    bool cancelled = !m_host.confirmQuit();
    if (!settleNotes())
        cancelled = true;
    if (cancelled)
        return false;
    m_host.writeFont();
    m_host.endProgram();
    return true;
}

bool Shutdown::closeBook()
{
    if (!settleNotes())
        return false;
    m_host.writeFont();
    m_host.unloadNotepad();
    return true;
}
