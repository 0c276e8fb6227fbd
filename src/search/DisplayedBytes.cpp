#include "search/DisplayedBytes.h"

#include "book/ArticleMarkup.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The eight bytes at p with the six letters lower-cased. In Windows-1251 only
// "H" and "h" fold to "h" (and so on for the markers' other letters), so the
// markers in any case are the two values below; "<" and ">" stay exact.
quint64 lowered(const char* p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return v | 0x0020202020202000ULL;
}

quint64 word(const char (&marker)[ArticleMarkup::markerLength + 1])
{
    return lowered(marker);
}

// The first CR LF at or after from, or the end of the text.
qsizetype lineEnd(QByteArrayView text, qsizetype from)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin + std::min(from, text.size()); p < end;) {
        p = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        if (!p || p + 1 >= end)
            break;
        if (p[1] == '\n')
            return p - begin;
        ++p;
    }
    return text.size();
}

const quint64 header = word("<header>");
const quint64 bullet = word("<bullet>");

} // namespace

bool DisplayedBytes::markerAt(QByteArrayView stored, qsizetype at)
{
    if (at < 0 || at > stored.size() - ArticleMarkup::markerLength)
        return false;
    const quint64 v = lowered(stored.data() + at);
    return v == header || v == bullet;
}

// The stored text is scanned for "<" sixteen bytes at a time: a marker
// stands every few hundred bytes, too often for a call of memchr each.
void DisplayedBytes::findMarkers(QByteArrayView stored)
{
    m_markers.clear();
    const char* begin = stored.data();
    const qsizetype last = stored.size() - ArticleMarkup::markerLength; // last possible start
    // Whether a marker starts at i; it is recorded.
    const auto test = [&](qsizetype i) {
        const quint64 v = lowered(begin + i);
        if (v != header && v != bullet)
            return false;
        m_markers.append({i, v == header});
        return true;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8(markerLead);
    qsizetype skip = 0; // the end of the last marker found
    while (i + 15 <= last) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lt))); mask;
             mask &= mask - 1) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (at >= skip && test(at))
                skip = at + ArticleMarkup::markerLength;
        }
        i = std::max(i + 16, skip);
    }
#endif
    while (i <= last)
        i = begin[i] == markerLead && test(i) ? i + ArticleMarkup::markerLength : i + 1;
}

// Markers never overlap, and the text from a pass's cursor on is still the
// stored text, so each removal is the first marker at or after the cursor
// in stored offsets; the line end is searched from one byte past it.
void DisplayedBytes::runPass(QByteArrayView stored, bool header, qsizetype* cursor)
{
    for (const Marker& m : m_markers) {
        if (m.header != header || m.pos < *cursor)
            continue;
        m_removed.append(m.pos);
        *cursor = lineEnd(stored, m.pos + ArticleMarkup::markerLength + 1);
    }
}

const QList<qsizetype>& DisplayedBytes::removedFrom(QByteArrayView stored)
{
    m_removed.clear();
    findMarkers(stored);
    if (m_markers.isEmpty())
        return m_removed;
    qsizetype cursor = 0;
    runPass(stored, true, &cursor);
    runPass(stored, false, &cursor);
    return m_removed;
}

QByteArrayView DisplayedBytes::of(QByteArrayView stored)
{
    if (removedFrom(stored).isEmpty())
        return stored;

    m_buffer.resize(stored.size() - m_removed.size() * ArticleMarkup::markerLength);
    char* out = m_buffer.data();
    qsizetype from = 0;
    for (qsizetype pos : m_removed) {
        std::memcpy(out, stored.data() + from, size_t(pos - from));
        out += pos - from;
        from = pos + ArticleMarkup::markerLength;
    }
    std::memcpy(out, stored.data() + from, size_t(stored.size() - from));
    return QByteArrayView(m_buffer.constData(), m_buffer.size());
}
