/*
 * Owns at most one Note window, created on demand and held by a QPointer so that a window deleted
 * on close reads as null, plus the modified flag that outlives it. Saving runs the save dialog,
 * the character-loss check and the write in that order, clearing the flag only when all three
 * succeed. Closing asks first when the flag is set, and the answer decides whether the window may
 * go.
 */
#include "tools/Notepad.h"

#include "dialogs/CharacterLoss.h"
#include "tools/Note.h"
#include "tools/NoteFile.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QWidget>

Notepad::Notepad(QString programFolder, QWidget* mainWindow)
    : m_programFolder(std::move(programFolder)), m_main(mainWindow)
{
}

Notepad::~Notepad()
{
    // The window may already be gone; the QPointer then gives null, and deleting null does
    // nothing.
    delete m_note.data();
}

QString Notepad::plainCaption()
{
    return QStringLiteral("Orvanta - Блокнот");
}

QString Notepad::modifiedCaption()
{
    return QStringLiteral("Orvanta - Блокнот (*)");
}

QString Notepad::saveQuestion()
{
    return QStringLiteral("В блокноте несохраненный текст. \r\nСохранить?");
}

Dialogs::SaveRequest Notepad::saveRequest(const QString& programFolder)
{
    Dialogs::SaveRequest r;
    r.title = QStringLiteral("Сохранить статью");
    r.filter = QStringLiteral("Текстовые файлы (*.TXT)|*.txt|Все файлы (*.*)|*.*");
    r.fileName = QStringLiteral("Notes.Txt");
    r.folder = programFolder;
    r.confirmOverwrite = true;
    return r;
}

Note* Notepad::window() const
{
    return m_note;
}

void Notepad::show()
{
    // A closed window is only waiting to be deleted: the next opening is fresh.
    if (m_note && !m_note->isVisible())
        delete m_note.data();
    if (!m_note)
        m_note = new Note(*this, m_main);
    m_note->show();
    m_note->raise();
    m_note->activateWindow();
}

void Notepad::unload()
{
    delete m_note.data();
}

QString Notepad::text() const
{
    return m_note ? m_note->text() : QString();
}

void Notepad::restore(const QString& text)
{
    show();
    // show has just made sure a window exists, so m_note is not null here.
    m_note->textBox()->setPlainText(text);
    // Set explicitly so the restored text counts as unsaved whatever textChanged did.
    setNotesModified(true);
}

void Notepad::setNotesModified(bool modified)
{
    m_modified = modified;
    if (m_note)
        m_note->setWindowTitle(modified ? modifiedCaption() : plainCaption());
}

bool Notepad::save(QWidget* dialogParent)
{
    const std::optional<QString> path =
        Dialogs::current().saveFile(dialogParent, saveRequest(m_programFolder));
    // A cancelled dialog returns before any check or write, leaving the flag as it was.
    if (!path)
        return false;
    // Declining the "?" in place of a character returns to the notes unsaved.
    if (!CharacterLoss::mayWrite(dialogParent, text()))
        return false;
    QString why;
    if (!NoteFile::write(*path, text(), &why)) {
        Dialogs::reportWriteFailure(dialogParent, *path, why);
        return false;
    }
    setNotesModified(false);
    return true;
}

QMessageBox::StandardButton Notepad::askToSave(QWidget* parent)
{
    return Dialogs::current().message(parent, QMessageBox::Question, QStringLiteral("Orvanta"),
                                      saveQuestion(),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

bool Notepad::mayClose()
{
    if (!m_modified)
        return true;
    // Anything but Yes or No, such as Cancel or closing the box, keeps the window open.
    switch (askToSave(m_note)) {
    case QMessageBox::No:
        // No drops the notes: clearing the flag keeps later checks of notesModified from asking
        // again.
        setNotesModified(false);
        return true;
    case QMessageBox::Yes:
        // The window closes only when the save succeeds; a cancelled dialog or failed write keeps
        // it open with its text.
        return save(m_note);
    default:
        return false;
    }
}

void Notepad::activateMainWindow()
{
    if (!m_main)
        return;
    m_main->raise();
    m_main->activateWindow();
    m_main->setFocus();
}
