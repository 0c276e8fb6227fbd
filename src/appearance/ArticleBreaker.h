#pragma once

#include "appearance/InsertionMap.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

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
    // The width of a one-line string, in the same unit as the limit. It is
    // asked for one character at a time: a piece is as wide as the sum of
    // its characters.
    using Measure = std::function<double(const QString&)>;
    struct Result {
        QString text;
        InsertionMap insertions; // positions of the given text
    };

    static Result rebreak(const QString& text, double limit, const Measure& measure);

private:
    ArticleBreaker(double limit, const Measure& measure);

    void placeWord(QStringView word, QChar separator);
    void placePart(QStringView part, bool continuesWord, QStringView lineEnd);
    void placeTail(QStringView tail, QStringView lineEnd);
    void placeSeparator(QChar separator, bool inserted);
    bool fits(QStringView piece, QStringView lineEnd) const;
    double widthOf(QStringView piece) const;
    double widthOf(QChar c) const;
    bool lineNeedsHyphen() const;
    void breakLine(bool hyphen);
    void append(QStringView piece);
    int inputPosition() const { return int(m_out.size()) - m_map.insertedTotal(); }

    double m_limit;
    const Measure& m_measure;
    QString m_out;
    // The output's last line, as measured: its length, width and last character.
    qsizetype m_lineLength = 0;
    double m_lineWidth = 0;
    QChar m_lineLast;
    mutable std::vector<double> m_widths; // by character, below 0 not measured yet
    InsertionMap m_map;
};
