#include "search/DisplayedBytes.h"

#include "search/ByteClasses.h"
#include "viewer/ArticleMarkup.h"

#include <algorithm>
#include <cstring>

namespace {

// The markers are found without regard to case, as the display finds them.
bool sameFolded(const char* bytes, const char* marker)
{
    const ByteClasses& folded = ByteClasses::forOptions(0);
    for (int i = 0; i < ArticleMarkup::markerLength; ++i) {
        if (folded.key(static_cast<unsigned char>(bytes[i])) !=
            folded.key(static_cast<unsigned char>(marker[i])))
            return false;
    }
    return true;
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

} // namespace

void DisplayedBytes::findMarkers(QByteArrayView stored)
{
    m_markers.clear();
    const char* begin = stored.data();
    const char* end = begin + stored.size();
    const char* p = begin;
    while (end - p >= ArticleMarkup::markerLength) {
        p = static_cast<const char*>(
            std::memchr(p, '<', size_t(end - p - ArticleMarkup::markerLength + 1)));
        if (!p)
            break;
        if (sameFolded(p, "<HEADER>")) {
            m_markers.append({p - begin, true});
            p += ArticleMarkup::markerLength;
        } else if (sameFolded(p, "<BULLET>")) {
            m_markers.append({p - begin, false});
            p += ArticleMarkup::markerLength;
        } else {
            ++p;
        }
    }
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

QByteArrayView DisplayedBytes::of(QByteArrayView stored)
{
    m_removed.clear();
    findMarkers(stored);
    if (m_markers.isEmpty())
        return stored;
    qsizetype cursor = 0;
    runPass(stored, true, &cursor);
    runPass(stored, false, &cursor);
    if (m_removed.isEmpty())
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
