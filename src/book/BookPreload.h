#pragma once

#include "book/BookStore.h"
#include "book/ContentsTree.h"

#include <QString>

#include <thread>

// Reads a book and builds its contents tree on a worker thread while the
// window is being made, into a store of its own that nothing else touches
// until take() hands it over.
//   BookPreload preload(folder);      // the worker starts at once
//   ... build the window ...
//   ContentsTree tree = preload.take(ctx.book); // waits; ctx.book is open
class BookPreload {
public:
    explicit BookPreload(const QString& folder);
    ~BookPreload(); // waits for the worker
    BookPreload(const BookPreload&) = delete;
    BookPreload& operator=(const BookPreload&) = delete;

    QString folder() const { return m_folder; }
    // Waits for the worker, moves the store read into book and returns the
    // tree built from it. Once only.
    ContentsTree take(BookStore& book);

private:
    void wait();

    const QString m_folder;
    BookStore m_book;
    ContentsTree m_tree;
    std::thread m_worker;
};
