/*
 * Keeps insertion points with running totals, so a position maps by one binary search: the number
 * of insertions before it picks a total that is added to the position.
 */
#include "appearance/InsertionMap.h"

#include <algorithm>
#include <limits>

namespace {
// Positions stay ints; a sum beyond their range stops at its edge.
int clampedSum(qint64 a, qint64 b)
{
    return int(std::clamp<qint64>(a + b, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}
} // namespace

void InsertionMap::add(int at, int count)
{
    if (count <= 0)
        return;
    m_at.append(at);
    m_totals.append(clampedSum(insertedTotal(), count));
}

int InsertionMap::insertedBefore(qsizetype insertionCount) const
{
    return insertionCount == 0 ? 0 : m_totals[insertionCount - 1];
}

int InsertionMap::mapStart(int position) const
{
    // upper_bound also counts insertions at the position itself, so a start skips past them.
    const auto n = std::upper_bound(m_at.begin(), m_at.end(), position) - m_at.begin();
    return clampedSum(position, insertedBefore(n));
}

int InsertionMap::mapEnd(int position) const
{
    const auto n = std::lower_bound(m_at.begin(), m_at.end(), position) - m_at.begin();
    return clampedSum(position, insertedBefore(n));
}

std::pair<int, int> InsertionMap::mapRange(int start, int end) const
{
    const int s = mapStart(start);
    // A reversed range keeps its signed length from the mapped start: with 2 inserted at 4, (5, 3)
    // gives (7, 5).
    if (end <= start)
        return {s, clampedSum(s, qint64(end) - start)};
    return {s, mapEnd(end)};
}
