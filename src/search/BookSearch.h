#pragma once

#include "book/ArticleBlocks.h"
#include "search/ByteMatcher.h"
#include "search/DisplayedBytes.h"

#include <QDeadlineTimer>
#include <QString>

class BookStore;

// Text search over the articles as the view shows them (markers removed),
// with the view's find options (2 whole word, 4 match case) and answers
// identical to TextFinder on the displayed text. The book-wide scan reads
// the stored bytes a block at a time and searches them where they lie; only
// an article that may hold a match is copied without its markers, and only
// one that holds one is decoded.
//   BookSearch s(book);
//   s.setPattern("рыба", 0);
//   BookSearch::Step st = s.scan(5, book.pairCount(), QDeadlineTimer(50));
//   // st.found: first article from 5 on with a match (0: none up to st.next - 1)
class BookSearch {
public:
    explicit BookSearch(const BookStore& book);

    void setPattern(const QString& text, int options);
    const QString& text() const { return m_text; }
    int options() const { return m_options; }

    // Offset of the first match at or after `from` in the displayed text of
    // article n, as the view's find gives it, or -1.
    qsizetype findInArticle(int n, qsizetype from = 0) const;

    bool hasMatch(int n) const;

    // The displayed text around a match: up to `width` characters on either
    // side, line breaks and tabs as blanks.
    struct Excerpt {
        QString before;
        QString match;
        QString after;
    };
    // Every match in the displayed text of article n, in order and not
    // overlapping, as repeated finds from the end of the last match give
    // them, with the excerpt around the first. The "Найти все" list and the
    // book-wide search share this matcher, so they always agree.
    struct Hits {
        QList<qsizetype> offsets;
        Excerpt first;
    };
    Hits matchesInArticle(int n, qsizetype width = 40) const;
    qsizetype matchLength() const { return m_matcher.length(); }

    const BookStore& book() const { return m_book; }

    struct Step {
        int found = 0; // the first article with a match, 0 when none was found
        int next = 0;  // the first article not searched yet
    };
    // Searches articles first..last in order until one holds a match or the
    // deadline passes; at least one article is searched when first <= last.
    Step scan(int first, int last,
              QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) const;

private:
    // False when the displayed bytes of `stored` surely hold no match.
    bool mayMatch(QByteArrayView stored) const;
    // The same for an article whose markers stand close together: its
    // removals worked out exactly.
    bool mayMatchAcrossRemovals(QByteArrayView stored) const;
    // The next match at or after `from` on the displayed bytes, or -1.
    qsizetype nextMatch(QByteArrayView displayed, qsizetype from) const;
    static Excerpt excerpt(QByteArrayView displayed, qsizetype at, qsizetype length,
                           qsizetype width);

    const BookStore& m_book;
    QString m_text;
    int m_options = 0;
    const ByteClasses* m_classes;
    ByteMatcher m_matcher;
    mutable DisplayedBytes m_displayed;
    mutable QList<qsizetype> m_leads; // where mayMatch saw a marker's first byte
    mutable ArticleBlocks m_blocks;   // the scan reads the text file block by block
};
