#pragma once

#include <QList>

// One article of the sample book as its author wrote it: the outline number,
// the contents title, the short description for "\RES\arts.dat", and the
// text with links marked in place (see ArticleMarkup). UTF-8.
struct SampleArticle {
    const char* number;
    const char* title;
    const char* description;
    const char* source;
};

// The articles of the sample book in contents order.
const QList<SampleArticle>& sampleArticles();
