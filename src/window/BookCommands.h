#pragma once

#include "window/BookOpener.h"

#include <QObject>

#include <memory>

class QAction;
class QMenu;

// "Открыть книгу..." and "Недавние книги" run the book opener; without one
// both are disabled. A book picked from the list opens once the menu has
// closed.
//   auto* books = new BookCommands(menus.openBook, menus.recentBooks, form);
//   books->setOpener(std::make_unique<BookSwitch>(...));
class BookCommands : public QObject {
    Q_OBJECT
public:
    BookCommands(QAction* openBook, QMenu* recentBooks, QObject* parent = nullptr);
    ~BookCommands() override;

    void setOpener(std::unique_ptr<BookOpener> opener);

private:
    void fillRecentBooks();
    void openRecentBook(QAction* item);

    QAction* m_openBook;
    QMenu* m_recentBooks;
    std::unique_ptr<BookOpener> m_opener;
};
