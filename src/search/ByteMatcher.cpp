#include "search/ByteMatcher.h"

#include <QString>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How often a character turns up in running Russian or English text, by
// class key; the anchors are taken where the text is least common.
std::array<int, 256> commonness(const ByteClasses& classes)
{
    static const char* const frequent[] = {" \r\n", "оеаинтсрвл", "etaoinsrhl"};
    std::array<int, 256> rank{};
    for (int level = 2; level >= 0; --level) {
        for (QChar c : QString::fromUtf8(frequent[level])) {
            const int key = classes.keyOf(c);
            if (key >= 0)
                rank[key] = 3 - level;
        }
    }
    return rank;
}

} // namespace

ByteMatcher::ByteMatcher(QStringView text, const ByteClasses& classes) : m_classes(&classes)
{
    m_canMatch = !text.isEmpty();
    m_keys.reserve(text.size());
    for (QChar c : text) {
        const int k = classes.keyOf(c);
        if (k < 0)
            m_canMatch = false;
        m_keys.append(static_cast<char>(k < 0 ? 0 : k));
    }
    if (m_canMatch)
        chooseAnchors();
}

void ByteMatcher::chooseAnchors()
{
    const qsizetype n = m_keys.size();
    const std::array<int, 256> common = commonness(*m_classes);
    auto rank = [&](qsizetype i) { return common[static_cast<unsigned char>(m_keys[i])]; };
    // The rarest position, then the rarest other one; ties go to the ends,
    // which are least likely to repeat a neighbour.
    m_anchor1 = n - 1;
    for (qsizetype i = n - 1; i >= 0; --i) {
        if (rank(i) < rank(m_anchor1))
            m_anchor1 = i;
    }
    m_anchor2 = m_anchor1 == 0 ? n - 1 : 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i != m_anchor1 && rank(i) < rank(m_anchor2))
            m_anchor2 = i;
    }
    const auto fits = [&](qsizetype i) {
        return m_classes->memberCount(static_cast<unsigned char>(m_keys[i])) <= 4;
    };
    m_vector = fits(m_anchor1) && fits(m_anchor2);
}

bool ByteMatcher::matchesAt(const unsigned char* p) const
{
    const auto* keys = reinterpret_cast<const unsigned char*>(m_keys.constData());
    for (qsizetype j = 0; j < m_keys.size(); ++j) {
        if (m_classes->key(p[j]) != keys[j])
            return false;
    }
    return true;
}

qsizetype ByteMatcher::indexIn(QByteArrayView hay, qsizetype from) const
{
    if (!m_canMatch || from < 0)
        return -1;
    const qsizetype last = hay.size() - m_keys.size(); // last possible start
    if (from > last)
        return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(hay.data());
    return m_vector ? vectorIndexIn(p, from, last) : scalarIndexIn(p, from, last);
}

qsizetype ByteMatcher::scalarIndexIn(const unsigned char* hay, qsizetype from, qsizetype last) const
{
    const auto anchor = static_cast<unsigned char>(m_keys[m_anchor1]);
    for (qsizetype i = from; i <= last; ++i) {
        if (m_classes->key(hay[i + m_anchor1]) == anchor && matchesAt(hay + i))
            return i;
    }
    return -1;
}

#if defined(__SSE2__)

namespace {

// Equality with any byte of a class of up to four bytes, sixteen at a time.
struct ClassMask {
    __m128i b[4];
    ClassMask(const ByteClasses& classes, unsigned char key)
    {
        const auto& m = classes.members(key);
        const int n = classes.memberCount(key);
        for (int i = 0; i < 4; ++i)
            b[i] = _mm_set1_epi8(static_cast<char>(m[i < n ? i : 0]));
    }
    __m128i test(__m128i v) const
    {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, b[0]), _mm_cmpeq_epi8(v, b[1])),
                            _mm_or_si128(_mm_cmpeq_epi8(v, b[2]), _mm_cmpeq_epi8(v, b[3])));
    }
};

} // namespace

qsizetype ByteMatcher::vectorIndexIn(const unsigned char* hay, qsizetype from, qsizetype last) const
{
    const ClassMask first(*m_classes, static_cast<unsigned char>(m_keys[m_anchor1]));
    const ClassMask second(*m_classes, static_cast<unsigned char>(m_keys[m_anchor2]));
    qsizetype i = from;
    // Blocks of sixteen starts whose anchor bytes all lie inside the hay.
    for (; i + 15 <= last; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + m_anchor1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + i + m_anchor2));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(first.test(a), second.test(b))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (matchesAt(hay + i + bit))
                return i + bit;
            mask &= mask - 1;
        }
    }
    return scalarIndexIn(hay, i, last);
}

#else

qsizetype ByteMatcher::vectorIndexIn(const unsigned char* hay, qsizetype from, qsizetype last) const
{
    return scalarIndexIn(hay, from, last);
}

#endif
