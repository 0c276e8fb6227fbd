/*
 * Builds the main window's menu bar, context menus and toolbar, gives each item an objectName, and
 * rewrites the lists and captions that change while the program runs. build creates every item
 * once and returns their pointers in MainMenuItems. The fill and caption functions take that
 * struct, or a single menu, and change the items in place, getting their caption text from
 * MenuCaptions. Item arrays are filled from index 1 so that the index matches the number in the
 * objectName, and index 0 stays null. checkPrintersOnFirstOpen and copySaveItems read the struct
 * that build returns, so build has to run first.
 */
#include "window/MainMenus.h"

#include "appearance/PaintedIcons.h"
#include "window/BookOpener.h"
#include "window/MenuCaptions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Adds a captioned item with its objectName. An empty shortcut, the default, leaves the item with
// no shortcut at all.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// With a parent menu, the new menu becomes its submenu. With a null parent menu, it becomes a free
// popup owned by owner. The menu and its menuAction get the same name, so a lookup by objectName
// finds either one.
QMenu* addMenu(QWidget* owner, QMenu* parentMenu, const QString& name, const QString& caption)
{
    QMenu* m = parentMenu ? parentMenu->addMenu(caption) : new QMenu(caption, owner);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

} // namespace

namespace MainMenus {

void fillRecentBooks(QMenu* menu, const QList<RecentBook>& books,
                     const std::function<void()>& removeGone, const std::function<void()>& clear)
{
    // QMenu::clear deletes the actions the menu owns, and their connections go with them. So
    // refilling the menu does not stack extra triggered handlers on top of the earlier fill's.
    menu->clear();
    for (int i = 0; i < books.size(); ++i) {
        const RecentBook& b = books[i];
        // "&" in a title or a path is a letter, not a mnemonic.
        QString text = b.title + QStringLiteral(" — ") + b.folder;
        // The "&" is doubled before the number prefix is added, so only that prefix acts as a
        // mnemonic. For example, the second book titled "A&B" in folder "D" becomes "&2 A&&B — D":
        // it shows "2 A&B — D" with 2 underlined. From the tenth book on, the mnemonic is the
        // digit 1.
        text.replace('&', QStringLiteral("&&"));
        QAction* a = menu->addAction(QStringLiteral("&%1 ").arg(i + 1) + text);
        a->setObjectName(QStringLiteral("RecentBook(%1)").arg(i + 1));
        // The folder rides along as the item's data. A book that is not present is still listed,
        // but disabled.
        a->setData(b.folder);
        a->setEnabled(b.present);
    }
    if (books.isEmpty())
        menu->addAction(QStringLiteral("(нет)"))->setEnabled(false);
    menu->addSeparator();
    QAction* gone = menu->addAction(QStringLiteral("&Убрать отсутствующие книги"));
    gone->setObjectName("RemoveGoneBooks");
    // This item is enabled only when at least one listed book is not present. On an empty list it
    // stays disabled.
    gone->setEnabled(
        std::any_of(books.begin(), books.end(), [](const RecentBook& b) { return !b.present; }));
    // Because menu is the context, the connection ends when the menu is destroyed.
    QObject::connect(gone, &QAction::triggered, menu, removeGone);
    QAction* all = menu->addAction(QStringLiteral("&Очистить список"));
    all->setObjectName("ClearRecentBooks");
    all->setEnabled(!books.isEmpty());
    QObject::connect(all, &QAction::triggered, menu, clear);
}

void fillHistory(QMenu* menu, const QList<std::pair<int, QString>>& articles, int shown)
{
    menu->clear();
    for (const auto& [k, title] : articles) {
        QAction* a = menu->addAction(title);
        a->setData(k);
        // The count is taken after addAction, so the first entry is History(1). Since clear ran
        // first, the numbering restarts on every fill.
        a->setObjectName(QStringLiteral("History(%1)").arg(menu->actions().size()));
        a->setCheckable(true);
        // Every entry whose number equals shown gets checked, so a repeated number checks all its
        // copies. If shown is not in the list, nothing is checked.
        a->setChecked(k == shown);
    }
}

MainMenuItems build(QMainWindow* form)
{
    MainMenuItems m;
    // The order of the addMenu calls on the bar is the order of the menus on screen: File, View,
    // Service, Help.
    QMenuBar* bar = form->menuBar();
    m.file = bar->addMenu(QStringLiteral("&Файл"));
    m.file->setObjectName("File");
    m.openBook =
        addItem(m.file, "OpenBook", QStringLiteral("&Открыть книгу..."), QKeySequence("Ctrl+O"));
    m.recentBooks = addMenu(form, m.file, "RecentBooks", QStringLiteral("&Недавние книги"));
    m.file->addSeparator();
    m.openNote = addItem(m.file, "OpenNote", QStringLiteral("&Блокнот"), QKeySequence("Ctrl+N"));
    m.saveToFile =
        addItem(m.file, "SaveToFile", QStringLiteral("&Сохранить статью"), QKeySequence("Ctrl+S"));
    m.saveSelected = addItem(m.file, "SaveSelected", QStringLiteral("Сохранит&ь выделенный текст"));
    // The copy item starts with the selection caption. captionFileMenu replaces it according to
    // the current selection.
    m.copyToClipBrd = addItem(m.file, "CopyToClipBrd", MenuCaptions::copyItem(true));
    m.mnuPrint = addMenu(form, m.file, "mnuPrint", QStringLiteral("&Печатать"));
    // Only mPRN[1] and mPRN[2] are filled; mPRN[0] stays null.
    m.mPRN[1] = addItem(m.mnuPrint, "mPRN(1)", QStringLiteral("&Выделенный текст"));
    m.mPRN[2] = addItem(m.mnuPrint, "mPRN(2)", QStringLiteral("&Статью"));
    m.exportBook = addItem(m.file, "mnuExport", QStringLiteral("&Экспорт книги..."));
    m.file->addSeparator();
    m.exit = addItem(m.file, "Exit", QStringLiteral("В&ыход"));

    m.view = bar->addMenu(QStringLiteral("&Вид"));
    m.view->setObjectName("View");
    m.outline = addMenu(form, m.view, "Outline", QStringLiteral("&Разделы"));
    m.oLev = addItem(m.outline, "OLev", QStringLiteral("Показать &1-й уровень"));
    m.allLevs = addItem(m.outline, "AllLevs", QStringLiteral("Показать &все уровни"));
    m.index = addItem(m.view, "Index", QStringLiteral("Со&держание"));
    m.preView = addItem(m.view, "PreView", QStringLiteral("&Рисунки"));
    // Index and PreView start checked, just as toolbar buttons 1 and 2 start checked in
    // buildToolBar.
    for (QAction* a : {m.index, m.preView}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    m.stdScreen = addItem(m.view, "StdScreen", QStringLiteral("&Стандартный вид"));
    m.artNums = addItem(m.view, "ArtNums", QStringLiteral("&Номера разделов"));
    m.artNums->setCheckable(true);
    m.toolBars = addItem(m.view, "ToolBars", QStringLiteral("Панель &инструментов"));
    m.toolBars->setCheckable(true);
    m.toolBars->setChecked(true);
    m.keyboardNavigation =
        addItem(m.view, "KeyboardNavigation", QStringLiteral("Навигация с &клавиатуры"));
    // The item is checkable but starts unchecked here.
    m.keyboardNavigation->setCheckable(true);

    m.service = bar->addMenu(QStringLiteral("С&ервис"));
    m.service->setObjectName("Service");
    m.back = addItem(m.service, "Back", QStringLiteral("&Назад"), QKeySequence("Alt+Backspace"));
    // setShortcuts replaces the single shortcut that addItem set. The first entry in the list is
    // the primary shortcut, the one the menu shows.
    m.back->setShortcuts({QKeySequence("Alt+Backspace"), QKeySequence("Alt+Left")});
    m.forward = addItem(m.service, "Forward", QStringLiteral("Вп&ерёд"), QKeySequence("Alt+Right"));
    // Forward starts disabled; a fresh session has nothing to step forward to.
    m.forward->setEnabled(false);
    m.history = addMenu(form, m.service, "History", QStringLiteral("&История"));
    m.realIndex = addItem(m.service, "RealIndex", QStringLiteral("У&казатель"), QKeySequence("F6"));
    m.search = addItem(m.service, "Search", QStringLiteral("&Найти..."), QKeySequence("F7"));
    m.search->setShortcuts({QKeySequence("F7"), QKeySequence("Ctrl+F")});
    m.bookMark = addItem(m.service, "BookMark", QStringLiteral("&Закладка"), QKeySequence("F8"));
    // The separator and mnuHyphen below stay in the menu but hidden, so they are already in place
    // if they are made visible.
    QAction* empt1 = m.service->addSeparator();
    empt1->setObjectName("empt1");
    empt1->setVisible(false);
    m.mnuHyphen = addItem(m.service, "mnuHyphen", QStringLiteral("Расставить &переносы"),
                          QKeySequence("Ctrl+H"));
    m.mnuHyphen->setCheckable(true);
    m.mnuHyphen->setVisible(false);
    m.fontSel = addMenu(form, m.service, "FontSel", QStringLiteral("&Выбрать шрифт"));
    // The font submenu starts with a single disabled "(нет)" item named FavorFont(1).
    addItem(m.fontSel, "FavorFont(1)", QStringLiteral("(нет)"))->setEnabled(false);
    m.increase =
        addItem(m.service, "Increase", QStringLiteral("&Увеличить шрифт"), QKeySequence("Ctrl+I"));
    // Ctrl+I, the first in the list, is the shortcut shown in the menu. The other two also trigger
    // the item.
    m.increase->setShortcuts(
        {QKeySequence("Ctrl+I"), QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    m.decrease =
        addItem(m.service, "Decrease", QStringLiteral("У&меньшить шрифт"), QKeySequence("Ctrl+D"));
    m.decrease->setShortcuts({QKeySequence("Ctrl+D"), QKeySequence("Ctrl+-")});
    m.setUp = addItem(m.service, "SetUp", QStringLiteral("Настрой&ка..."));
    m.checkBook = addItem(m.service, "CheckBook", QStringLiteral("П&роверить книгу..."));

    m.help = bar->addMenu(QStringLiteral("&Справка"));
    m.help->setObjectName("Help");
    m.contents = addItem(m.help, "Contents", QStringLiteral("&Содержание справки"));
    m.howToUse = addItem(m.help, "HowToUse", QStringLiteral("Как &пользоваться справкой"));
    m.about = addItem(m.help, "About", QStringLiteral("&О Программе"));

    // Context menus that the menu bar never shows.
    m.treeViewRMB = addMenu(form, nullptr, "TreeViewRMB", QString());
    // The context menus get a null parent menu, so they are free popups owned by form, with no
    // title.
    m.cmd[1] = addItem(m.treeViewRMB, "Cmd(1)", QStringLiteral("На&зад"));
    // The separator's action is stored in cmd[2] and named Cmd(2), so the Cmd numbers stay
    // continuous. The later separator is neither named nor stored.
    m.cmd[2] = m.treeViewRMB->addSeparator();
    m.cmd[2]->setObjectName("Cmd(2)");
    m.cmd[3] = addItem(m.treeViewRMB, "Cmd(3)", QStringLiteral("&Копировать"));
    m.cmd[4] = addItem(m.treeViewRMB, "Cmd(4)", QStringLiteral("&Сохранить"));
    m.cmd[5] = addItem(m.treeViewRMB, "Cmd(5)", QStringLiteral("&Печатать"));
    m.treeViewRMB->addSeparator();
    m.level[1] = addItem(m.treeViewRMB, "Level(1)", QStringLiteral("&1-ый уровень"));
    m.level[2] = addItem(m.treeViewRMB, "Level(2)", QStringLiteral("&Все уровни"));
    m.aNs = addItem(m.treeViewRMB, "ANs", QStringLiteral("&Номера разделов"));
    m.aNs->setCheckable(true);

    m.txtRMB = addMenu(form, nullptr, "TxtRMB", QString());
    // Whether Close, Back and Forward are visible is decided by captionTextMenu each time the menu
    // is about to open.
    m.txtClose = addItem(m.txtRMB, "txtClose", QStringLiteral("&Закрыть"));
    m.txtBack = addItem(m.txtRMB, "txtBack", QStringLiteral("&Назад"));
    m.txtForward = addItem(m.txtRMB, "txtForward", QStringLiteral("&Вперёд"));
    m.txtForward->setEnabled(false);
    m.txtRMB->addSeparator()->setObjectName("emp9");
    // These captions have no mnemonic yet. captionTextMenu replaces them with
    // MenuCaptions::textMenu, whose captions do carry one.
    m.tCmd[1] = addItem(m.txtRMB, "tCmd(1)", QStringLiteral("Копировать"));
    m.tCmd[2] = addItem(m.txtRMB, "tCmd(2)", QStringLiteral("Сохранить"));
    m.tCmd[3] = addItem(m.txtRMB, "tCmd(3)", QStringLiteral("Печатать"));

    m.tmpmenu = addMenu(form, nullptr, "tmpmenu", QString());
    m.zoom = addItem(m.tmpmenu, "Zoom", QStringLiteral("&Фактический размер"));
    // Zoom is marked as the thumbnail menu's default action.
    m.tmpmenu->setDefaultAction(m.zoom);
    m.tmpmenu->addSeparator()->setObjectName("empt2");
    m.savePic = addItem(m.tmpmenu, "SavePic", QStringLiteral("&Сохранить"));
    m.printPic = addItem(m.tmpmenu, "PrintPic", QStringLiteral("&Печатать"));

    m.specMenu = addMenu(form, nullptr, "SpecMenu", QString());
    // The Spec items are not stored in MainMenuItems; they can only be found by objectName.
    addItem(m.specMenu, "Spec(1)", QStringLiteral("&Любой символ"));
    addItem(m.specMenu, "Spec(2)", QStringLiteral("&Последовательность символов"));
    addItem(m.specMenu, "Spec(3)", QStringLiteral("&Число"));
    addItem(m.specMenu, "Spec(4)", QStringLiteral("&Символ из списка"));
    addItem(m.specMenu, "Spec(5)", QStringLiteral("Символ &не в списке"));
    return m;
}

void checkPrintersOnFirstOpen(const MainMenuItems& m, QObject* context)
{
    // One flag is shared by the four connections through the shared_ptr. Whichever of the four
    // menus opens first does the asking, and the others return at once. std::exchange returns
    // false only on that first call.
    auto asked = std::make_shared<bool>(false);
    for (QMenu* menu : {m.file, m.treeViewRMB, m.txtRMB, m.tmpmenu}) {
        // m is captured by value, so the lambda holds its own copy of the item pointers. context
        // limits how long the connection lives.
        QObject::connect(menu, &QMenu::aboutToShow, context, [m, asked] {
            // When a printer exists, nothing is changed. The flag is already set, so the printer
            // list is never queried again.
            if (std::exchange(*asked, true) || !QPrinterInfo::availablePrinters().isEmpty())
                return;
            // This disables the Print submenu through its menuAction in File, along with the print
            // items of the three context menus.
            m.mnuPrint->menuAction()->setEnabled(false);
            for (QAction* a : {m.cmd[5], m.tCmd[3], m.printPic})
                a->setEnabled(false);
        });
    }
}

// Only pointers are copied, so the copy, save and print commands act on the very same QAction
// objects.
CopySaveMenu copySaveItems(const MainMenuItems& m, const ToolBarButtons& buttons)
{
    CopySaveMenu c;
    c.saveToFile = m.saveToFile;
    c.saveSelected = m.saveSelected;
    c.copyToClipBrd = m.copyToClipBrd;
    c.copyButton = buttons.copy;
    c.mPRN = m.mPRN;
    c.cmd = m.cmd;
    c.tCmd = m.tCmd;
    return c;
}

namespace {
// Writes the captions to consecutive items starting at first. The caller must leave room for
// captions.size() items: for example, three captions starting at tCmd[1] fill tCmd[1] to tCmd[3].
void setCaptions(const QStringList& captions, QAction* const* first)
{
    for (int i = 0; i < captions.size(); ++i)
        first[i]->setText(captions[i]);
}
} // namespace

void captionTextMenu(const MainMenuItems& m, bool fromPopup, bool hasSelection, MediaKind mediaKind)
{
    // tCmd is a std::array, so its elements are contiguous and &m.tCmd[1] can be walked as a plain
    // pointer.
    setCaptions(MenuCaptions::textMenu(fromPopup, hasSelection, mediaKind), &m.tCmd[1]);
    m.txtBack->setVisible(!fromPopup);
    m.txtForward->setVisible(!fromPopup);
    m.txtClose->setVisible(fromPopup);
    // Over the pop-up, Close becomes the default action; otherwise the menu has no default.
    m.txtRMB->setDefaultAction(fromPopup ? m.txtClose : nullptr);
}

void captionTreeMenu(const MainMenuItems& m, bool hasSelection)
{
    setCaptions(MenuCaptions::treeMenu(hasSelection), &m.cmd[3]);
}

void captionFileMenu(const MainMenuItems& m, bool hasSelection)
{
    // Saving the selected text is only possible while something is selected.
    m.saveSelected->setEnabled(hasSelection);
    m.copyToClipBrd->setText(MenuCaptions::copyItem(hasSelection));
}

ToolBarButtons buildToolBar(QToolBar* toolBar)
{
    struct Button {
        const char* tip;
        PaintedIcons::Picture picture;
    };
    using enum PaintedIcons::Picture;
    // The table is in toolbar order. A null tip marks a separator, and its picture is ignored:
    // entries 4, 9, 11 and 15 counted from 1.
    const Button standard[16] = {
        {"Скрыть/показать содержание", Contents},
        {"Скрыть/показать рисунки", Pictures},
        {"Стандартный вид", StandardView},
        {nullptr, Contents},
        {"Указатель (F6)", Index},
        {"Поиск (F7)", Find},
        {"Закладкa (F8)", Bookmark},
        {"Блокнот (Ctrl+N)", Notepad},
        {nullptr, Contents},
        {"Копировать в буфер", Copy},
        {nullptr, Contents},
        {"Назад (Alt+Bksp)", Back},
        {"Предыдущая статья (Ctrl+Left)", Previous},
        {"Следующая статья (Ctrl+Right)", Next},
        {nullptr, Contents},
        {"Справка (F1)", Help},
    };
    QList<QAction*> buttons;
    for (int i = 0; i < 16; ++i) {
        const Button& b = standard[i];
        QAction* a =
            b.tip ? toolBar->addAction(PaintedIcons::icon(b.picture), QString::fromUtf8(b.tip))
                  : toolBar->addSeparator();
        // Separators are numbered too, so TBr(i) is always the i-th table entry.
        a->setObjectName(QStringLiteral("TBr(%1)").arg(i + 1));
        if (b.tip)
            a->setToolTip(QString::fromUtf8(b.tip));
        // buttons[i] is button i + 1.
        buttons << a;
    }
    // Buttons 1 and 2 are two-state and start checked, matching the Index and PreView menu items.
    buttons[0]->setCheckable(true);
    buttons[0]->setChecked(true);
    buttons[1]->setCheckable(true);
    buttons[1]->setChecked(true);
    // Forward came after the numbers were given: it stands beside Back but
    // is button 17, so that every other button keeps its number.
    const char* forwardTip = "Вперёд (Alt+Right)";
    auto* forward =
        new QAction(PaintedIcons::icon(Forward), QString::fromUtf8(forwardTip), toolBar);
    forward->setObjectName(QStringLiteral("TBr(17)"));
    forward->setToolTip(QString::fromUtf8(forwardTip));
    forward->setEnabled(false);
    // Inserting before buttons[12], which is button 13 (Previous), puts Forward right after Back
    // on screen, while it stays last in buttons as button 17.
    toolBar->insertAction(buttons[12], forward);
    buttons << forward;
    // Each index here is the button number minus one. For example, back is buttons[11], which is
    // TBr(12), and copy is buttons[9], which is TBr(10).
    ToolBarButtons b;
    b.all = buttons;
    b.contents = buttons[0];
    b.pictures = buttons[1];
    b.standardView = buttons[2];
    b.index = buttons[4];
    b.find = buttons[5];
    b.bookmarks = buttons[6];
    b.notepad = buttons[7];
    b.copy = buttons[9];
    b.back = buttons[11];
    b.previous = buttons[12];
    b.next = buttons[13];
    b.help = buttons[15];
    b.forward = forward;
    return b;
}

} // namespace MainMenus
