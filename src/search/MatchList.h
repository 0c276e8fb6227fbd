#pragma once

#include "search/BookSearch.h"

#include <QAbstractTableModel>
#include <QDeadlineTimer>

#include <memory>

class BookStore;

// The "Найти все" list: one row per article that holds the search text
// (number, title, count of matches, the first match with its surroundings),
// filled article after article by scanMore() so that a caller can let
// events run between slices. It also walks all matches of the list in order,
// across articles, for F3 and Shift+F3.
//   MatchList list;
//   list.start(book, "щука", 0, 1, book.pairCount());
//   while (list.scanMore(QDeadlineTimer(20))) { /* let events run */ }
//   MatchList::Hit h = list.step(true);  // the first match of the list
class MatchList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, TitleColumn, CountColumn, ExcerptColumn, ColumnCount };
    enum Role { BeforeRole = Qt::UserRole + 1, MatchRole, AfterRole, ArticleRole };

    struct Row {
        int article = 0;
        QList<qsizetype> offsets;
        BookSearch::Excerpt excerpt;
    };
    // A match of the list: row and the match's position among that row's.
    struct Hit {
        int row = -1;
        int index = -1;
        bool isValid() const { return row >= 0; }
    };

    explicit MatchList(QObject* parent = nullptr);
    ~MatchList() override;

    // Starts a new list of the matches in articles first..last; the old rows
    // go. Nothing is searched until scanMore().
    void start(const BookStore& book, const QString& text, int options, int first, int last);
    // Searches on until the deadline passes (at least one article); false
    // once every article has been searched or the list was stopped.
    bool scanMore(QDeadlineTimer deadline);
    // Ends the filling where it is; the list stays as partial as it is.
    void stop() { m_stopped = m_stopped || isRunning(); }
    void clear();

    bool isRunning() const { return m_search && !m_stopped && m_next <= m_last; }
    bool wasStopped() const { return m_stopped; }
    int searched() const { return m_search ? m_next - m_first : 0; }
    int toSearch() const { return m_search ? m_last - m_first + 1 : 0; }
    qsizetype matchCount() const { return m_matchCount; }
    qsizetype matchLength() const { return m_length; }
    const Row& row(int r) const { return m_rows[r]; }

    // The status line for the list: its progress while it fills, what it
    // found once done, and that it is partial when stopped ("Поиск прерван:
    // найдено 12 в 3 статьях из 40"); empty when it is done and found nothing.
    QString statusLine() const;

    Hit current() const { return m_current; }
    void setCurrent(Hit hit) { m_current = hit; }
    // The next (or previous) match after the current one, wrapping at the
    // ends, made current; no hit when the list is empty.
    Hit step(bool forward);
    int article(Hit h) const { return h.isValid() ? m_rows[h.row].article : 0; }
    qsizetype offset(Hit h) const { return h.isValid() ? m_rows[h.row].offsets[h.index] : -1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const BookStore* m_book = nullptr;
    std::unique_ptr<BookSearch> m_search;
    QList<Row> m_rows;
    int m_first = 1;
    int m_last = 0;
    int m_next = 1;
    qsizetype m_length = 0;
    qsizetype m_matchCount = 0;
    bool m_stopped = false;
    Hit m_current;
};
