#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Breaks a text into printed lines and pages. A line that grows beyond the
// limit ends after its last space, so the word that did not fit starts the
// next line; a line without a space ends before the character that
// overflowed. The text's own line breaks (CR LF, CR, LF) end a line too.
// Every character of the text stays, in order; only CR LF is inserted.
//   auto oneEach = [](QChar) { return 1.0; };
//   PrintLayout::wrap("ab cd ef", oneEach, 5) == "ab cd \r\nef"
class PrintLayout {
public:
    using Advance = std::function<qreal(QChar)>;

    static QString wrap(const QString& text, const Advance& advance, qreal limit);

    // The lines of a text, linesPerPage (at least 1) to a page; an empty
    // text gives no page.
    static QList<QStringList> pages(const QString& text, int linesPerPage);
    static QStringList lines(const QString& text);
};
