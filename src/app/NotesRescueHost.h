#pragma once

#include "app/ShutdownHost.h"

#include <QString>

#include <optional>

// What the notes' rescue needs from the reader around it: the notepad, its
// questions, the kept copy of its text and the end of the program.
class NotesRescueHost {
public:
    using Answer = ShutdownHost::Answer;

    virtual ~NotesRescueHost() = default;

    virtual bool notesModified() const = 0;
    virtual QString notesText() const = 0;
    // The notepad's "В блокноте несохраненный текст. Сохранить?" (Yes, No, Cancel).
    virtual Answer askSaveNotes() = 0;
    // The notepad's save; false when the dialog was cancelled.
    virtual bool saveNotes() = 0;
    virtual void discardNotes() = 0; // NotesModified = false
    // The text kept for the next start; a failure is reported where no
    // question can wait (the error stream).
    virtual void keepNotes(const QString& text) = 0;
    // The place in the book kept, then the program ended at once.
    virtual void endKeepingPlace() = 0;

    // The text kept by an earlier run; nothing when none can be read.
    virtual std::optional<QString> keptNotes() = 0;
    // "Восстановить несохранённые заметки?" (Yes, No): true for Yes.
    virtual bool askRestore() = 0;
    // The notepad shown with the text, marked unsaved.
    virtual void restoreNotes(const QString& text) = 0;
    virtual void forgetKeptNotes() = 0;
};
