/*
 * Connects the open-book action and the recent-books menu to an optional BookOpener. setOpener()
 * enables both only when an opener is present, and the menu is refilled from the opener each time
 * it is about to show. Every handler checks m_opener again, because it can be replaced or removed
 * at any time.
 */
#include "window/BookCommands.h"

#include "window/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

BookCommands::BookCommands(QAction* openBook, QMenu* recentBooks, QObject* parent)
    : QObject(parent), m_openBook(openBook), m_recentBooks(recentBooks)
{
    // Starts with no opener, so both items are disabled until setOpener() is given one.
    setOpener(nullptr);
    connect(m_openBook, &QAction::triggered, this, [this] {
        if (m_opener)
            m_opener->openBook(QString());
    });
    connect(m_recentBooks, &QMenu::aboutToShow, this, &BookCommands::fillRecentBooks);
    connect(m_recentBooks, &QMenu::triggered, this, &BookCommands::openRecentBook);
}

BookCommands::~BookCommands() = default;

void BookCommands::setOpener(std::unique_ptr<BookOpener> opener)
{
    m_opener = std::move(opener);
    m_openBook->setEnabled(m_opener != nullptr);
    m_recentBooks->menuAction()->setEnabled(m_opener != nullptr);
}

void BookCommands::fillRecentBooks()
{
    MainMenus::fillRecentBooks(
        m_recentBooks, m_opener ? m_opener->recentBooks() : QList<RecentBook>(),
        [this] {
            if (m_opener)
                m_opener->removeGoneRecentBooks();
        },
        [this] {
            if (m_opener)
                m_opener->clearRecentBooks();
        });
}

void BookCommands::openRecentBook(QAction* item)
{
    const QString folder = item->data().toString();
    // A menu item with no folder string in its data opens nothing.
    if (!m_opener || folder.isEmpty())
        return;
    // Deferred to the event loop so that the book opens after the menu has closed. The folder is
    // copied into the lambda, and the opener is checked again because it may have been removed in
    // the meantime.
    QTimer::singleShot(0, this, [this, folder] {
        if (m_opener)
            m_opener->openBook(folder);
    });
}
