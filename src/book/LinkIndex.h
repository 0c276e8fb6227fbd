#pragma once

#include "book/LinkRow.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

// The link file indexed by byte offset: the rows that count for an article,
// as the book's readers see them (from the top, skipping smaller articles,
// stopping at the first row of a greater one). The file is read piece by
// piece and scanned only as far as the article asked for needs; a row is
// decoded when its article is asked for.
//   LinkIndex links(path);
//   const QList<LinkRow>& rows = links.rows(7);
class LinkIndex {
public:
    LinkIndex() = default;
    explicit LinkIndex(QString path, qint64 pieceSize = 256 * 1024)
        : m_path(std::move(path)), m_pieceSize(std::max<qint64>(1, pieceSize))
    {
    }

    const QList<LinkRow>& rows(int article) const;

    // The article a line of the file counts for in the order rule (whether
    // or not the row itself can be read); false for a line that names none.
    static bool articleOf(QByteArrayView line, int* article);

private:
    struct Entry {
        int article;
        qsizetype start;
        qsizetype length;
    };
    void scanThrough(int article) const;
    bool readMore() const;

    QString m_path;
    qint64 m_pieceSize = 256 * 1024;
    mutable bool m_atEnd = false;
    mutable QByteArray m_bytes;
    mutable qsizetype m_scanned = 0;
    mutable int m_highest = std::numeric_limits<int>::min();
    mutable std::vector<Entry> m_counted; // in file order, articles never decrease
    // Node-based, so a returned list stays where it is while others are added.
    mutable std::unordered_map<int, QList<LinkRow>> m_decoded;
};
