#pragma once

#include <QByteArray>

class BookStore;

// Article texts for a pass over many articles: the text file is read in
// blocks of at least blockSize bytes, each with one positioned read, and an
// article that lies inside the block at hand costs no read at all. The
// texts are the ones BookStore::articleBytes gives; a file that shrank
// gives shorter or empty ones, and the block is let go when the book is
// read afresh.
//   ArticleBlocks blocks(book);
//   for (int n = 1; n <= book.articleCount(); ++n) scan(blocks.bytes(n));
class ArticleBlocks {
public:
    static constexpr qint64 defaultBlockSize = 1 << 20;

    explicit ArticleBlocks(const BookStore& book, qint64 blockSize = defaultBlockSize);

    // Valid until the next call.
    QByteArrayView bytes(int n);
    void clear(); // forget the block

private:
    const BookStore& m_book;
    qint64 m_blockSize;
    int m_generation = -1;
    qint64 m_start = 0;
    qint64 m_requested = 0; // 0: no block read yet
    QByteArray m_block;
};
