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

bool Shutdown::settleNotes()
{
    if (!m_host.notesModified())
        return true;
    switch (m_host.askSaveNotes()) {
    case Answer::No:
        m_host.discardNotes();
        return true;
    case Answer::Cancel:
        return false;
    case Answer::Yes:
        return m_host.saveNotes();
    }
    return false;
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
