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

private:
    ShutdownHost& m_host;
};
