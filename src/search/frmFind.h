#pragma once

#include "search/TextSearch.h"

#include <QDialog>

class FindHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find window "Найти": search box `Text1`, buttons `cmdNext`, `cmdPrev`,
// `cmdClose`, options `Reg` (match case) and `WhWord` (whole word) in
// `Frame1`, scopes `SArt` (article), `SAll` (whole book), `SHdr` (titles).
// Closing hides it, so its text, options and flags outlive each opening;
// the main window shows it modally.
class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(FindHost& host, QWidget* parent = nullptr);
    ~frmFind() override;

    // Find next, or stop the running search while the caption is "Прервать".
    void cmdNext_Click();
    void cmdPrev_Click();

    bool stopRequested() const { return m_search.stopRequested(); }
    bool treeExpanded() const { return m_search.treeExpanded(); }
    bool isSearching() const { return m_search.isRunning(); }
    TextSearch& textSearch() { return m_search; }

    void reject() override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void createInertControls();
    void placeControls();
    void connectControls();
    void updateButtons();
    void setOptionsEnabled(bool enabled);
    void restoreControls();
    void stop();
    int findOptions() const;

    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdPrev = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QCheckBox* m_reg = nullptr;
    QCheckBox* m_whWord = nullptr;
    QRadioButton* m_sArt = nullptr;
    QRadioButton* m_sAll = nullptr;
    QRadioButton* m_sHdr = nullptr;
    QCheckBox* m_chkSpec = nullptr;
    QPushButton* m_addSpec = nullptr;
    QPushButton* m_moreFind = nullptr;
    bool m_placed = false; // centred on the screen at the first showing only
    TextSearch m_search;
};
