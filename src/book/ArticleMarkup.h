#pragma once

#include <QList>
#include <QString>

// The header and bullet markers of an article as the display treats them.
// Each pass finds its marker from where the last one ended, removes it and
// formats the rest of its line (up to the CR LF searched from one character
// after the marker's place). The bullet pass starts where the header pass
// ended, so a bullet marker before the last header line stays in the text.
//   ArticleMarkup m = ArticleMarkup::apply("<HEADER>Title\r\nText");
//   m.text == "Title\r\nText"; m.headerRuns == {{0, 5}}
struct ArticleMarkup {
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Run&) const = default;
    };

    static constexpr qsizetype markerLength = 8;

    QString text;                     // the text with the found markers removed
    QList<qsizetype> headerPositions; // where each header marker was removed
    QList<qsizetype> bulletPositions;
    QList<Run> headerRuns;
    QList<Run> bulletRuns;

    static ArticleMarkup apply(const QString& stored);
    // Where `marker` first stands at or after `from` in `text`, in any case, or -1.
    static qsizetype findMarker(QStringView text, QStringView marker, qsizetype from);

    // Moves a stored link range past the removed markers: headers first (a
    // marker before s), then bullets (a marker before the shifted s - 1).
    void adjustLink(int* start, int* end) const;

private:
    // One pass; returns where it ended (the next pass starts there).
    qsizetype pass(const QString& marker, qsizetype from, QList<qsizetype>* positions,
                   QList<Run>* runs);
};
