#pragma once

#include <QChar>

#include <array>

// Which bytes of the book's Windows-1251 text the view's find takes for the
// same character: with match case the bytes that decode to the same
// character, without it the bytes whose characters fold to the same case.
// Each class is named by its smallest byte (its key).
//   const ByteClasses& c = ByteClasses::forOptions(0);
//   c.key(0xC0) == c.key(0xE0)   // 'А' and 'а'
class ByteClasses {
public:
    // The classes the view's find uses with these options (only match case
    // matters).
    static const ByteClasses& forOptions(int options);

    unsigned char key(unsigned char byte) const { return m_key[byte]; }
    // The key of the class whose bytes stand for c, or -1 when no byte does.
    int keyOf(QChar c) const;
    // The bytes of the class with this key.
    const std::array<unsigned char, 256>& members(unsigned char key) const
    {
        return m_members[key];
    }
    int memberCount(unsigned char key) const { return m_memberCount[key]; }

    // Letters, digits and the underscore, as the whole-word option sees them.
    bool isWordByte(unsigned char byte) const { return m_word[byte]; }

private:
    explicit ByteClasses(bool matchCase);
    char16_t normalized(QChar c) const;

    bool m_matchCase;
    std::array<char16_t, 256> m_char{};
    std::array<unsigned char, 256> m_key{};
    std::array<int, 256> m_memberCount{};
    std::array<std::array<unsigned char, 256>, 256> m_members{};
    std::array<bool, 256> m_word{};
};
