#pragma once

#include "app/NotesRescueHost.h"

#include <QPointer>

#include <functional>

class Notepad;
class QWidget;

// The reader's own NotesRescueHost: the notes and their save question
// through the Notepad, the restore question through Dialogs::current() over
// the main window, the kept text in RecoveredNotes under the user's data
// folder. endKeepingPlace is what ends the process (tests record the call).
//   NotesRescueReaderHost host(&form, form.notepad(), ReaderSession::dataRoot(),
//                              [&form] { ReaderEnding::endKeepingPlace(form); });
class NotesRescueReaderHost : public NotesRescueHost {
public:
    NotesRescueReaderHost(QWidget* window, Notepad& notepad, const QString& dataRoot,
                          std::function<void()> endKeepingPlace);

    static QString restoreQuestion();
    // Where the text is kept: RecoveredNotes::path(dataRoot).
    QString keptPath() const { return m_keptPath; }

    bool notesModified() const override;
    QString notesText() const override;
    Answer askSaveNotes() override;
    bool saveNotes() override;
    void discardNotes() override;
    void keepNotes(const QString& text) override;
    void endKeepingPlace() override;
    std::optional<QString> keptNotes() override;
    bool askRestore() override;
    void restoreNotes(const QString& text) override;
    void forgetKeptNotes() override;

private:
    QPointer<QWidget> m_window;
    Notepad& m_notepad;
    QString m_keptPath;
    std::function<void()> m_end;
};
