#include "search/ByteMatcher.h"

#include <QString>

#include <array>
#include <cstring>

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

// Whether two bytes differ in exactly one bit, as most letters' two cases do.
bool oneBitApart(unsigned char x, unsigned char y)
{
    const unsigned d = x ^ y;
    return d != 0 && (d & (d - 1)) == 0;
}

} // namespace

// The byte that indexIn watches for besides the text, and where its offsets go.
struct ByteMatcher::Stops {
    char byte;
    QList<qsizetype>* at;

    void collect(const unsigned char* hay, qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i < to; ++i) {
            const void* p = std::memchr(hay + i, byte, size_t(to - i));
            if (!p)
                break;
            i = static_cast<const unsigned char*>(p) - hay;
            at->append(i);
        }
    }
};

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
    if (!m_canMatch)
        return;
    chooseAnchors();
    const QByteArrayView keys(m_keys);
    for (int b = 0; b < 256; ++b) {
        const char key = static_cast<char>(classes.key(static_cast<unsigned char>(b)));
        m_beforeJoin[b] = keys.first(keys.size() - 1).contains(key);
        m_afterJoin[b] = keys.sliced(1).contains(key);
    }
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
    const auto count = [&](qsizetype i) {
        return m_classes->memberCount(static_cast<unsigned char>(m_keys[i]));
    };
    // Whether a class's two bytes differ in more than one bit.
    const auto apart = [&](qsizetype i) {
        const auto& m = m_classes->members(static_cast<unsigned char>(m_keys[i]));
        return count(i) == 2 && !oneBitApart(m[0], m[1]);
    };
    m_vector = count(m_anchor1) <= 2 && count(m_anchor2) <= 2;
    m_twoTests = apart(m_anchor1) || apart(m_anchor2);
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
    if (!m_vector)
        return scalarIndexIn(p, from, last);
    return m_twoTests ? vectorIndexIn<false, true>(p, from, last, nullptr)
                      : vectorIndexIn<false, false>(p, from, last, nullptr);
}

qsizetype ByteMatcher::indexIn(QByteArrayView hay, qsizetype from, char stop,
                               QList<qsizetype>* stops) const
{
    from = std::max<qsizetype>(from, 0);
    const Stops watched{stop, stops};
    const auto* p = reinterpret_cast<const unsigned char*>(hay.data());
    const qsizetype last = hay.size() - m_keys.size(); // last possible start
    if (!m_canMatch || from > last) {
        watched.collect(p, from, hay.size());
        return -1;
    }
    if (m_vector) {
        return m_twoTests ? vectorIndexIn<true, true>(p, from, last, &watched)
                          : vectorIndexIn<true, false>(p, from, last, &watched);
    }
    const qsizetype found = scalarIndexIn(p, from, last);
    if (found < 0)
        watched.collect(p, from, hay.size());
    return found;
}

