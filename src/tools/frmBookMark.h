#pragma once

#include "tools/BookmarkFile.h"

#include <QDialog>

#include <optional>

class BookmarkHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The bookmarks window "Закладки": the sorted list `BMarks` with `GoToM`
// (default button), `DelM`, `DelAllM`, `CloseM` (Esc) and `NewM`; "&Новая >>"
// grows the window to show `Label1`, the name box `TextM` and `AddM`.
// Made afresh for each opening and shown modally; adding and going to a
// bookmark close it, deleting keeps it open with the list reloaded.
//   frmBookMark dlg(host, programFolder, mainWindow);
//   dlg.exec();
class frmBookMark : public QDialog {
    Q_OBJECT
public:
    frmBookMark(BookmarkHost& host, const QString& programFolder, QWidget* parent = nullptr);
    ~frmBookMark() override;
    // Off for a book whose bookmarks are not saved: adding and deleting say so.
    void setSaving(bool on) { m_file.setSaving(on); }

    void NewM_Click();
    void AddM_Click();
    void GoToM_Click();
    void DelM_Click();
    void DelAllM_Click();

    static QString duplicateNameMessage();
    static QString badNameMessage();
    // A name with a character that Windows-1251 cannot hold.
    static QString unstorableNameMessage(const QString& character);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void createControls();
    void placeControls();
    void connectControls();
    void fillList();
    void setEntryButtons(bool enabled);
    std::optional<QString> selectedName() const;
    void refuseName(const QString& message);
    bool confirm(const QString& title);
    void reportWriteError();

    BookmarkHost& m_host;
    BookmarkFile m_file;
    QListWidget* m_bMarks = nullptr;
    QPushButton* m_goToM = nullptr;
    QPushButton* m_delM = nullptr;
    QPushButton* m_delAllM = nullptr;
    QPushButton* m_closeM = nullptr;
    QPushButton* m_newM = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_textM = nullptr;
    QPushButton* m_addM = nullptr;
    bool m_placed = false;
};
