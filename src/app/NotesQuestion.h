#pragma once

#include "app/ShutdownHost.h"

// The notepad's question asked and acted on, for every host with the
// notepad's calls (ShutdownHost, NotesRescueHost): nothing unsaved, or No
// (the notes discarded), lets the end go on; Cancel stops it; Yes saves,
// and a cancelled save stops it too.
//   if (!NotesQuestion::settle(m_host)) return false; // the user stays
namespace NotesQuestion {

template <typename Host> bool settle(Host& host)
{
    if (!host.notesModified())
        return true;
    switch (host.askSaveNotes()) {
    case ShutdownHost::Answer::No:
        host.discardNotes();
        return true;
    case ShutdownHost::Answer::Cancel:
        return false;
    case ShutdownHost::Answer::Yes:
        return host.saveNotes();
    }
    return false;
}

} // namespace NotesQuestion
