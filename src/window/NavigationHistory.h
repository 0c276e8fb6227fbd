#pragma once

#include <QList>

// The visited articles for Back and Forward: a stack of article numbers with
// a current position (1-based). Showing the article that is already at the
// position adds nothing; a new visit after Back overwrites the entries above
// it, so Forward has nothing left to redo. The table keeps the latest 1000
// visits: the 1001st drops the oldest. Beside the stack it keeps the
// articles shown, most recent first, each once (the "История" list).
//   NavigationHistory h; h.start(1); h.record(2); h.back() == 1; h.forward() == 2
class NavigationHistory {
public:
    static constexpr int capacity = 1000;
    static constexpr int recentLimit = 20;

    NavigationHistory();
    void start(int first);
    // True when the article was pushed (the Back controls become enabled).
    bool record(int index);
    // Steps down and returns the article to show; 0 when at the bottom.
    int back();
    // Steps up again after Back and returns the article to show; 0 when
    // there is nothing above the position.
    int forward();
    bool canGoBack() const { return m_position > 1; }
    bool canGoForward() const { return m_position < m_top; }
    int position() const { return m_position; }
    int entry(int position) const;
    // The last distinct articles shown, newest first, at most recentLimit.
    const QList<int>& recent() const { return m_recent; }

private:
    void touch(int index);

    QList<int> m_entries; // index 0 is position 1
    int m_position = 1;
    int m_top = 1; // the highest position a Forward may reach
    QList<int> m_recent;
};
