#include "book/ArticleBlocks.h"

#include "book/BookStore.h"
#include "formats/BookLimits.h"

ArticleBlocks::ArticleBlocks(const BookStore& book, qint64 blockSize)
    : m_book(book), m_blockSize(std::max<qint64>(1, blockSize))
{
}

QByteArrayView ArticleBlocks::bytes(int n)
{
    if (m_generation != m_book.generation()) {
        clear();
        m_generation = m_book.generation();
    }
    qint64 start = 0, length = 0;
    if (!m_book.articleRange(n, &start, &length))
        return {};
    const qint64 blockEnd = m_start + m_block.size();
    // A block cut short by the end of the file answers for everything up to it.
    const bool fileEndsInBlock = m_block.size() < m_requested;
    const bool inBlock = m_requested > 0 && start >= m_start && start <= blockEnd &&
                         (start + length <= blockEnd || fileEndsInBlock);
    if (!inBlock) {
        m_start = start;
        // The store reads no more than an article's limit at once: a block of
        // that size is not cut short by the file's end.
        m_requested = std::min(std::max(length, m_blockSize), BookLimits::kArticleBytes);
        m_block = QByteArray(); // its memory serves the next block
        m_block = m_book.readText(start, m_requested);
    }
    const qint64 offset = start - m_start;
    const qint64 available = std::max<qint64>(0, m_block.size() - offset);
    return QByteArrayView(m_block).sliced(offset, std::min(length, available));
}

void ArticleBlocks::clear()
{
    m_block = QByteArray();
    m_start = 0;
    m_requested = 0;
}
