#pragma once

#include "search/MatchList.h"
#include "search/TextSearch.h"

#include <QDialog>

class FindHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class MatchListView;

// The find window "Найти": search box `Text1`, buttons `cmdNext`, `cmdPrev`,
// `cmdClose`, options `Reg` (match case) and `WhWord` (whole word) in
// `Frame1`, scopes `SArt` (article), `SAll` (whole book), `SHdr` (titles).
// Closing hides it, so its text, options and flags outlive each opening;
// the main window shows it modally. "Найти все" (`cmdAll`) fills the list
// `lstAll` below the fields with every match in the chosen scope, article
// after article between events; Enter or a double click shows a match, F3
// and Shift+F3 step through all of them.
class frmFind : public QDialog {
    Q_OBJECT
public:
    explicit frmFind(FindHost& host, QWidget* parent = nullptr);
    ~frmFind() override;

    // Find next, or stop the running search while the caption is "Прервать".
    void cmdNext_Click();
    void cmdPrev_Click();
    // "Найти все", or stop the list being filled.
    void cmdAll_Click();
    // Shows the next (or previous) match of the list, across articles;
    // false when the list is empty.
    bool stepMatch(bool forward);
    void openMatch(int row);
    MatchList& matches() { return m_matches; }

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
    void createMatchList();
    void showMatchList();
    void scanSlice();
    void finishScan();
    // The count on the status line and in the window.
    void showCount(const QString& line);
    void clearMatches();
    void showHit(MatchList::Hit hit);
    void stepAside();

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
    QPushButton* m_cmdAll = nullptr;
    MatchListView* m_lstAll = nullptr;
    QLabel* m_allCount = nullptr;
    QTimer* m_scan = nullptr;
    MatchList m_matches;
    FindHost& m_host;
    bool m_placed = false; // centred on the screen at the first showing only
    TextSearch m_search;
};
