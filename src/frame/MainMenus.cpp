/*
 * Builds the main window's menu bar, four free-standing context menus and the toolbar, naming
 * every action so it can be found by its objectName. The helpers addItem and addMenu attach each
 * action or submenu and set its name, and they return it so callers can chain setEnabled or
 * setCheckable. fillRecentBooks rebuilds the recent-books submenu that build leaves empty. The
 * caption tables are static lists built on first use and returned by reference, so their index
 * order is what callers rely on.
 */
#include "frame/MainMenus.h"

#include "frame/BookOpener.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

// Adds the captioned action to the end of the menu and names it; the default empty sequence leaves
// it without a shortcut.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// With a parent menu, the submenu belongs to that menu. Without one, it is a free-standing QMenu
// owned by the owner widget, which is how the context menus are made. Both the menu and its
// menuAction get the name, so looking up either a QMenu or a QAction by that name finds it.
QMenu* addMenu(QWidget* owner, QMenu* parentMenu, const QString& name, const QString& caption)
{
    QMenu* m = parentMenu ? parentMenu->addMenu(caption) : new QMenu(caption, owner);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

} // namespace

namespace MainMenus {

// Built once on the first call; C++ makes initialising a function-local static safe even if two
// threads call at once.
const QStringList& mediaKindWords()
{
    static const QStringList w = {QStringLiteral("выделение"), QStringLiteral("видеофрагмент"),
                                  QStringLiteral("аудиофрагмент"), QStringLiteral("рисунок")};
    return w;
}

const QStringList& objectWords()
{
    static const QStringList w = {QString(), QStringLiteral(" статью"),
                                  QStringLiteral(" выделение")};
    return w;
}

const QStringList& commandVerbs()
{
    // Unlike the tCmd items in TxtRMB, these captions carry mnemonics.
    static const QStringList w = {QStringLiteral("&Копировать"), QStringLiteral("&Сохранить"),
                                  QStringLiteral("&Печатать")};
    return w;
}

void fillRecentBooks(QMenu* menu, const QList<RecentBook>& books)
{
    // Clearing first makes each call replace the list rather than append to it.
    menu->clear();
    for (int i = 0; i < books.size(); ++i) {
        const RecentBook& b = books[i];
        // "&" in a title or a path is a letter, not a mnemonic.
        QString text = b.title + QStringLiteral(" — ") + b.folder;
        // A title "A&B" becomes "A&&B", which the menu shows as "A&B" with no mnemonic.
        text.replace('&', QStringLiteral("&&"));
        // The 1-based number with its own "&" is the mnemonic: the third book reads "&3 title —
        // folder" and is named RecentBook(3).
        QAction* a = menu->addAction(QStringLiteral("&%1 ").arg(i + 1) + text);
        a->setObjectName(QStringLiteral("RecentBook(%1)").arg(i + 1));
        // The folder travels as the action's data, apart from the caption, whose ampersands have
        // been doubled.
        a->setData(b.folder);
        // A book that is not present stays in the list but cannot be chosen.
        a->setEnabled(b.present);
    }
    // The disabled placeholder keeps an empty submenu from opening blank.
    if (books.isEmpty())
        menu->addAction(QStringLiteral("(нет)"))->setEnabled(false);
}

void build(QMainWindow* form)
{
    QMenuBar* bar = form->menuBar();
    // The top menus are named on the QMenu only, not on their menuAction as addMenu does.
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->setObjectName("File");
    addItem(file, "OpenBook", QStringLiteral("&Открыть книгу..."), QKeySequence("Ctrl+O"));
    // Left empty here; fillRecentBooks gives it its items.
    addMenu(form, file, "RecentBooks", QStringLiteral("&Недавние книги"));
    file->addSeparator();
    addItem(file, "OpenNote", QStringLiteral("&Блокнот"), QKeySequence("Ctrl+N"));
    addItem(file, "SaveToFile", QStringLiteral("&Сохранить статью"), QKeySequence("Ctrl+S"));
    addItem(file, "SaveSelected", QStringLiteral("Сохранит&ь выделенный текст"));
    addItem(file, "CopyToClipBrd", QStringLiteral("Копировать выделенный текст в буфер"));
    QMenu* print = addMenu(form, file, "mnuPrint", QStringLiteral("&Печатать"));
    addItem(print, "mPRN(1)", QStringLiteral("&Выделенный текст"));
    addItem(print, "mPRN(2)", QStringLiteral("&Статью"));
    file->addSeparator();
    addItem(file, "Exit", QStringLiteral("В&ыход"));

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    view->setObjectName("View");
    QMenu* outline = addMenu(form, view, "Outline", QStringLiteral("&Разделы"));
    addItem(outline, "OLev", QStringLiteral("Показать &1-й уровень"));
    addItem(outline, "AllLevs", QStringLiteral("Показать &все уровни"));
    // Both toggles start checked; the caption is picked by the name.
    for (const char* name : {"Index", "PreView"}) {
        QAction* a = addItem(view, name,
                             QString(name) == "Index" ? QStringLiteral("Со&держание")
                                                      : QStringLiteral("&Рисунки"));
        a->setCheckable(true);
        a->setChecked(true);
    }
    addItem(view, "StdScreen", QStringLiteral("&Стандартный вид"));
    addItem(view, "ArtNums", QStringLiteral("&Номера разделов"))->setCheckable(true);
    QAction* toolBars = addItem(view, "ToolBars", QStringLiteral("Панель &инструментов"));
    toolBars->setCheckable(true);
    toolBars->setChecked(true);

    QMenu* service = bar->addMenu(QStringLiteral("&Сервис"));
    service->setObjectName("Service");
    // Back and Forward start disabled.
    addItem(service, "Back", QStringLiteral("&Назад"), QKeySequence("Alt+Backspace"))
        ->setEnabled(false);
    addItem(service, "Forward", QStringLiteral("&Вперёд"), QKeySequence("Alt+Right"))
        ->setEnabled(false);
    addMenu(form, service, "History", QStringLiteral("&История"));
    addItem(service, "RealIndex", QStringLiteral("У&казатель"), QKeySequence("F6"));
    addItem(service, "Search", QStringLiteral("&Найти..."), QKeySequence("F7"));
    addItem(service, "BookMark", QStringLiteral("&Закладка"), QKeySequence("F8"));
    // The separator is named and hidden, like the hyphenation item that follows it.
    QAction* empt1 = service->addSeparator();
    empt1->setObjectName("empt1");
    empt1->setVisible(false);
    QAction* hyphen = addItem(service, "mnuHyphen", QStringLiteral("Расставить &переносы"),
                              QKeySequence("Ctrl+H"));
    hyphen->setCheckable(true);
    hyphen->setVisible(false);
    QMenu* fontSel = addMenu(form, service, "FontSel", QStringLiteral("&Выбрать шрифт"));
    // The font submenu starts with a single disabled placeholder.
    addItem(fontSel, "FavorFont(1)", QStringLiteral("(нет)"))->setEnabled(false);
    addItem(service, "Increase", QStringLiteral("&Увеличить шрифт"), QKeySequence("Ctrl+I"));
    addItem(service, "Decrease", QStringLiteral("У&меньшить шрифт"), QKeySequence("Ctrl+D"));
    addItem(service, "SetUp", QStringLiteral("Настрой&ка..."));
    addItem(service, "CheckBook", QStringLiteral("Проверить книгу..."));

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    help->setObjectName("Help");
    addItem(help, "Contents", QStringLiteral("&Содержание справки"));
    addItem(help, "HowToUse", QStringLiteral("Как &пользоваться справкой"));
    addItem(help, "About", QStringLiteral("&О Программе"));

    // Context menus that the menu bar never shows.
    QMenu* tree = addMenu(form, nullptr, "TreeViewRMB", QString());
    // Cmd(2) is the separator below, so the Cmd numbers count separators too and run from 1 to 5.
    addItem(tree, "Cmd(1)", QStringLiteral("На&зад"))->setEnabled(false);
    tree->addSeparator()->setObjectName("Cmd(2)");
    addItem(tree, "Cmd(3)", QStringLiteral("&Копировать"));
    addItem(tree, "Cmd(4)", QStringLiteral("&Сохранить"));
    addItem(tree, "Cmd(5)", QStringLiteral("&Печатать"));
    tree->addSeparator();
    addItem(tree, "Level(1)", QStringLiteral("&1-ый уровень"));
    addItem(tree, "Level(2)", QStringLiteral("&Все уровни"));
    addItem(tree, "ANs", QStringLiteral("&Номера разделов"))->setCheckable(true);

    QMenu* txt = addMenu(form, nullptr, "TxtRMB", QString());
    addItem(txt, "txtClose", QStringLiteral("&Закрыть"));
    addItem(txt, "txtBack", QStringLiteral("&Назад"))->setEnabled(false);
    addItem(txt, "txtForward", QStringLiteral("&Вперёд"))->setEnabled(false);
    txt->addSeparator()->setObjectName("emp9");
    // These three items have no mnemonics, unlike those in TreeViewRMB.
    addItem(txt, "tCmd(1)", QStringLiteral("Копировать"));
    addItem(txt, "tCmd(2)", QStringLiteral("Сохранить"));
    addItem(txt, "tCmd(3)", QStringLiteral("Печатать"));

    QMenu* tmp = addMenu(form, nullptr, "tmpmenu", QString());
    QAction* zoom = addItem(tmp, "Zoom", QStringLiteral("&Фактический размер"));
    // The default action is marked in the menu, usually in bold.
    tmp->setDefaultAction(zoom);
    tmp->addSeparator()->setObjectName("empt2");
    addItem(tmp, "SavePic", QStringLiteral("&Сохранить"));
    addItem(tmp, "PrintPic", QStringLiteral("&Печатать"));

    QMenu* special = addMenu(form, nullptr, "SpecMenu", QString());
    // Spec(1) to Spec(5) follow the menu's order.
    addItem(special, "Spec(1)", QStringLiteral("&Любой символ"));
    addItem(special, "Spec(2)", QStringLiteral("&Последовательность символов"));
    addItem(special, "Spec(3)", QStringLiteral("&Число"));
    addItem(special, "Spec(4)", QStringLiteral("&Символ из списка"));
    addItem(special, "Spec(5)", QStringLiteral("Символ &не в списке"));
}

// A null tip marks a separator, whose icon is never used. Every entry is named TBr(i+1),
// separators included, so the returned list holds 16 actions and index i is button i+1.
QList<QAction*> buildToolBar(QToolBar* toolBar)
{
    struct Button {
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Button design[16] = {
        {"Скрыть/показать содержание", QStyle::SP_FileDialogListView},
        {"Скрыть/показать рисунки", QStyle::SP_FileDialogContentsView},
        {"Стандартный вид", QStyle::SP_DesktopIcon},
        {nullptr, QStyle::SP_CustomBase},
        {"Указатель (F6)", QStyle::SP_FileDialogDetailedView},
        {"Поиск (F7)", QStyle::SP_FileDialogContentsView},
        {"Закладкa (F8)", QStyle::SP_DialogApplyButton},
        {"Блокнот (Ctrl+N)", QStyle::SP_FileIcon},
        {nullptr, QStyle::SP_CustomBase},
        {"Копировать в буфер", QStyle::SP_DialogSaveButton},
        {nullptr, QStyle::SP_CustomBase},
        {"Назад (Alt+Bksp)", QStyle::SP_ArrowBack},
        {"Предыдущая статья (Ctrl+Left)", QStyle::SP_ArrowLeft},
        {"Следующая статья (Ctrl+Right)", QStyle::SP_ArrowRight},
        {nullptr, QStyle::SP_CustomBase},
        {"Справка (F1)", QStyle::SP_DialogHelpButton},
    };
    QList<QAction*> buttons;
    // The bound of 16 must match the size of design.
    for (int i = 0; i < 16; ++i) {
        const Button& b = design[i];
        // Both branches yield a QAction, so separators get names and places in the list as well.
        QAction* a = b.tip ? toolBar->addAction(toolBar->style()->standardIcon(b.icon),
                                                QString::fromUtf8(b.tip))
                           : toolBar->addSeparator();
        a->setObjectName(QStringLiteral("TBr(%1)").arg(i + 1));
        if (b.tip)
            a->setToolTip(QString::fromUtf8(b.tip));
        buttons << a;
    }
    // Buttons 1 and 2 toggle the contents and pictures and start checked, like Index and PreView
    // in the View menu.
    buttons[0]->setCheckable(true);
    buttons[0]->setChecked(true);
    buttons[1]->setCheckable(true);
    buttons[1]->setChecked(true);
    // Index 11 is TBr(12), the Back button; it starts disabled, like the Back menu item.
    buttons[11]->setEnabled(false);
    return buttons;
}

} // namespace MainMenus
