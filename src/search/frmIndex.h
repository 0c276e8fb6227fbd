#pragma once

#include "search/SubjectIndex.h"

#include <QDialog>
#include <QList>

class IndexHost;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

// The subject index "Указатель": section tabs `TS`, the letter bar `MP`
// with the 28 letter tabs, one list `IdxList(i)` per section (at least five)
// of which only the chosen tab's is visible, `Command2` "Перейти" opening the
// selected row's target and `Command1` "Закрыть". The field `IdxFilter`
// above the lists keeps the rows of the shown section that hold its text
// (IndexFilter); Enter opens the first of them, Esc clears it. It reads the index files
// when it is created and is thrown away when closed.
//   frmIndex::showIndex(host, mainWindow);
class frmIndex : public QDialog {
    Q_OBJECT
public:
    static constexpr int fixedLists = 5;

    explicit frmIndex(IndexHost& host, QWidget* parent = nullptr);
    ~frmIndex() override;

    // Loads the window, shows it modally and gives the main window the focus
    // back once it is closed.
    static void showIndex(IndexHost& host, QWidget* mainWindow);

    void TS_Click();                 // shows the chosen tab's section
    void MP_Click(int letterTab);    // jumps to that letter's group (0 is "А")
    void IdxList_DblClick(int list); // opens the list's selected row
    void Command2_Click();
    void Command1_Click();

    QTabBar* tabs() const { return m_ts; }
    QTabBar* letterBar() const { return m_mp; }
    int listCount() const { return int(m_lists.size()); }
    QListWidget* list(int i) const { return m_lists.value(i); }
    const SubjectIndex& subjectIndex() const { return m_index; }
    QLineEdit* filterField() const { return m_filter; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void createControls();
    void placeControls();
    QListWidget* addList();
    void load();
    void showLetters(const QList<bool>& enabled);
    void openRow(int list);
    void applyFilter();
    void openFirstShown();

    IndexHost& m_host;
    SubjectIndex m_index;
    QTabBar* m_ts = nullptr;
    QFrame* m_tsBody = nullptr;
    QTabBar* m_mp = nullptr;
    QList<QListWidget*> m_lists;
    QLineEdit* m_filter = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
};
