#include "frame/Form1.h"

#include "app/ReaderContext.h"
#include "frame/Twips.h"
#include "viewer/RichTextView.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

namespace {

QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QMenu* addMenu(QWidget* owner, QMenu* parentMenu, const QString& name, const QString& caption)
{
    QMenu* m = parentMenu ? parentMenu->addMenu(caption) : new QMenu(caption, owner);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

} // namespace

Form1::Form1(ReaderContext& context, QWidget* parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName("Form1");
    createMenus();
    createToolBar();
    createPanes();
    applyDesignedGeometry();
}

Form1::~Form1() = default;

QString Form1::readyMessage()
{
    return QStringLiteral("Система готова к работе. F1 - Справка.");
}

void Form1::createMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->setObjectName("File");
    addItem(file, "OpenNote", QStringLiteral("&Блокнот"), QKeySequence("Ctrl+N"));
    addItem(file, "SaveToFile", QStringLiteral("&Сохранить статью"), QKeySequence("Ctrl+S"));
    addItem(file, "SaveSelected", QStringLiteral("Сохранит&ь выделенный текст"));
    addItem(file, "CopyToClipBrd", QStringLiteral("Копировать выделенный текст в буфер"));
    QMenu* print = addMenu(this, file, "mnuPrint", QStringLiteral("&Печатать"));
    addItem(print, "mPRN(1)", QStringLiteral("&Выделенный текст"));
    addItem(print, "mPRN(2)", QStringLiteral("&Статью"));
    file->addSeparator();
    addItem(file, "Exit", QStringLiteral("В&ыход"));

    QMenu* view = bar->addMenu(QStringLiteral("&Вид"));
    view->setObjectName("View");
    QMenu* outline = addMenu(this, view, "Outline", QStringLiteral("&Разделы"));
    addItem(outline, "OLev", QStringLiteral("Показать &1-й уровень"));
    addItem(outline, "AllLevs", QStringLiteral("Показать &все уровни"));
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
    addItem(service, "Back", QStringLiteral("&Назад"), QKeySequence("Alt+Backspace"))
        ->setEnabled(false);
    addItem(service, "RealIndex", QStringLiteral("У&казатель"), QKeySequence("F6"));
    addItem(service, "Search", QStringLiteral("&Найти..."), QKeySequence("F7"));
    addItem(service, "BookMark", QStringLiteral("&Закладка"), QKeySequence("F8"));
    QAction* empt1 = service->addSeparator();
    empt1->setObjectName("empt1");
    empt1->setVisible(false);
    QAction* hyphen =
        addItem(service, "mnuHyphen", QStringLiteral("Расставить &переносы"), QKeySequence("Ctrl+H"));
    hyphen->setCheckable(true);
    hyphen->setVisible(false);
    QMenu* fontSel = addMenu(this, service, "FontSel", QStringLiteral("&Выбрать шрифт"));
    addItem(fontSel, "FavorFont(1)", QStringLiteral("(нет)"))->setEnabled(false);
    addItem(service, "Increase", QStringLiteral("&Увеличить шрифт"), QKeySequence("Ctrl+I"));
    addItem(service, "Decrease", QStringLiteral("У&меньшить шрифт"), QKeySequence("Ctrl+D"));
    addItem(service, "SetUp", QStringLiteral("Настрой&ка..."));

    QMenu* help = bar->addMenu(QStringLiteral("&Справка"));
    help->setObjectName("Help");
    addItem(help, "Contents", QStringLiteral("&Содержание справки"));
    addItem(help, "HowToUse", QStringLiteral("Как &пользоваться справкой"));
    addItem(help, "About", QStringLiteral("&О Программе"));

    // Context menus that the menu bar never shows.
    QMenu* tree = addMenu(this, nullptr, "TreeViewRMB", QString());
    addItem(tree, "Cmd(1)", QStringLiteral("На&зад"))->setEnabled(false);
    tree->addSeparator()->setObjectName("Cmd(2)");
    addItem(tree, "Cmd(3)", QStringLiteral("&Копировать"));
    addItem(tree, "Cmd(4)", QStringLiteral("&Сохранить"));
    addItem(tree, "Cmd(5)", QStringLiteral("&Печатать"));
    tree->addSeparator();
    addItem(tree, "Level(1)", QStringLiteral("&1-ый уровень"));
    addItem(tree, "Level(2)", QStringLiteral("&Все уровни"));
    addItem(tree, "ANs", QStringLiteral("&Номера разделов"))->setCheckable(true);

    QMenu* txt = addMenu(this, nullptr, "TxtRMB", QString());
    addItem(txt, "txtClose", QStringLiteral("&Закрыть"));
    addItem(txt, "txtBack", QStringLiteral("&Назад"))->setEnabled(false);
    txt->addSeparator()->setObjectName("emp9");
    addItem(txt, "tCmd(1)", QStringLiteral("Копировать"));
    addItem(txt, "tCmd(2)", QStringLiteral("Сохранить"));
    addItem(txt, "tCmd(3)", QStringLiteral("Печатать"));

