#pragma once

#include "appearance/InsertionMap.h"

#include <QHash>
#include <QString>

#include <functional>

// Re-breaks an article's text into lines no wider than a limit: words move
// to a new line when they do not fit, and Russian words of four characters
// or more are split at syllables with a hyphen, which counts in the width.
// Words end at a blank or at their first "-"; line breaks already in the text
// stay inside their words. Every word is followed by its separator, so the
// last word gains a blank. Breaks are "\r\n", or "-\r\n" inside a split
// word; the map tells where they went.
//   auto r = ArticleBreaker::rebreak("да молоко", 600, width); // 100 a character
//   r.text == "да мо-\r\nлоко "
class ArticleBreaker {
public:
    // The width of a one-line string, in the same unit as the limit; a
    // line counts as wide as the sum of its pieces.
    using Measure = std::function<double(const QString&)>;
    struct Result {
        QString text;
        InsertionMap insertions; // positions of the given text
    };

    static Result rebreak(const QString& text, double limit, const Measure& measure);

private:
    ArticleBreaker(double limit, const Measure& measure) : m_limit(limit), m_measure(measure) {}

    void placeWord(const QString& word, QChar separator);
    QStringList partsOf(const QString& word);
    void placePart(const QString& part, bool continuesWord, const QString& lineEnd);
    void placeTail(const QString& tail, const QString& lineEnd);
    void placeSeparator(QChar separator, bool inserted);
    bool fits(const QString& piece, const QString& lineEnd) const;
    double widthOf(QStringView piece) const;
    bool lineNeedsHyphen() const;
    void breakLine(bool hyphen);
    void append(const QString& piece);
    int inputPosition() const { return int(m_out.size()) - m_map.insertedTotal(); }

    double m_limit;
    const Measure& m_measure;
    QString m_out;
    QString m_line; // the output's last line, as measured
    double m_lineWidth = 0;
    mutable QHash<QString, double> m_widths; // words and syllables repeat
    QHash<QString, QStringList> m_parts;
    InsertionMap m_map;
};
