#pragma once

// What the end of the program needs from the reader around it: the
// questions, the notepad and the configuration.
class ShutdownHost {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~ShutdownHost() = default;

    // "Завершить работу?" (Yes, No): true for Yes.
    virtual bool confirmQuit() = 0;
    virtual bool notesModified() const = 0;
    // "В блокноте несохраненный текст. Сохранить?" (Yes, No, Cancel).
    virtual Answer askSaveNotes() = 0;
    // The notepad's save; false when the dialog was cancelled.
    virtual bool saveNotes() = 0;
    virtual void discardNotes() = 0; // NotesModified = false
    virtual void unloadNotepad() = 0;
    // [Config] FontName and "Fontsize"; errors are not reported.
    virtual void writeFont() = 0;
    // Ends the program at once: no further close or unload handlers run.
    virtual void endProgram() = 0;
};