bool ByteMatcher::occursAcross(QByteArrayView before, QByteArrayView after) const
{
    if (!m_canMatch || before.isEmpty() || after.isEmpty() ||
        !m_beforeJoin[static_cast<unsigned char>(before.back())] ||
        !m_afterJoin[static_cast<unsigned char>(after.front())])
        return false;
    const auto* keys = reinterpret_cast<const unsigned char*>(m_keys.constData());
    const auto* join = reinterpret_cast<const unsigned char*>(before.data()) + before.size();
    const auto* rest = reinterpret_cast<const unsigned char*>(after.data());
    const qsizetype n = m_keys.size();
    // k: how many of the text's bytes stand before the join.
    for (qsizetype k = std::max<qsizetype>(1, n - after.size()); k < n && k <= before.size(); ++k) {
        if (m_classes->key(join[-k]) != keys[0] || m_classes->key(rest[n - k - 1]) != keys[n - 1])
            continue;
        qsizetype j = 1;
        while (j < k && m_classes->key(join[j - k]) == keys[j])
            ++j;
        if (j < k)
            continue;
        while (j < n && m_classes->key(rest[j - k]) == keys[j])
            ++j;
        if (j == n)
            return true;
    }
    return false;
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

// Equality with a class of one or two bytes, sixteen at a time. Bytes that
// differ in one bit, as the two cases of a letter mostly do, are one test:
// (v | bit) == (x | bit); two bytes further apart take a second comparison.
struct ClassTest {
    __m128i bit, value, other;
    ClassTest(const ByteClasses& classes, unsigned char key)
    {
        const auto& m = classes.members(key);
        const unsigned char x = m[0];
        const unsigned char y = classes.memberCount(key) > 1 ? m[1] : x;
        const bool oneBit = oneBitApart(x, y);
        bit = _mm_set1_epi8(static_cast<char>(oneBit ? x ^ y : 0));
        value = _mm_set1_epi8(static_cast<char>(oneBit ? x | y : x));
        other = _mm_set1_epi8(static_cast<char>(y));
    }
    template <bool twoTests> __m128i test(__m128i v) const
    {
        const __m128i t = _mm_cmpeq_epi8(_mm_or_si128(v, bit), value);
        if constexpr (twoTests)
            return _mm_or_si128(t, _mm_cmpeq_epi8(v, other));
        return t;
    }
};

__m128i load(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

} // namespace

// Thirty-two starts are passed at a time while neither both anchors nor the
// watched byte turn up; a block of sixteen that holds one is looked at
// closely. The watched byte is looked for in the bytes loaded for the first
// anchor; those before the first block's and after the last block's are
// searched apart.
template <bool watch, bool twoTests>
qsizetype ByteMatcher::vectorIndexIn(const unsigned char* hay, qsizetype from, qsizetype last,
                                     const Stops* stops) const
{
    const ClassTest first(*m_classes, static_cast<unsigned char>(m_keys[m_anchor1]));
    const ClassTest second(*m_classes, static_cast<unsigned char>(m_keys[m_anchor2]));
    const qsizetype anchor1 = m_anchor1;
    const qsizetype anchor2 = m_anchor2;
    const __m128i stop = _mm_set1_epi8(watch ? stops->byte : 0);
    const auto both = [&](__m128i a, __m128i b) {
        return _mm_and_si128(first.test<twoTests>(a), second.test<twoTests>(b));
    };
    if constexpr (watch)
        stops->collect(hay, from, from + anchor1);
    qsizetype i = from;
    while (i + 15 <= last) {
        for (; i + 31 <= last; i += 32) {
            const __m128i a = load(hay + i + anchor1);
            const __m128i a2 = load(hay + i + 16 + anchor1);
            __m128i seen = _mm_or_si128(both(a, load(hay + i + anchor2)),
                                        both(a2, load(hay + i + 16 + anchor2)));
            if constexpr (watch)
                seen = _mm_or_si128(
                    seen, _mm_or_si128(_mm_cmpeq_epi8(a, stop), _mm_cmpeq_epi8(a2, stop)));
            if (_mm_movemask_epi8(seen))
                break;
        }
        if (i + 15 > last)
            break;
        const __m128i a = load(hay + i + anchor1);
        if constexpr (watch) {
            for (unsigned at = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, stop))); at;
                 at &= at - 1)
                stops->at->append(i + anchor1 + __builtin_ctz(at));
        }
        for (unsigned mask = unsigned(_mm_movemask_epi8(both(a, load(hay + i + anchor2)))); mask;
             mask &= mask - 1) {
            const int bit = __builtin_ctz(mask);
            if (matchesAt(hay + i + bit))
                return i + bit;
        }
        i += 16;
    }
    if constexpr (watch)
        stops->collect(hay, i + anchor1, last + m_keys.size());
    return scalarIndexIn(hay, i, last);
}

#else

template <bool watch, bool twoTests>
qsizetype ByteMatcher::vectorIndexIn(const unsigned char* hay, qsizetype from, qsizetype last,
                                     const Stops* stops) const
{
    const qsizetype found = scalarIndexIn(hay, from, last);
    if constexpr (watch) {
        if (found < 0)
            stops->collect(hay, from, last + m_keys.size());
    }
    return found;
}

#endif
