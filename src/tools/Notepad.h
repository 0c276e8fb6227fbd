#pragma once

#include "dialogs/Dialogs.h"

#include <QObject>
#include <QPointer>

class Note;
class QWidget;

// The notepad: its one window `Note` and the flag NotesModified, which
// outlives the window. The main window owns one Notepad for the program's
// life and shows it (not modal); the shutdown asks and saves through it.
//   Notepad notepad(programFolder, mainWindow);
//   notepad.show();
//   if (notepad.notesModified()) notepad.save(mainWindow);
class Notepad : public QObject {
    Q_OBJECT
public:
    Notepad(QString programFolder, QWidget* mainWindow);
    ~Notepad() override;

    // Creates the window with an empty text, or brings the open one forward.
    void show();
    Note* window() const;
    // Destroys the window without a question.
    void unload();
    // The window's text as typed ("\n" between lines); empty without a window.
    QString text() const;
    // Shows the window holding `text` in place of its own, marked unsaved:
    // notes brought back from an earlier run, to be saved or dropped as any.
    void restore(const QString& text);

    bool notesModified() const { return m_modified; }
    // The window's caption follows the flag.
    void setNotesModified(bool modified);

    // The save dialog, then the text written and the flag cleared. False when
    // the dialog was cancelled, the reader declined "?" in place of a
    // character beyond Windows-1251, or the file could not be written.
    bool save(QWidget* dialogParent);
    // "В блокноте несохраненный текст. Сохранить?": Yes, No or Cancel.
    QMessageBox::StandardButton askToSave(QWidget* parent);
    // The window's close, from its menu or its frame: asks when the notes
    // are unsaved; false keeps the window open.
    bool mayClose();

    void activateMainWindow();
    // The save dialog's starting folder, which follows the open book.
    void setFolder(const QString& folder) { m_programFolder = folder; }

    static Dialogs::SaveRequest saveRequest(const QString& programFolder);
    static QString saveQuestion();
    static QString plainCaption();
    static QString modifiedCaption();

signals:
    // The notepad's help command: the main window opens the program's help.
    void helpRequested();

private:
    QString m_programFolder;
    QPointer<QWidget> m_main;
    QPointer<Note> m_note;
    bool m_modified = false;
};
