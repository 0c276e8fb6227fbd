#pragma once

#include <functional>

#include "tools/CopySaveCommands.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

struct RecentBook;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// Every menu and item of the main window, named as its objectName says
// (`Back` is back, `Cmd(3)` is cmd[3], `tCmd(2)` is tCmd[2]); arrays are
// indexed from 1 as the names are.
struct MainMenuItems {
    QMenu* file = nullptr;
    QMenu* view = nullptr;
    QMenu* service = nullptr;
    QMenu* help = nullptr;
    QMenu* mnuPrint = nullptr;
    QMenu* outline = nullptr;
    QMenu* fontSel = nullptr;
    QMenu* treeViewRMB = nullptr; // the contents tree's menu
    QMenu* txtRMB = nullptr;      // the text's menu
    QMenu* tmpmenu = nullptr;     // a thumbnail's menu
    QMenu* specMenu = nullptr;

    QAction* openBook = nullptr;
    QMenu* recentBooks = nullptr;
    QAction* openNote = nullptr;
    QAction* saveToFile = nullptr;
    QAction* saveSelected = nullptr;
    QAction* copyToClipBrd = nullptr;
    std::array<QAction*, 3> mPRN{};
    QAction* exportBook = nullptr;
    QAction* exit = nullptr;

    QAction* oLev = nullptr;
    QAction* allLevs = nullptr;
    QAction* index = nullptr;
    QAction* preView = nullptr;
    QAction* stdScreen = nullptr;
    QAction* artNums = nullptr;
    QAction* toolBars = nullptr;
    QAction* keyboardNavigation = nullptr;

    QAction* back = nullptr;
    QAction* forward = nullptr;
    QMenu* history = nullptr;
    QAction* realIndex = nullptr;
    QAction* search = nullptr;
    QAction* bookMark = nullptr;
    QAction* mnuHyphen = nullptr;
    QAction* increase = nullptr;
    QAction* decrease = nullptr;
    QAction* setUp = nullptr;
    QAction* checkBook = nullptr;

    QAction* contents = nullptr;
    QAction* howToUse = nullptr;
    QAction* about = nullptr;

    std::array<QAction*, 6> cmd{}; // Cmd(2) is a separator
    std::array<QAction*, 3> level{};
    QAction* aNs = nullptr;

    QAction* txtClose = nullptr;
    QAction* txtBack = nullptr;
    QAction* txtForward = nullptr;
    std::array<QAction*, 4> tCmd{};

    QAction* zoom = nullptr;
    QAction* savePic = nullptr;
    QAction* printPic = nullptr;
};

// The toolbar's buttons by what they do; all[i - 1] is button i (objectName
// `TBr(i)`), separators 4, 9, 11 and 15 included.
struct ToolBarButtons {
    QAction* contents = nullptr; // 1 and 2 are two-state
    QAction* pictures = nullptr;
    QAction* standardView = nullptr;
    QAction* index = nullptr;
    QAction* find = nullptr;
    QAction* bookmarks = nullptr;
    QAction* notepad = nullptr;
    QAction* copy = nullptr;
    QAction* back = nullptr;
    QAction* previous = nullptr;
    QAction* next = nullptr;
    QAction* help = nullptr;
    QAction* forward = nullptr; // 17, beside Back
    QList<QAction*> all;

    // Button i, 1..17; nullptr for any other number.
    QAction* number(int i) const { return i >= 1 && i <= all.size() ? all[i - 1] : nullptr; }
};

// The main window's menus, context menus and toolbar, with the objectName
// of every item (`Back`, `Cmd(1)`, `tCmd(2)`, `TBr(12)`, ...), and the
// captions that change with what is selected.
//   MainMenuItems m = MainMenus::build(form);
//   ToolBarButtons buttons = MainMenus::buildToolBar(toolBar); // buttons.back is button 12
namespace MainMenus {
MainMenuItems build(QMainWindow* form);
// The items of "Недавние книги", `RecentBook(1)` onward, each holding its
// folder as data; "(нет)" disabled when the list is empty; then
// "Убрать отсутствующие книги" (when one is gone) and "Очистить список".
void fillRecentBooks(QMenu* menu, const QList<RecentBook>& books,
                     const std::function<void()>& removeGone, const std::function<void()>& clear);
// 17 buttons; 4, 9, 11 and 15 are separators; 1 and 2 are two-state;
// 17, Forward, stands between Back (12) and 13 and starts disabled.
// The Back items and button 12 are left enabled: the window keeps them in
// one group that holds their one enabled state.
ToolBarButtons buildToolBar(QToolBar* toolBar);
// Asking the print system for its printers loads its plugin and may wait on
// a print server, so start-up does not: the first menu holding a print item
// to open asks, and without a printer the print items are disabled.
void checkPrintersOnFirstOpen(const MainMenuItems& m, QObject* context);
// The items that the copy, save and print commands answer.
CopySaveMenu copySaveItems(const MainMenuItems& m, const ToolBarButtons& buttons);

// The "История" list: the articles (number, title) newest first, as
// `History(1)` onward holding the number as data; the one on screen checked.
void fillHistory(QMenu* menu, const QList<std::pair<int, QString>>& articles, int shown);
// Captions of the text menu before it opens: over the pop-up or not, with
// a selection or not, over a media link of that kind (MediaKind).
void captionTextMenu(const MainMenuItems& m, bool fromPopup, bool hasSelection,
                     MediaKind mediaKind);
// Captions of the contents tree's menu before it opens.
void captionTreeMenu(const MainMenuItems& m, bool hasSelection);
// Captions and states of the File menu before it opens.
void captionFileMenu(const MainMenuItems& m, bool hasSelection);
} // namespace MainMenus
