#pragma once

#include "book/LinkRow.h"

#include <QByteArray>
#include <QList>

#include <limits>
#include <unordered_map>
#include <vector>

// The link file indexed by byte offset: the rows that count for an article,
// as the book's readers see them (from the top, skipping smaller articles,
// stopping at the first row of a greater one). The file is read at the first
// question and scanned only as far as the article asked for needs; a row is
// decoded when its article is asked for.
//   LinkIndex links(path);
//   const QList<LinkRow>& rows = links.rows(7);
class LinkIndex {
public:
    LinkIndex() = default;
    explicit LinkIndex(QString path) : m_path(std::move(path)) {}

    const QList<LinkRow>& rows(int article) const;

private:
    struct Entry {
        int article;
        qsizetype start;
        qsizetype length;
    };
    void scanThrough(int article) const;
    static bool articleOf(QByteArrayView line, int* article);

    QString m_path;
    mutable bool m_read = false;
    mutable QByteArray m_bytes;
    mutable qsizetype m_scanned = 0;
    mutable int m_highest = std::numeric_limits<int>::min();
    mutable std::vector<Entry> m_counted; // in file order, articles never decrease
    // Node-based, so a returned list stays where it is while others are added.
    mutable std::unordered_map<int, QList<LinkRow>> m_decoded;
};
