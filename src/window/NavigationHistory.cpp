/*
 * Keeps the Back/Forward stack in a table of capacity slots, all initially 0, with 1-based
 * position and top counters. start and record also refresh the recent list.
 */
#include "window/NavigationHistory.h"

NavigationHistory::NavigationHistory() : m_entries(capacity, 0) {}

void NavigationHistory::start(int first)
{
    m_entries[0] = first;
    m_position = 1;
    m_top = 1;
    touch(first);
}

bool NavigationHistory::record(int index)
{
    touch(index);
    // Example: with entries [4, 7] at position 2, record(7) only moves 7 to the front of the
    // recent list and returns false. record(9) writes 9 at position 3, sets top to 3 and returns
    // true.
    if (m_entries[m_position - 1] == index)
        return false;
    // When the table is full, it shifts down one slot and keeps its size. The position stays at
    // capacity, and the last slot receives the new article.
    if (m_position == capacity) {
        m_entries.removeFirst();
        m_entries.append(0);
    } else {
        ++m_position;
    }
    m_entries[m_position - 1] = index;
    m_top = m_position;
    return true;
}

int NavigationHistory::back()
{
    if (m_position <= 1)
        return 0;
    --m_position;
    return m_entries[m_position - 1];
}

int NavigationHistory::forward()
{
    if (!canGoForward())
        return 0;
    ++m_position;
    return m_entries[m_position - 1];
}

int NavigationHistory::entry(int position) const
{
    return position >= 1 && position <= capacity ? m_entries[position - 1] : 0;
}

void NavigationHistory::touch(int index)
{
    if (index <= 0)
        return;
    // Example: recent [5, 3, 7] with touch(3) becomes [3, 5, 7]. The 21st distinct article pushes
    // out the oldest one.
    m_recent.removeOne(index);
    m_recent.prepend(index);
    if (m_recent.size() > recentLimit)
        m_recent.removeLast();
}
