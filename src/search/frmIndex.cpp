/*
 * Builds the subject index window, loads every section of the index from the book's program folder
 * into its own list, and lets the user pick a row to open through the host. The section tab bar
 * decides which single list is visible. TS_Click shows that list, sets which letters are enabled
 * on the letter bar and reapplies the filter text, which stays the same across tabs. The letter
 * bar scrolls the shown list to a letter's group, and Enter, a double click or the go button all
 * end in openRow, which parses the row's target and opens it. Controls are made and placed before
 * load, which runs once from the constructor.
 */
#include "search/frmIndex.h"

#include "book/BookStore.h"
#include "dialogs/ControlFont.h"
#include "dialogs/TwipsPlacer.h"
#include "search/IndexFilter.h"
#include "search/IndexHost.h"
#include "search/IndexLetters.h"
#include "search/IndexTarget.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

// The window's geometry in twips.
constexpr TwipsBox kTS{120, 120, 6300, 4575};
constexpr TwipsBox kMP{345, 600, 5895, 705};
// The filter field takes the top of the list area.
constexpr TwipsBox kFilter{240, 1320, 6015, 315};
constexpr TwipsBox kList{240, 1680, 6015, 2820};
constexpr TwipsBox kCommand2{3720, 4800, 1335, 375};
constexpr TwipsBox kCommand1{5160, 4800, 1335, 375};
constexpr int kWidth = 6600;
constexpr int kHeight = 5340;

// Index of the first selected row, or -1 when nothing is selected; in single selection mode there
// is at most one.
int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace

