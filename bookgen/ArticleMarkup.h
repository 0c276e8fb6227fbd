#pragma once

#include "book/LinkRow.h"

#include <QList>
#include <QString>

// An article written with its links marked in place: "[[shown text|K:target]]",
// K being the link kind. Parsing gives the text as stored (marks removed, line
// ends turned into CR LF) and the link rows with their offsets in it, so the
// offsets always match the text, "<HEADER>"/"<BULLET>" markers included.
//   parse("<HEADER>Щука\n[[Окунь|A:#3.2.]]", 7)
//     -> text "<HEADER>Щука\r\nОкунь", links {7, 'A', 14, 19, "#3.2."}
// A mark without "|" or without the closing "]]" stays as plain text.
struct ParsedArticle {
    QString text;
    QList<LinkRow> links;
};

namespace ArticleMarkup {
ParsedArticle parse(const QString& source, int article);
}
