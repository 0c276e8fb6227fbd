#pragma once

#include <QChar>
#include <QString>

// A word typed one character at a time, compared by character code (case
// counts) with the word's character at the match position. A match moves the
// position on; a mismatch sets it back to the start, and the mismatching
// character is not taken as a new first character.
//   TriggerWord w(QStringLiteral("orva"));
//   w.feed('o'); w.feed('r'); w.feed('v'); w.feed('a') -> true, position back to 1
//   "orxorva" completes it; "oorva" does not.
class TriggerWord {
public:
    explicit TriggerWord(const QString& word) : m_word(word) {}

    // True when c completes the word; the position then starts afresh.
    bool feed(QChar c);
    int position() const { return m_position; } // 1-based: the next expected character
    void reset() { m_position = 1; }
    const QString& word() const { return m_word; }

private:
    QString m_word;
    int m_position = 1;
};
