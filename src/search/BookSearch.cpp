#include "search/BookSearch.h"

#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/TextFinder.h"
#include "formats/Cp1251.h"

#include <QVarLengthArray>

#include <algorithm>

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

// A displayed match inside one stretch between removed markers is a match of
// the stored bytes, looked for in the pass that also finds every marker. One
// across a removal has at most length - 1 displayed bytes on either side of
// it: when no other marker stands that near, those bytes are the stored ones
// around the marker, tried here for every marker whether the display removes
// it or not. Only an article with markers closer together has its removals
// worked out. Whole-word and the exact offsets are left to the displayed
// bytes, which only an article that passes this is copied into.
bool BookSearch::mayMatch(QByteArrayView stored) const
{
    m_leads.clear();
    if (m_matcher.indexIn(stored, 0, DisplayedBytes::markerLead, &m_leads) >= 0)
        return true;
    const qsizetype reach = m_matcher.length() - 1;
    const qsizetype marker = ArticleMarkup::markerLength;
    qsizetype markers = 0; // m_leads up to here: the markers
    for (qsizetype i = 0; i < m_leads.size(); ++i) {
        const qsizetype at = m_leads[i];
        if (!DisplayedBytes::markerAt(stored, at))
            continue;
        if (markers > 0 && at - (m_leads[markers - 1] + marker) < reach)
            return mayMatchAcrossRemovals(stored);
        m_leads[markers++] = at;
    }
    for (qsizetype k = 0; k < markers; ++k) {
        const qsizetype at = m_leads[k];
        if (m_matcher.occursAcross(stored.first(at), stored.sliced(at + marker)))
            return true;
    }
    return false;
}

// The exact removals, and the displayed bytes around each: the last
// length - 1 before it and the first length - 1 after it.
bool BookSearch::mayMatchAcrossRemovals(QByteArrayView stored) const
{
    const QList<qsizetype>& removed = m_displayed.removedFrom(stored);
    const qsizetype m = removed.size();
    const qsizetype marker = ArticleMarkup::markerLength;
    // The stretches of stored bytes that the display keeps: k from 0 to m.
    const auto first = [&](qsizetype k) { return k == 0 ? 0 : removed[k - 1] + marker; };
    const auto end = [&](qsizetype k) { return k == m ? stored.size() : removed[k]; };
    const qsizetype reach = m_matcher.length() - 1;
    QVarLengthArray<char, 256> window;
    for (qsizetype i = 0; i < m; ++i) {
        // The last `reach` displayed bytes before removal i: the end of
        // stretch k, then the short stretches after it whole.
        qsizetype k = i;
        qsizetype before = reach;
        for (; k > 0 && end(k) - first(k) < before; --k)
            before -= end(k) - first(k);
        window.clear();
        const qsizetype from = std::max(first(k), end(k) - before);
        window.append(stored.data() + from, end(k) - from);
        for (qsizetype j = k + 1; j <= i; ++j)
            window.append(stored.data() + first(j), end(j) - first(j));
        // Then the first `reach` after it.
        qsizetype need = reach;
        for (qsizetype j = i + 1; j <= m && need > 0; ++j) {
            const qsizetype take = std::min(need, end(j) - first(j));
            window.append(stored.data() + first(j), take);
            need -= take;
        }
        if (m_matcher.indexIn(QByteArrayView(window.data(), window.size())) >= 0)
            return true;
    }
    return false;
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
    const QByteArrayView stored = m_blocks.bytes(n);
    if (!mayMatch(stored))
        return hits;
    const QByteArrayView displayed = m_displayed.of(stored);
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
    // The byte tests decide; the view's own find confirms the rare hit.
    const QByteArrayView stored = m_blocks.bytes(n);
    return mayMatch(stored) && nextMatch(m_displayed.of(stored), 0) >= 0 && findInArticle(n) >= 0;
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
