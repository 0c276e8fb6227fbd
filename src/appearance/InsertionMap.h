#pragma once

#include <QList>
#include <utility>

// Where characters were inserted into a text, and how a position of the old
// text moves with them. A start position moves past characters inserted
// right at it (they come before its character); an end position, being
// exclusive, does not.
//   InsertionMap m;  m.add(4, 2);           // "aaa bbb" -> "aaa \r\nbbb"
//   m.mapStart(4) == 6;  m.mapEnd(4) == 4;  m.mapEnd(7) == 9;
class InsertionMap {
public:
    // Insertions must come in order of position.
    void add(int at, int count);

    int mapStart(int position) const;
    int mapEnd(int position) const;
    // A range [start, end); an empty or reversed one keeps its length.
    std::pair<int, int> mapRange(int start, int end) const;

    int insertedTotal() const { return m_totals.isEmpty() ? 0 : m_totals.last(); }
    bool isEmpty() const { return m_at.isEmpty(); }

private:
    int insertedBefore(qsizetype insertionCount) const;

    QList<int> m_at;
    QList<int> m_totals; // running sums of the counts
};
