#include "search/BookSearch.h"

#include "book/BookStore.h"
#include "viewer/ArticleMarkup.h"
#include "viewer/TextFinder.h"

BookSearch::BookSearch(const BookStore& book)
    : m_book(book), m_classes(&ByteClasses::forOptions(0)), m_blocks(book)
{
}

void BookSearch::setPattern(const QString& text, int options)
{
    m_text = text;
    m_options = options;
    m_classes = &ByteClasses::forOptions(options);
    m_matcher = ByteMatcher(text, *m_classes);
}

qsizetype BookSearch::findInArticle(int n, qsizetype from) const
{
    const QString shown = ArticleMarkup::apply(m_book.articleText(n)).text;
    return TextFinder::find(shown, m_text, from, -1, m_options);
}

bool BookSearch::bytesMatch(QByteArrayView displayed) const
{
    const bool wholeWord = m_options & TextFinder::WholeWord;
    for (qsizetype p = m_matcher.indexIn(displayed); p >= 0;
         p = m_matcher.indexIn(displayed, p + 1)) {
        if (!wholeWord)
            return true;
        const qsizetype after = p + m_matcher.length();
        const auto at = [&](qsizetype i) { return static_cast<unsigned char>(displayed[i]); };
        const bool leftEdge = p == 0 || !m_classes->isWordByte(at(p - 1));
        const bool rightEdge = after >= displayed.size() || !m_classes->isWordByte(at(after));
        if (leftEdge && rightEdge)
            return true;
    }
    return false;
}

bool BookSearch::hasMatch(int n) const
{
    if (!m_matcher.canMatch())
        return false;
    // The byte test decides; the view's own find confirms the rare hit.
    return bytesMatch(m_displayed.of(m_blocks.bytes(n))) && findInArticle(n) >= 0;
}

BookSearch::Step BookSearch::scan(int first, int last, QDeadlineTimer deadline) const
{
    Step step;
    step.next = first;
    if (!m_matcher.canMatch()) {
        step.next = std::max(first, last + 1);
        return step;
    }
    while (step.next <= last) {
        const int n = step.next++;
        if (hasMatch(n)) {
            step.found = n;
            break;
        }
        if (deadline.hasExpired())
            break;
    }
    return step;
}
