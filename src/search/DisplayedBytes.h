#pragma once

#include <QByteArray>
#include <QList>

// The bytes of an article as the view shows them: the stored bytes without
// the header and bullet markers that the display removes. The passes are
// those of ArticleMarkup, worked out on the raw bytes so that a book-wide
// search needs no decoding; decoding the result gives ArticleMarkup's text.
//   DisplayedBytes d;
//   d.of("<HEADER>Title\r\nText") == "Title\r\nText"
class DisplayedBytes {
public:
    // The view is of `stored` itself when no marker is removed, otherwise of
    // an internal buffer that the next call reuses.
    QByteArrayView of(QByteArrayView stored);

    // Where the removed markers stood in the stored bytes, in order; filled
    // by the last call of of() or removedFrom().
    const QList<qsizetype>& removed() const { return m_removed; }
    // The markers that of() would remove, found without copying the text.
    const QList<qsizetype>& removedFrom(QByteArrayView stored);

    // Whether a header or bullet marker, in any case, starts at `at`, removed
    // or not; every marker starts with markerLead.
    static bool markerAt(QByteArrayView stored, qsizetype at);
    static constexpr char markerLead = '<';

private:
    struct Marker {
        qsizetype pos;
        bool header;
    };
    void findMarkers(QByteArrayView stored);
    void runPass(QByteArrayView stored, bool header, qsizetype* cursor);

    QList<Marker> m_markers;
    QList<qsizetype> m_removed;
    QByteArray m_buffer;
};
