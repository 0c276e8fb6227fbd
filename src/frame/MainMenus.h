#pragma once

#include <QList>
#include <QStringList>

struct RecentBook;
class QAction;
class QMenu;
class QMainWindow;
class QToolBar;

// The main window's menus, context menus and toolbar, with the objectName
// of every item (`Back`, `Cmd(1)`, `tCmd(2)`, `TBr(12)`, ...) and the caption
// tables the context menus are built from.
//   MainMenus::build(form);
//   QList<QAction*> buttons = MainMenus::buildToolBar(toolBar); // buttons[11] is button 12
namespace MainMenus {
void build(QMainWindow* form);
// The items of "Недавние книги", `RecentBook(1)` onward, each holding its
// folder as data; "(нет)" disabled when the list is empty.
void fillRecentBooks(QMenu* menu, const QList<RecentBook>& books);
// 16 buttons; 4, 9, 11 and 15 are separators; 1 and 2 are two-state.
QList<QAction*> buildToolBar(QToolBar* toolBar);

const QStringList& mediaKindWords(); // 0..3: "выделение" ... "рисунок"
const QStringList& objectWords();    // 1..2: " статью", " выделение"
const QStringList& commandVerbs(); // 0..2: "&Копировать", "&Сохранить", "&Печатать"
} // namespace MainMenus
