#include "search/BookSearch.h"

#include "book/BookStore.h"
#include "formats/Cp1251.h"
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

qsizetype BookSearch::nextMatch(QByteArrayView displayed, qsizetype from) const
{
    const bool wholeWord = m_options & TextFinder::WholeWord;
    for (qsizetype p = m_matcher.indexIn(displayed, from); p >= 0;
         p = m_matcher.indexIn(displayed, p + 1)) {
        if (!wholeWord)
            return p;
        const qsizetype after = p + m_matcher.length();
        const auto at = [&](qsizetype i) { return static_cast<unsigned char>(displayed[i]); };
        const bool leftEdge = p == 0 || !m_classes->isWordByte(at(p - 1));
        const bool rightEdge = after >= displayed.size() || !m_classes->isWordByte(at(after));
        if (leftEdge && rightEdge)
            return p;
    }
    return -1;
}

BookSearch::Hits BookSearch::matchesInArticle(int n, qsizetype width) const
{
    Hits hits;
    if (!m_matcher.canMatch())
        return hits;
    const QByteArrayView displayed = m_displayed.of(m_blocks.bytes(n));
    const qsizetype length = m_matcher.length();
    for (qsizetype p = nextMatch(displayed, 0); p >= 0; p = nextMatch(displayed, p + length))
        hits.offsets << p;
    if (!hits.offsets.isEmpty())
        hits.first = excerpt(displayed, hits.offsets.first(), length, width);
    return hits;
}

BookSearch::Excerpt BookSearch::excerpt(QByteArrayView displayed, qsizetype at, qsizetype length,
                                        qsizetype width)
{
    const auto piece = [&](qsizetype from, qsizetype to) {
        from = std::clamp<qsizetype>(from, 0, displayed.size());
        to = std::clamp<qsizetype>(to, from, displayed.size());
        QString s = Cp1251::decode(displayed.sliced(from, to - from));
        for (QChar& c : s) {
            if (c == '\r' || c == '\n' || c == '\t')
                c = ' ';
        }
        return s;
    };
    return {piece(at - width, at), piece(at, at + length), piece(at + length, at + length + width)};
}

bool BookSearch::hasMatch(int n) const
{
    if (!m_matcher.canMatch())
        return false;
    // The byte test decides; the view's own find confirms the rare hit.
    return nextMatch(m_displayed.of(m_blocks.bytes(n)), 0) >= 0 && findInArticle(n) >= 0;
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
