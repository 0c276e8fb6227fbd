#include "book/LinkIndex.h"

#include "formats/BookLimits.h"
#include "formats/Cp1251.h"
#include "formats/RegularFile.h"

#include <algorithm>

namespace {

QByteArrayView withoutLineEnd(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

} // namespace

bool LinkIndex::articleOf(QByteArrayView line, int* article)
{
    // The fields are ASCII digits in almost every row; anything else takes
    // the row parser's own way.
    qsizetype c[4];
    qsizetype from = 0;
    for (qsizetype& comma : c) {
        comma = line.indexOf(',', from);
        if (comma < 0)
            return false;
        from = comma + 1;
    }
    bool okArticle = false, okStart = false, okEnd = false;
    const int a = line.first(c[0]).trimmed().toInt(&okArticle);
    [[maybe_unused]] const int start =
        line.sliced(c[1] + 1, c[2] - c[1] - 1).trimmed().toInt(&okStart);
    [[maybe_unused]] const int end = line.sliced(c[2] + 1, c[3] - c[2] - 1).trimmed().toInt(&okEnd);
    if (okArticle && okStart && okEnd) {
        *article = a;
        return true;
    }
    LinkRow row;
    if (!LinkRow::parse(Cp1251::decode(line), &row))
        return false;
    *article = row.article;
    return true;
}

// Appends the next piece of the file; false at its end. The file is opened
// for each piece, so none stays open between questions.
bool LinkIndex::readMore() const
{
    // Rows beyond the format's bound are never read: a damaged file of
    // gigabytes (or a device behind a link) would fill the memory.
    const qint64 left = BookLimits::kLinksBytes - m_bytes.size();
    if (m_bytes.isEmpty() &&
        RegularFile::check(m_path, BookLimits::kLinksBytes) == RegularFile::TooLarge)
        m_atEnd = true; // damaged: told by the store, never read
    if (m_atEnd || left <= 0) {
        m_atEnd = true;
        return false;
    }
    const QByteArray piece =
        RegularFile::readAt(m_path, m_bytes.size(), std::min(m_pieceSize, left), left).bytes;
    m_atEnd = piece.size() < m_pieceSize;
    m_bytes += piece;
    return !piece.isEmpty();
}

void LinkIndex::scanThrough(int article) const
{
    // Once a row of a greater article has been seen, no later row counts.
    while (m_highest <= article) {
        qsizetype end = m_bytes.indexOf('\n', m_scanned);
        if (end < 0 && readMore())
            continue;
        if (end < 0 && m_scanned >= m_bytes.size())
            return;
        if (end < 0)
            end = m_bytes.size(); // the last line, without an end
        const QByteArrayView line =
            withoutLineEnd(QByteArrayView(m_bytes).sliced(m_scanned, end - m_scanned));
        const qsizetype start = m_scanned;
        m_scanned = end + 1;
        int a = 0;
        if (!articleOf(line, &a))
            continue;
        if (a >= m_highest)
            m_counted.push_back({a, start, line.size()});
        m_highest = std::max(m_highest, a);
    }
}

const QList<LinkRow>& LinkIndex::rows(int article) const
{
    static const QList<LinkRow> none;
    const auto known = m_decoded.find(article);
    if (known != m_decoded.end())
        return known->second;
    scanThrough(article);
    const auto first = std::lower_bound(m_counted.begin(), m_counted.end(), article,
                                        [](const Entry& e, int a) { return e.article < a; });
    const auto last = std::upper_bound(first, m_counted.end(), article,
                                       [](int a, const Entry& e) { return a < e.article; });
    if (first == last)
        return none;
    QList<LinkRow> rows;
    rows.reserve(last - first);
    for (auto it = first; it != last; ++it) {
        LinkRow row;
        if (LinkRow::parse(Cp1251::decode(QByteArrayView(m_bytes).sliced(it->start, it->length)),
                           &row))
            rows.append(row);
    }
    return m_decoded.emplace(article, std::move(rows)).first->second;
}
