/*
 * Runs the opening of the book and the building of its tree on a thread started by the
 * constructor. take and the destructor both join the thread first, so no one reads m_book or
 * m_tree while it runs.
 */
#include "book/BookPreload.h"

#include <utility>

BookPreload::BookPreload(const QString& folder) : m_folder(folder)
{
    m_worker = std::thread([this] {
        if (m_book.open(m_folder))
            m_tree = ContentsTree::build(m_book);
    });
}

BookPreload::~BookPreload()
{
    wait();
}

void BookPreload::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

ContentsTree BookPreload::take(BookStore& book)
{
    wait();
    book = std::move(m_book);
    return std::move(m_tree);
}
