/*
 * Opens the reader's dialogs from menu items, toolbar buttons and the F3 keys. connectItems()
 * wires each item once. Find, settings and About are made on first need and kept in guarded
 * pointers, so after forgetBook() deletes them the pointers read null and the next use builds
 * fresh ones. Bookmarks, the index and the checker are opened anew each time.
 */
#include "window/DialogCommands.h"

#include "appearance/SetUpWindow.h"
#include "book/ReaderContext.h"
#include "check/frmCheck.h"
#include "extras/AboutForm.h"
#include "search/FindHost.h"
#include "search/IndexHost.h"
#include "search/frmFind.h"
#include "search/frmIndex.h"
#include "tools/BookmarkHost.h"
#include "tools/Notepad.h"
#include "tools/frmBookMark.h"
#include "window/ExportWindow.h"
#include "window/MainMenus.h"

#include <QAction>
#include <QShortcut>

DialogCommands::DialogCommands(ReaderContext& context, DialogHosts hosts, QWidget* window)
    : QObject(window), m_ctx(context), m_hosts(hosts), m_window(window)
{
}

DialogCommands::~DialogCommands()
{
    delete m_about; // it has no parent: a disabled main window would disable it too
}

void DialogCommands::connectItems(const MainMenuItems& m, const ToolBarButtons& b, Notepad* notepad)
{
    // Connects an item's triggered signal, with this object as receiver.
    auto on = [this](QAction* item, auto slot) { connect(item, &QAction::triggered, this, slot); };
    on(m.bookMark, &DialogCommands::showBookmarks);
    on(b.bookmarks, &DialogCommands::showBookmarks);
    on(m.openNote, [notepad] { notepad->show(); });
    on(b.notepad, [notepad] { notepad->show(); });
    on(m.about, &DialogCommands::showAbout);
    on(m.setUp, &DialogCommands::showSettings);
    on(m.checkBook, &DialogCommands::checkBook);
    on(m.exportBook,
       [this] { ExportWindow::exportBook(m_ctx.programFolder, m_ctx.mediaFolder, m_window); });
    for (QAction* a : {m.search, b.find})
        on(a, [this] { findWindow()->exec(); });
    for (QAction* a : {m.realIndex, b.index})
        on(a, [this] { frmIndex::showIndex(m_hosts.index, m_window); });
    // Both shortcuts belong to the main window, so F3 and Shift+F3 step through matches from
    // there, making the find window on first use if needed.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), m_window);
    connect(next, &QShortcut::activated, this, [this] { findWindow()->stepMatch(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), m_window);
    connect(previous, &QShortcut::activated, this, [this] { findWindow()->stepMatch(false); });
}

frmFind* DialogCommands::findWindow()
{
    // Made once and reused; a null guard after forgetBook() brings a new one.
    if (!m_find)
        m_find = new frmFind(m_hosts.find, m_window);
    return m_find;
}

void DialogCommands::loadHiddenWindows()
{
    // The settings window serves as the mark that this already ran; the About box may already
    // exist from showAbout().
    if (m_setUp)
        return;
    m_hosts.index.setBusy(true);
    if (!m_about)
        m_about = new AboutForm(m_hosts.about, m_ctx.programFolder);
    m_setUp = new SetUpWindow(m_hosts.settings, m_window);
    m_hosts.index.setBusy(false);
}

void DialogCommands::forgetBook()
{
    delete m_find;
    delete m_about;
    delete m_setUp;
}

void DialogCommands::showBookmarks()
{
    frmBookMark dlg(m_hosts.bookmarks, m_ctx.userFolder, m_window);
    dlg.setSaving(m_ctx.saving);
    dlg.exec();
}

void DialogCommands::showAbout()
{
    if (!m_about)
        m_about = new AboutForm(m_hosts.about, m_ctx.programFolder);
    m_about->showAbout();
}

void DialogCommands::showSettings()
{
    loadHiddenWindows();
    m_setUp->exec();
}

// A double click on a problem of the report shows its place in the article.
void DialogCommands::checkBook()
{
    frmCheck::showCheck(
        m_ctx.programFolder, m_ctx.mediaFolder,
        [this](int k, int start, int length) {
            m_window->raise();
            m_window->activateWindow();
            // A negative start from the report is taken as 0, so start -1 opens the article at its
            // top and the selection begins there too.
            m_hosts.bookmarks.showArticleAt(k, std::max(start, 0));
            m_hosts.find.setSelection(std::max(start, 0), length);
        },
        m_window);
}
