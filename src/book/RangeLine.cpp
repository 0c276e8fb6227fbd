/*
 * Reads a "start,end" ranges line into 64-bit numbers; it is Malformed without a comma, without
 * two integers or with a start below 1, and "5,3" is Reversed.
 */
#include "book/RangeLine.h"

#include <QByteArray>

RangeLine::Form RangeLine::parse(QByteArrayView line, RangeLine* range)
{
    const qsizetype comma = line.indexOf(',');
    if (comma < 0)
        return Malformed;
    bool okStart = false, okEnd = false;
    range->start = line.first(comma).trimmed().toLongLong(&okStart);
    range->end = line.sliced(comma + 1).trimmed().toLongLong(&okEnd);
    if (!okStart || !okEnd || range->start < 1)
        return Malformed;
    return range->end < range->start ? Reversed : Valid;
}
