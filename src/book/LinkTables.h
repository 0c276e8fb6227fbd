#pragma once

#include "book/ArticleMarkup.h"
#include "book/LinkRow.h"
#include "formats/ReaderSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The links of the article on screen, filled by the link pass: article links
// (targets are node keys), media and program links (targets resolved under
// the media folder) and the picture list (every media and program target in
// row order, before the pictures pane keeps only the pictures). Offsets are
// in the displayed text; a link at offset 0 is entered with start 1.
struct LinkTables {
    enum class Color { Text, ArticleLink, PictureLink, MediaLink };
    struct Entry {
        int start = 0;
        int end = 0;
        QString target;
        QChar kind; // the row's kind: 'M' and 'P' rows are media and program links
        bool operator==(const Entry&) const = default;
    };
    struct Span {
        int start = 0;
        int length = 0;
        Color color = Color::Text;
    };

    QList<Entry> articleLinks;
    QList<Entry> mediaLinks;
    QStringList pictureList;
    QList<Span> spans; // where the view colours each row, in row order

    // Targets that would leave the media and book folders are empty.
    static LinkTables build(const QList<LinkRow>& rows, const ArticleMarkup& markup,
                            const QString& mediaFolder, const QString& programFolder = QString());
    static Color colorOf(const LinkRow& row);
    // The colour of the scheme that paints a span of that colour slot.
    static qint32 rgbOf(Color c, const ColorScheme& colors);

    // Where Ctrl+Down (forward) or Ctrl+Up puts the caret: the start of the
    // next article or media link after the caret, else the end of the text;
    // the start of the link before it, else 0.
    int stepLink(int caret, bool forward, int textLength) const;
};
