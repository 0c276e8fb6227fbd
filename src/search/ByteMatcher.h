#pragma once

#include "search/ByteClasses.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <array>

// A search text compiled against byte classes, found in raw book bytes
// without decoding them: two rare positions of the text are tested sixteen
// bytes at a time, and only where both fit is the whole text compared.
//   ByteMatcher m(u"рыба", ByteClasses::forOptions(0));
//   m.indexIn("\xD0\xDB\xC1\xC0") == 0   // "РЫБА" in Windows-1251
class ByteMatcher {
public:
    ByteMatcher() = default;
    ByteMatcher(QStringView text, const ByteClasses& classes);

    // False for an empty text or one with a character that no byte stands
    // for: such a text is found nowhere.
    bool canMatch() const { return m_canMatch; }
    qsizetype length() const { return m_keys.size(); }

    // Offset of the first occurrence at or after from, or -1.
    qsizetype indexIn(QByteArrayView hay, qsizetype from = 0) const;
    // The same, and in the same pass the offsets of the bytes equal to
    // `stop` go to *stops; when -1 is returned, *stops holds every such
    // offset from `from` on, in order (otherwise some of them).
    qsizetype indexIn(QByteArrayView hay, qsizetype from, char stop, QList<qsizetype>* stops) const;

    // Whether the text occurs in `before` followed by `after` with at least
    // one byte on each side of the join, found where they lie.
    bool occursAcross(QByteArrayView before, QByteArrayView after) const;

private:
    void chooseAnchors();
    bool matchesAt(const unsigned char* p) const;
    struct Stops;
    qsizetype scalarIndexIn(const unsigned char* hay, qsizetype from, qsizetype last) const;
    template <bool watch, bool twoTests>
    qsizetype vectorIndexIn(const unsigned char* hay, qsizetype from, qsizetype last,
                            const Stops* stops) const;

    const ByteClasses* m_classes = nullptr;
    QByteArray m_keys; // the class key of each character
    bool m_canMatch = false;
    qsizetype m_anchor1 = 0;
    qsizetype m_anchor2 = 0;
    // The bytes that may stand last before a join that a match crosses, and
    // first after it.
    std::array<bool, 256> m_beforeJoin{};
    std::array<bool, 256> m_afterJoin{};
    bool m_vector = false;   // both anchors' classes have one or two bytes
    bool m_twoTests = false; // and one of them two bytes that differ in more than one bit
};
