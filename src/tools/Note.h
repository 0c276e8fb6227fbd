#pragma once

#include <QMainWindow>

class Notepad;
class QKeyEvent;
class QPlainTextEdit;

// The notepad window `Note`: the text box `t` under a menu bar with `mnuEdit`
// ("&Правка": `mnuCut`, `mnuCopy`, `mnuPaste`), `SaveNote`, `mnuQuillet`,
// `CloseNote` and `noteHelp`. Every change of the text marks the notes
// unsaved. Closing it, from the menu or the frame, asks its Notepad; a
// closed window is destroyed with its text.
class Note : public QMainWindow {
    Q_OBJECT
public:
    Note(Notepad& notepad, QWidget* parent = nullptr);
    ~Note() override;

    QPlainTextEdit* textBox() const { return m_t; }
    QString text() const;

    // The clipboard as plain text; cut and paste edit `t` like typing.
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void createMenus();
    void placeControls();
    QString selectedText() const;
    bool isEditShortcut(const QKeyEvent* key) const;

    Notepad& m_notepad;
    QPlainTextEdit* m_t = nullptr;
    QList<QAction*> m_editActions;
    bool m_placed = false;
};
