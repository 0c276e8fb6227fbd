/*
 * Advances a 1-based match position on each matching character, and resets on any mismatch or
 * completion.
 */
#include "extras/TriggerWord.h"

bool TriggerWord::feed(QChar c)
{
    if (m_position > m_word.size() || c != m_word[m_position - 1]) {
        reset();
        return false;
    }
    ++m_position;
    if (m_position <= m_word.size())
        return false;
    reset();
    return true;
}
