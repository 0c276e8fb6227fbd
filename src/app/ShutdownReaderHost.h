#pragma once

#include "app/ShutdownHost.h"

#include <QPointer>

#include <functional>

class Notepad;
class QWidget;
struct ReaderContext;

// The reader's own ShutdownHost: questions through Dialogs::current() over
// the main window, the notes through the Notepad, the font into the
// configuration file. endProgram is what ends the process (the program
// leaves its event loop; tests record the call).
//   ShutdownReaderHost host(mainWindow, context, notepad, [] { QCoreApplication::exit(0); });
class ShutdownReaderHost : public ShutdownHost {
public:
    ShutdownReaderHost(QWidget* window, ReaderContext& context, Notepad& notepad,
                       std::function<void()> endProgram);

    static QString quitQuestion();
    // The notepad's question over `parent`, its button as an Answer.
    static Answer askNotepad(Notepad& notepad, QWidget* parent);

    bool confirmQuit() override;
    bool notesModified() const override;
    Answer askSaveNotes() override;
    bool saveNotes() override;
    void discardNotes() override;
    void unloadNotepad() override;
    void writeFont() override;
    void endProgram() override;

private:
    QPointer<QWidget> m_window;
    ReaderContext& m_ctx;
    Notepad& m_notepad;
    std::function<void()> m_end;
};