    QMenu* tmp = addMenu(this, nullptr, "tmpmenu", QString());
    QAction* zoom = addItem(tmp, "Zoom", QStringLiteral("&Фактический размер"));
    tmp->setDefaultAction(zoom);
    tmp->addSeparator()->setObjectName("empt2");
    addItem(tmp, "SavePic", QStringLiteral("&Сохранить"));
    addItem(tmp, "PrintPic", QStringLiteral("&Печатать"));

    QMenu* spec = addMenu(this, nullptr, "SpecMenu", QString());
    addItem(spec, "Spec(1)", QStringLiteral("&Любой символ"));
    addItem(spec, "Spec(2)", QStringLiteral("&Последовательность символов"));
    addItem(spec, "Spec(3)", QStringLiteral("&Число"));
    addItem(spec, "Spec(4)", QStringLiteral("&Символ из списка"));
    addItem(spec, "Spec(5)", QStringLiteral("Символ &не в списке"));
}

void Form1::createToolBar()
{
    m_tbr = addToolBar(QStringLiteral("Панель инструментов"));
    m_tbr->setObjectName("TBr");
    m_tbr->setMovable(false);
    m_tbr->setFloatable(false);
    struct Button {
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    const Button buttons[16] = {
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
    for (int i = 0; i < 16; ++i) {
        QAction* a = buttons[i].tip
                         ? m_tbr->addAction(style()->standardIcon(buttons[i].icon),
                                            QString::fromUtf8(buttons[i].tip))
                         : m_tbr->addSeparator();
        a->setObjectName(QStringLiteral("TBr(%1)").arg(i + 1));
        if (buttons[i].tip)
            a->setToolTip(QString::fromUtf8(buttons[i].tip));
        m_buttons << a;
    }
    m_buttons[0]->setCheckable(true);
    m_buttons[0]->setChecked(true);
    m_buttons[1]->setCheckable(true);
    m_buttons[1]->setChecked(true);
    m_buttons[11]->setEnabled(false);
}

void Form1::createPanes()
{
    auto* central = new QWidget(this);
    central->setObjectName("Form1Client");
    setCentralWidget(central);

    m_tv = new QTreeWidget(central);
    m_tv->setObjectName("tv");
    m_tv->setHeaderHidden(true);
    QFont treeFont(QStringLiteral("MS Sans Serif"));
    treeFont.setPointSizeF(9.75);
    m_tv->setFont(treeFont);

    m_sep1 = new QFrame(central);
    m_sep1->setObjectName("Sep1");
    m_sep1->setCursor(Qt::SplitHCursor);

    m_txt = new RichTextView(central);
    m_txt->setObjectName("txt");

    m_sep2 = new QFrame(central);
    m_sep2->setObjectName("Sep2");
    m_sep2->setCursor(Qt::SplitHCursor);

    m_pp = new QFrame(central);
    m_pp->setObjectName("PP");
    m_ph = new QFrame(m_pp);
    m_ph->setObjectName("PH");

    m_ps = new QScrollBar(Qt::Vertical, central);
    m_ps->setObjectName("PS");
    m_ps->setRange(1, 1);
    m_ps->setValue(1);
    m_ps->setEnabled(false);

    m_sbr = statusBar();
    m_sbr->setObjectName("SBr");
    m_sbr->setToolTip(QStringLiteral("Status Bar"));
    m_helpLine = new QLabel(readyMessage(), m_sbr);
    m_helpLine->setObjectName("SBrPanel(1)");
    m_sbr->addWidget(m_helpLine, 1);
}

void Form1::applyDesignedGeometry()
{
    const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    auto px = [dpi](double t) { return Twips::toPixels(t, dpi); };
    resize(px(9120), px(6225));
    m_tv->setGeometry(px(120), 0, px(2535), px(4605));
    m_sep1->setGeometry(px(2640), 0, px(90), px(5295));
    m_txt->setGeometry(px(2760), 0, px(3045), px(5805));
    m_sep2->setGeometry(px(5760), 0, px(90), px(5415));
    m_pp->setGeometry(px(5880), 0, px(3255), px(5295));
    m_ph->setGeometry(0, 0, px(100000), px(10000));
    m_ps->setGeometry(px(9120), 0, px(255), px(2055));
}

QAction* Form1::menuItem(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

QAction* Form1::toolButton(int i) const
{
    return i >= 1 && i <= m_buttons.size() ? m_buttons[i - 1] : nullptr;
}

QMenu* Form1::popupMenu(const QString& objectName) const
{
    return findChild<QMenu*>(objectName);
}

void Form1::setHelpLine(const QString& text)
{
    m_helpLine->setText(text);
}

QString Form1::helpLine() const
{
    return m_helpLine->text();
}

bool Form1::loadForm()
{
    return true;
}
