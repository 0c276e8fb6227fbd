#pragma once

#include <QList>

// The visited articles for Back: a stack of article numbers with a current
// position (1-based). Showing the article that is already at the position
// adds nothing; a new visit after Back overwrites the entries above it.
// The table keeps the latest 1000 visits: the 1001st drops the oldest.
//   NavigationHistory h; h.start(1); h.record(2); h.back() == 1
class NavigationHistory {
public:
    static constexpr int capacity = 1000;

    NavigationHistory();
    void start(int first);
    // True when the article was pushed (the Back controls become enabled).
    bool record(int index);
    // Steps down and returns the article to show; 0 when at the bottom.
    int back();
    bool canGoBack() const { return m_position > 1; }
    int position() const { return m_position; }
    int entry(int position) const;

private:
    QList<int> m_entries; // index 0 is position 1
    int m_position = 1;
};
