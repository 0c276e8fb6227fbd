#pragma once

#include <functional>

class NotesRescueHost;

// Unsaved notes survive the ends that come from outside the window: a
// signal keeps them for the next start; the desktop's logout asks the
// notepad's question when it may, and keeps them when it may not. The next
// start offers what was kept.
//   NotesRescue rescue(host);
//   after the main window shows:  rescue.offerKept();
//   SIGTERM, SIGHUP:              rescue.endSignal();
//   commitDataRequest(manager):   if (!rescue.logout([&] { return manager.allowsInteraction();
//   }))
//                                     manager.cancel();
class NotesRescue {
public:
    explicit NotesRescue(NotesRescueHost& host) : m_host(host) {}

    // Unsaved notes kept, then the program ended keeping its place. A failed
    // write does not stop the end: nobody is there to answer.
    void endSignal();
    // The desktop logs out. With unsaved notes, `allowsInteraction` is
    // asked (only then): allowed, the notepad's question (Yes saves, No
    // discards); not allowed, the notes are kept and stay unsaved, so a later
    // signal keeps them again. False when the user cancelled (Cancel, or the
    // save dialog): the logout is to be cancelled.
    bool logout(const std::function<bool()>& allowsInteraction);
    // At start: kept notes are offered; Yes puts them in the notepad,
    // unsaved. Either way the kept copy goes after the answer (after the
    // text is in the notepad). An empty copy goes without a question.
    void offerKept();

private:
    void keepUnsaved();

    NotesRescueHost& m_host;
};