frmIndex::frmIndex(IndexHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName("frmIndex");
    setWindowTitle(QStringLiteral("Указатель"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    createControls();
    load();
}

frmIndex::~frmIndex() = default;

// The window lives on the stack for this call only, so each showing reads the index afresh. It is
// centred on the main window's screen, or on its own screen when there is no main window, and exec
// blocks until it closes.
void frmIndex::showIndex(IndexHost& host, QWidget* mainWindow)
{
    frmIndex window(host, mainWindow);
    if (const QScreen* s = mainWindow ? mainWindow->screen() : window.screen())
        window.move(s->availableGeometry().center() - window.rect().center());
    window.exec();
    if (mainWindow) {
        mainWindow->activateWindow();
        mainWindow->setFocus();
    }
}

void frmIndex::createControls()
{
    m_tsBody = new QFrame(this);
    m_tsBody->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Choosing a section tab by mouse or keyboard reaches TS_Click through currentChanged; load
    // blocks this signal while it rebuilds the tabs.
    m_ts = new QTabBar(this);
    m_ts->setObjectName("TS");
    m_ts->setExpanding(false);
    m_ts->setUsesScrollButtons(true);
    connect(m_ts, &QTabBar::currentChanged, this, [this] { TS_Click(); });

    m_mp = new QTabBar(this);
    m_mp->setObjectName("MP");
    m_mp->setUsesScrollButtons(true);
    m_mp->setElideMode(Qt::ElideNone);
    // 28 one-letter tabs share the bar's width.
    m_mp->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 0px; padding: 3px 1px; }"));
    for (const QChar letter : IndexLetters::tabLetters())
        m_mp->addTab(QString(letter));
    // Kept hidden until load has placed everything and shows it above the panel.
    m_mp->hide();
    // tabBarClicked also fires for disabled tabs, and with -1 outside any tab; MP_Click filters
    // these out.
    connect(m_mp, &QTabBar::tabBarClicked, this, [this](int tab) { MP_Click(tab); });

    // At least fixedLists lists exist even when fewer sections load; load adds more when there are
    // more sections.
    for (int i = 0; i < fixedLists; ++i)
        addList();

    m_filter = new QLineEdit(this);
    m_filter->setObjectName("IdxFilter");
    m_filter->setPlaceholderText(QStringLiteral("Фильтр"));
    m_filter->setAccessibleName(QStringLiteral("Фильтр указателя"));
    // The filter's key presses go through eventFilter, where Esc and Enter get their own meaning.
    m_filter->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, [this] { applyFilter(); });

    m_command2 = new QPushButton(QStringLiteral("Перейти"), this);
    m_command2->setObjectName("Command2");
    // Neither button becomes the default on focus, so Enter in the filter or in a list is handled
    // by eventFilter rather than pressing a button.
    m_command2->setAutoDefault(false);
    connect(m_command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    m_command1 = new QPushButton(QStringLiteral("Закрыть"), this);
    m_command1->setObjectName("Command1");
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    placeControls();
}

// A list made after the first five looks like them and starts hidden.
QListWidget* frmIndex::addList()
{
    const int i = int(m_lists.size());
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("IdxList(%1)").arg(i));
    list->setFont(ControlFont::font());
    list->setSortingEnabled(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    list->setAccessibleName(QStringLiteral("Статьи указателя"));
    list->installEventFilter(this);
    // The list's position in m_lists is captured now; it is also the index of the section the list
    // shows, so a double click opens rows of that section.
    connect(list, &QListWidget::itemDoubleClicked, this, [this, i] { IdxList_DblClick(i); });
    m_lists.append(list);
    return list;
}

void frmIndex::placeControls()
{
    const TwipsPlacer placer(*this);
    const auto px = [&placer](int twips) { return placer.px(twips); };
    // The tab bar's height comes from its size hint, which is only right once tabs are added; load
    // calls this again for that reason.
    const int tabHeight = m_ts->sizeHint().height();
    m_ts->setGeometry(px(kTS.x), px(kTS.y), px(kTS.w), tabHeight);
    // The panel starts one pixel above the tab row's bottom and overlaps it, so the tabs sit on
    // the panel's edge.
    m_tsBody->setGeometry(px(kTS.x), px(kTS.y) + tabHeight - 1, px(kTS.w),
                          px(kTS.h) - tabHeight + 1);
    m_mp->setGeometry(px(kMP.x), px(kMP.y), px(kMP.w),
                      std::min(px(kMP.h), m_mp->sizeHint().height()));
    // Every list shares one box; only the current section's list is visible at a time.
    for (QListWidget* list : std::as_const(m_lists))
        placer.place(list, kList);
    placer.place(m_filter, kFilter);
    placer.place(m_command2, kCommand2);
    placer.place(m_command1, kCommand1);
    setFixedSize(px(kWidth), px(kHeight));
}

// Every failure leaves fewer tabs or shorter lists, never a message.
void frmIndex::load()
{
    m_index.load(m_host.book().programFolder());
    const QList<SubjectIndex::Section>& sections = m_index.sections();
    {
        // Signals are blocked while tabs are rebuilt, otherwise each removal and addition would
        // run TS_Click against half-filled lists; TS_Click is called once below instead.
        const QSignalBlocker block(m_ts);
        while (m_ts->count() > 0)
            m_ts->removeTab(0);
        for (const SubjectIndex::Section& s : sections) {
            m_ts->addTab(s.name);
            // Section n needs list n: with seven sections, lists 5 and 6 are created here.
            if (m_ts->count() > m_lists.size())
                addList();
        }
        // -1 when no section loaded, which leaves every list hidden and every letter disabled in
        // TS_Click.
        m_ts->setCurrentIndex(sections.isEmpty() ? -1 : 0);
    }
    for (qsizetype i = 0; i < sections.size(); ++i)
        m_lists[i]->addItems(sections[i].rows);
    placeControls(); // the tab row's height is known now
    // Called explicitly, since the current index changed while signals were blocked.
    TS_Click();
    m_mp->raise();
    m_mp->show();
}

void frmIndex::TS_Click()
{
    m_host.setBusy(true);
    // Hiding every list first means a change of tab never leaves the old section visible.
    for (QListWidget* list : std::as_const(m_lists))
        list->hide();
    const int x = m_ts->currentIndex();
    // Letters default to disabled, so an out-of-range tab index shows no enabled letter.
    QList<bool> enabled(IndexLetters::tabLetters().size(), false);
    if (x >= 0 && x < m_index.sections().size()) {
        m_lists[x]->show();
        const SubjectIndex::Section& s = m_index.sections()[x];
        enabled = IndexLetters::enabledTabs(s.letters, s.count);
    }
    // The panel goes under the other controls and the letter bar over them, so the letter bar
    // drawn across the panel stays visible.
    m_tsBody->lower();
    m_mp->raise();
    showLetters(enabled);
    // The filter text is kept across tabs, so it is reapplied to the newly shown section.
    applyFilter();
    m_host.setBusy(false);
    m_mp->show();
}

void frmIndex::showLetters(const QList<bool>& enabled)
{
    const QSignalBlocker block(m_mp);
    // All tabs are enabled before the first is made current, then the real enabled states are set;
    // the second setCurrentIndex puts the selection back on the first tab after those changes.
    for (int i = 0; i < m_mp->count(); ++i)
        m_mp->setTabEnabled(i, true);
    m_mp->setCurrentIndex(0);
    for (int i = 0; i < m_mp->count(); ++i)
        m_mp->setTabEnabled(i, enabled.value(i));
    m_mp->setCurrentIndex(0);
}

// The separator row goes to the top of the list, or as near as the end of
// the list allows, and stays selected.
void frmIndex::MP_Click(int letterTab)
{
    // Ignores clicks outside any tab and on disabled letters.
    if (letterTab < 0 || letterTab >= m_mp->count() || !m_mp->isTabEnabled(letterTab))
        return;
    {
        const QSignalBlocker block(m_mp);
        m_mp->setCurrentIndex(letterTab);
    }
    const int x = m_ts->currentIndex();
    if (x < 0 || x >= m_index.sections().size())
        return;
    QListWidget* list = m_lists[x];
    // separatorRow finds the letter's separator among the section's rows; a negative or too large
    // result leaves the list as it was.
    const int row =
        IndexLetters::separatorRow(m_index.sections()[x].rows, m_mp->tabText(letterTab).at(0));
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(row);
    list->setFocus();
    list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

void frmIndex::IdxList_DblClick(int list)
{
    openRow(list);
}

void frmIndex::Command2_Click()
{
    openRow(m_ts->currentIndex());
}

void frmIndex::Command1_Click()
{
    close();
}

void frmIndex::openRow(int list)
{
    if (list < 0 || list >= m_index.sections().size())
        return;
    // Turns the zero-based selected row into the one-based row that target takes: with the first
    // row selected this gives 1, and with nothing selected it gives 0 and returns.
    const int row = selectedRow(m_lists[list]) + 1;
    if (row == 0)
        return;
    // The host is set busy before the target opens; IndexTarget resolves the target against the
    // media and program folders.
    m_host.setBusy(true);
    IndexTarget::parse(m_index.target(list, row), m_host.mediaFolder(),
                       m_host.book().programFolder())
        .open(m_host);
}

// ---- Filter -------------------------------------------------------------------

void frmIndex::applyFilter()
{
    const int x = m_ts->currentIndex();
    if (x < 0 || x >= m_index.sections().size())
        return;
    QListWidget* list = m_lists[x];
    // visibleRows gives one flag per row of the section's rows; any list row beyond those flags
    // stays shown.
    const QList<bool> shown =
        IndexFilter::visibleRows(m_index.sections()[x].rows, m_filter->text());
    for (int row = 0; row < list->count(); ++row)
        list->setRowHidden(row, !shown.value(row, true));
}

void frmIndex::openFirstShown()
{
    const int x = m_ts->currentIndex();
    if (x < 0 || x >= m_index.sections().size())
        return;
    QListWidget* list = m_lists[x];
    // The first row the filter leaves visible is selected and opened; when the filter hides every
    // row, nothing happens.
    for (int row = 0; row < list->count(); ++row) {
        if (!list->isRowHidden(row)) {
            list->setCurrentRow(row);
            openRow(x);
            return;
        }
    }
}

bool frmIndex::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_filter && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Esc with text only clears the field and is consumed, so it does not close the dialog;
        // with an empty field the key goes on to the dialog's usual handling.
        if (key == Qt::Key_Escape && !m_filter->text().isEmpty()) {
            m_filter->clear();
            return true;
        }
        // Enter with an empty filter is not consumed here.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_filter->text().isEmpty()) {
            openFirstShown();
            return true;
        }
    }
    // Enter in a list does what "Перейти" does.
    if (e->type() == QEvent::KeyPress && m_lists.contains(qobject_cast<QListWidget*>(watched))) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only a plain Enter opens a row; with a modifier the key goes on to the list.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier) {
            // The row the keyboard stands on is the one meant, chosen or not.
            auto* list = static_cast<QListWidget*>(watched);
            if (list->selectedItems().isEmpty() && list->currentItem())
                list->currentItem()->setSelected(true);
            // Command2_Click opens from the current tab's list, which is the only visible list and
            // so the one that received the key.
            Command2_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
