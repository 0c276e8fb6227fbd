/*
 * Turns an article's link rows into the tables the view uses: one coloured span per row, and
 * entries split into article links and media or program links, with offsets moved into the
 * displayed text by the markup. stepLink walks those two tables to move the caret from link to
 * link.
 */
#include "book/LinkTables.h"

#include "book/BookStore.h"

LinkTables::Color LinkTables::colorOf(const LinkRow& row)
{
    // Later tests colour over earlier ones.
    Color c = Color::Text;
    if (row.kind == 'A')
        c = Color::ArticleLink;
    if (row.kind == 'M' && LinkKind::isPicture(row.target))
        c = Color::PictureLink;
    if (row.kind == 'M' && (LinkKind::isVideo(row.target) || LinkKind::isAudio(row.target) ||
                            LinkKind::isProgram(row.target)))
        c = Color::MediaLink;
    // An 'M' target with both a picture and a media extension ends as MediaLink, since that test
    // comes later; a 'P' row is MediaLink whatever its target.
    if (row.kind == 'P')
        c = Color::MediaLink;
    return c;
}

LinkTables LinkTables::build(const QList<LinkRow>& rows, const ArticleMarkup& markup,
                             const QString& mediaFolder, const QString& programFolder)
{
    LinkTables t;
    for (const LinkRow& row : rows) {
        int s = row.start;
        int e = row.end;
        markup.adjustLink(&s, &e);
        // The span keeps the adjusted start even when it is 0; only the link entries below are
        // moved to 1.
        t.spans.append({s, e - s, colorOf(row)});
        if (s == 0)
            s = 1;
        if (row.kind == 'M' || row.kind == 'P') {
            const QString target =
                BookStore::resolveTarget(row.kind, row.target, mediaFolder, programFolder);
            t.mediaLinks.append({s, e, target, row.kind});
            t.pictureList.append(target);
        } else {
            t.articleLinks.append({s, e, row.target, row.kind});
        }
    }
    return t;
}

int LinkTables::stepLink(int caret, bool forward, int textLength) const
{
    // Each table is in row order: the first start after the caret, or the
    // last one before it.
    auto pick = [&](const QList<Entry>& rows) {
        int found = forward ? textLength : 0;
        for (const Entry& e : rows) {
            if (forward && e.start > caret)
                return e.start;
            if (!forward && e.start < caret)
                found = e.start;
        }
        return found;
    };
    const int a = pick(articleLinks);
    const int m = pick(mediaLinks);
    // Caret 10, article links starting at 5 and 15, a media link at 12: forward gives min(15, 12)
    // = 12, backward max(5, 0) = 5.
    return std::min(forward ? std::min(a, m) : std::max(a, m), textLength);
}

qint32 LinkTables::rgbOf(Color c, const ColorScheme& colors)
{
    switch (c) {
    case Color::ArticleLink:
        return colors.articleLinkColor;
    case Color::PictureLink:
        return colors.pictureLinkColor;
    case Color::MediaLink:
        return colors.mediaLinkColor;
    case Color::Text:
        break;
    }
    return colors.textColor;
}
