#include "app/Shutdown.h"

#include "app/ShutdownHost.h"

using Answer = ShutdownHost::Answer;

void Shutdown::exitCommand()
{
    if (!m_host.confirmQuit())
        return;
    if (m_host.notesModified()) {
        switch (m_host.askSaveNotes()) {
        case Answer::No:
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
    m_host.unloadNotepad();
    m_host.endProgram();
}

bool Shutdown::windowClose()
{
    bool cancelled = !m_host.confirmQuit();
    if (m_host.notesModified()) {
        switch (m_host.askSaveNotes()) {
        case Answer::No:
            m_host.discardNotes();
            break;
        case Answer::Cancel:
            cancelled = true;
            break;
        case Answer::Yes:
            if (!m_host.saveNotes())
                cancelled = true;
            break;
        }
    }
    if (cancelled)
        return false;
    m_host.writeFont();
    m_host.endProgram();
    return true;
}
