#include "check/BookCheckReport.h"

#include <algorithm>

int BookCheckReport::count(BookProblem::Severity severity) const
{
    return int(std::count_if(problems.cbegin(), problems.cend(),
                             [&](const BookProblem& p) { return p.severity() == severity; }));
}

int BookCheckReport::count(BookProblem::Kind kind) const
{
    return int(std::count_if(problems.cbegin(), problems.cend(),
                             [&](const BookProblem& p) { return p.kind == kind; }));
}

QString BookCheckReport::articleCaption(int article) const
{
    if (article < 1 || article > articles.size())
        return QStringLiteral("книга в целом");
    const Article& a = articles[article - 1];
    return QStringLiteral("статья %1 «%2» (#%3)").arg(article).arg(a.title, a.number);
}

QString BookCheckReport::location(const BookProblem& p)
{
    QStringList parts;
    if (!p.file.isEmpty())
        parts << p.file;
    if (!p.key.isEmpty())
        parts << p.key;
    if (p.line > 0)
        parts << QStringLiteral("строка %1").arg(p.line);
    return parts.join(QStringLiteral(", "));
}

QString BookCheckReport::countsText() const
{
    return QStringLiteral("статей %1, ссылок %2 (на статьи %3, на файлы %4), файлов %5, "
                          "строк указателя %6")
        .arg(articles.size())
        .arg(linkCount)
        .arg(articleLinkCount)
        .arg(mediaLinkCount)
        .arg(mediaFileCount)
        .arg(indexRowCount);
}
