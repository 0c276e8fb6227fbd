#pragma once

#include <QByteArrayView>

// One line of the ranges file: "start,end", two integers joined by a comma;
// start counts the text file's first byte as 1 and end is the position just
// after the article's text, so "5,5" is an empty article.
//   RangeLine r;
//   RangeLine::parse("11,25", &r) == RangeLine::Valid; r.offset() == 10; r.length() == 14
struct RangeLine {
    enum Form {
        Valid,
        Malformed, // not two integers, or a start before the first byte
        Reversed,  // the end lies before the start
    };

    qint64 start = 0;
    qint64 end = 0;

    qint64 offset() const { return start - 1; }
    qint64 length() const { return end - start; }

    static Form parse(QByteArrayView line, RangeLine* range);
};
