/*
 * Carries unsaved notepad text over ends that come from outside the window, doing every read,
 * write and question through the host.
 */
#include "app/NotesRescue.h"

#include "app/NotesQuestion.h"
#include "app/NotesRescueHost.h"

// An empty notepad has nothing to bring back.
void NotesRescue::keepUnsaved()
{
    // Checked first, so an unmodified notepad never writes a kept copy, even when its text is not
    // empty.
    if (!m_host.notesModified())
        return;
    const QString text = m_host.notesText();
    if (!text.isEmpty())
        m_host.keepNotes(text);
}

void NotesRescue::endSignal()
{
    keepUnsaved();
    m_host.endKeepingPlace();
}

bool NotesRescue::logout(const std::function<bool()>& allowsInteraction)
{
    if (!m_host.notesModified())
        return true;
    if (!allowsInteraction()) {
        keepUnsaved();
        return true;
    }
    return NotesQuestion::settle(m_host);
}

void NotesRescue::offerKept()
{
    const std::optional<QString> kept = m_host.keptNotes();
    if (!kept)
        return;
    if (!kept->isEmpty() && m_host.askRestore())
        m_host.restoreNotes(*kept);
    m_host.forgetKeptNotes();
}
