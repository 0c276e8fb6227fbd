#include "search/ByteClasses.h"

#include "book/TextFinder.h"
#include "formats/Cp1251.h"

const ByteClasses& ByteClasses::forOptions(int options)
{
    static const ByteClasses exact(true);
    static const ByteClasses folded(false);
    return options & TextFinder::MatchCase ? exact : folded;
}

ByteClasses::ByteClasses(bool matchCase) : m_matchCase(matchCase)
{
    for (int b = 0; b < 256; ++b) {
        const QChar c = Cp1251::toChar(static_cast<unsigned char>(b));
        m_char[b] = normalized(c);
        m_word[b] = TextFinder::isWordChar(c);
    }
    for (int b = 0; b < 256; ++b) {
        int k = 0;
        while (m_char[k] != m_char[b])
            ++k;
        m_key[b] = static_cast<unsigned char>(k);
        m_members[k][m_memberCount[k]++] = static_cast<unsigned char>(b);
    }
}

// Qt compares without regard to case by simple case folding, one UTF-16
// unit at a time; the book's characters are all in the basic plane.
char16_t ByteClasses::normalized(QChar c) const
{
    return m_matchCase ? c.unicode() : c.toCaseFolded().unicode();
}

int ByteClasses::keyOf(QChar c) const
{
    const char16_t n = normalized(c);
    for (int b = 0; b < 256; ++b) {
        if (m_char[b] == n)
            return m_key[b];
    }
    return -1;
}
