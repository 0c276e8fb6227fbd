#pragma once

class ShutdownHost;

// The two ways the reader ends. Both confirm, offer to save unsaved notes
// and end the program at once; only the window close stores the font.
//   Shutdown shutdown(host);
//   exit menu:       shutdown.exitCommand();
//   main window:     closeEvent: if (!shutdown.windowClose()) e->ignore();
class Shutdown {
public:
    explicit Shutdown(ShutdownHost& host) : m_host(host) {}

    void exitCommand();
    // The main window's query-unload: false cancels the close. The notepad
    // question is asked even when the quit question was answered No.
    bool windowClose();
    // Another book replaces the one on screen: the notepad question of the
    // window close (without the quit question), then the font stored as the
    // close stores it and the notepad unloaded. False when the user cancelled.
    bool closeBook();

private:
    // The notepad question: No discards the notes; false for Cancel or a
    // cancelled save.
    bool settleNotes();

    ShutdownHost& m_host;
};
