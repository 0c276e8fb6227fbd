#pragma once

#include <QList>
#include <QString>

// A book of the "Недавние книги" menu: its title, its folder, and whether
// the folder still holds the book (a gone book is shown disabled).
struct RecentBook {
    QString title;
    QString folder;
    bool present = false;
};

// What the File menu's "Открыть книгу..." and "Недавние книги" run: opening
// another book in this window. Start-up installs the reader's own; without
// one the two items are disabled.
//   form.setBookOpener(std::make_unique<BookSwitch>(form, context, ...));
class BookOpener {
public:
    virtual ~BookOpener() = default;
    // The book at or around the path; an empty path asks for a folder first.
    virtual void openBook(const QString& path) = 0;
    virtual QList<RecentBook> recentBooks() const = 0;
    // "Очистить список", and "Убрать отсутствующие книги" of that menu.
    virtual void clearRecentBooks() = 0;
    virtual void removeGoneRecentBooks() = 0;
};
