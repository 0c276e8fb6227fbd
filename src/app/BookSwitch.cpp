/*
 * Switches the main window to another book. A folder is resolved from the path or the open dialog,
 * and the current book goes through the shutdown's close. A scratch ReaderContext then settles the
 * new book's own folder and media folder. Only after that is the form unloaded, the shared context
 * moved and the form reloaded, so every Cancel before the unload returns false with the current
 * book still shown.
 */
#include "app/BookSwitch.h"

#include "app/MainModule.h"
#include "app/RecentBooks.h"
#include "app/Shutdown.h"
#include "app/ShutdownReaderHost.h"
#include "app/StartupLogic.h"
#include "book/BookFolder.h"
#include "book/BookUserFolder.h"
#include "book/ReaderContext.h"
#include "dialogs/Dialogs.h"
#include "frame/Form1.h"
#include "window/WindowLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameFolder(const QString& a, const QString& b)
{
    // Compares resolved paths, so a link, or a path with "." and "..", that leads to the open book
    // counts as the same folder.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

BookSwitch::BookSwitch(Form1& form, ReaderContext& context, RecentBooks& recent, QString dataRoot,
                       std::function<void()> endProgram)
    : m_form(form), m_ctx(context), m_recent(recent), m_dataRoot(std::move(dataRoot)),
      m_end(std::move(endProgram))
{
}

QList<RecentBook> BookSwitch::recentBooks() const
{
    QList<RecentBook> books;
    for (const QString& folder : m_recent.folders())
        books.append({StartupLogic::bookTitle(folder), folder, BookFolder::isBook(folder)});
    return books;
}

void BookSwitch::clearRecentBooks()
{
    m_recent.clear();
}

void BookSwitch::removeGoneRecentBooks()
{
    m_recent.removeGone();
}

bool BookSwitch::open(const QString& path)
{
    QString folder;
    if (path.isEmpty()) {
        folder = MainModule::askBook(&m_form, QFileInfo(m_ctx.programFolder).path());
        if (folder.isEmpty())
            return false;
    } else {
        folder = BookFolder::around(path);
        if (folder.isEmpty()) {
            Dialogs::current().message(&m_form, QMessageBox::Critical, QStringLiteral("Ошибка"),
                                       StartupLogic::notABookMessage(path));
            return false;
        }
    }
    // Asking for the book already open only moves it first among the recent books; nothing is
    // closed or reloaded.
    if (sameFolder(folder, m_ctx.programFolder)) {
        m_recent.add(folder);
        return true;
    }

    ShutdownReaderHost host(&m_form, m_ctx, m_form.notepad(), nullptr);
    if (!Shutdown(host).closeBook())
        return false;

    bool saving = true;
    const QString own = BookUserFolder::forBook(folder, m_dataRoot, &saving);
    if (!saving)
        Dialogs::current().message(&m_form, QMessageBox::Warning, QStringLiteral("Orvanta"),
                                   BookUserFolder::notSavingMessage(folder, m_dataRoot));
    // A scratch context, so the media folder question can be answered or cancelled without
    // touching the context the open book still uses.
    ReaderContext next(folder, own, saving);
    if (!MainModule::findMediaFolder(next))
        return false;

    m_form.savePlace(); // the book left is found again where it was left
    m_form.unloadBook();
    m_ctx.moveToBook(folder, own, saving);
    m_ctx.mediaFolder = next.mediaFolder;
    m_ctx.mediaChosen = next.mediaChosen;
    m_ctx.bookTitle = StartupLogic::bookTitle(folder);
    // The old book is already unloaded here, so a failed load has nothing to fall back on and ends
    // the program when a callback was given.
    if (!m_form.loadBook()) {
        if (m_end)
            m_end();
        return false;
    }
    m_recent.add(folder);
    m_form.layoutEngine()->activate();
    return true;
}
