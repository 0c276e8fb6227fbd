/*
 * Implements the rescue's host over the reader's Notepad, the dialogs and a recovered-notes file,
 * whose path is fixed from the data root when the host is made.
 */
#include "app/NotesRescueReaderHost.h"

#include "app/ShutdownReaderHost.h"
#include "dialogs/Dialogs.h"
#include "formats/AtomicFile.h"
#include "tools/Notepad.h"
#include "tools/RecoveredNotes.h"

#include <QtDebug>

NotesRescueReaderHost::NotesRescueReaderHost(QWidget* window, Notepad& notepad,
                                             const QString& dataRoot,
                                             std::function<void()> endKeepingPlace)
    : m_window(window), m_notepad(notepad), m_keptPath(RecoveredNotes::path(dataRoot)),
      m_end(std::move(endKeepingPlace))
{
}

QString NotesRescueReaderHost::restoreQuestion()
{
    return QStringLiteral("Восстановить несохранённые заметки?");
}

bool NotesRescueReaderHost::notesModified() const
{
    return m_notepad.notesModified();
}

QString NotesRescueReaderHost::notesText() const
{
    return m_notepad.text();
}

NotesRescueHost::Answer NotesRescueReaderHost::askSaveNotes()
{
    // The same question as at the shutdown, so the logout and the normal end ask alike.
    return ShutdownReaderHost::askNotepad(m_notepad, m_window);
}

bool NotesRescueReaderHost::saveNotes()
{
    return m_notepad.save(m_window);
}

void NotesRescueReaderHost::discardNotes()
{
    // Only the modified flag is cleared; the text stays in the notepad.
    m_notepad.setNotesModified(false);
}

void NotesRescueReaderHost::keepNotes(const QString& text)
{
    QString why;
    // The reason filled in by the write goes into the warning message together with the path.
    if (!RecoveredNotes::write(m_keptPath, text, &why))
        qWarning().noquote() << AtomicFile::failureMessage(m_keptPath, why);
}

void NotesRescueReaderHost::endKeepingPlace()
{
    // Without a callback this does nothing and the program goes on.
    if (m_end)
        m_end();
}

std::optional<QString> NotesRescueReaderHost::keptNotes()
{
    return RecoveredNotes::read(m_keptPath);
}

bool NotesRescueReaderHost::askRestore()
{
    // Any answer other than Yes, including closing the box, counts as No.
    return Dialogs::current().message(m_window, QMessageBox::Question, QStringLiteral("Orvanta"),
                                      restoreQuestion(),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void NotesRescueReaderHost::restoreNotes(const QString& text)
{
    m_notepad.restore(text);
}

void NotesRescueReaderHost::forgetKeptNotes()
{
    RecoveredNotes::remove(m_keptPath);
}
