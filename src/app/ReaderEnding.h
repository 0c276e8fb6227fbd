#pragma once

#include "app/Shutdown.h"
#include "app/ShutdownReaderHost.h"
#include "window/EndingHandler.h"

class Form1;
struct ReaderContext;

// The reader's ending paths on its main window: the shutdown decisions over
// the window's notepad and the book's configuration; ending leaves the
// event loop.
//   form.setEnding(std::make_unique<ReaderEnding>(form, ctx));
class ReaderEnding : public EndingHandler {
public:
    ReaderEnding(Form1& form, ReaderContext& context);

    void exitCommand() override { m_shutdown.exitCommand(); }
    bool windowClose() override { return m_shutdown.windowClose(); }

    // Ends the program at once, from wherever it is asked: every window is
    // hidden without its close handlers (a modal loop that runs ends with
    // its window), and the event loop ends now, or as soon as it starts
    // when it does not run yet.
    static void endProgram();
    // The place in the book kept, then the program ended: what every way
    // out does once its questions are answered. An end from outside (a
    // signal) asks nothing: a failed write of the place is not told then.
    static void endKeepingPlace(Form1& form, bool tell = true);

private:
    ShutdownReaderHost m_host;
    Shutdown m_shutdown;
};
