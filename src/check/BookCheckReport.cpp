/*
 * Derives the report's totals and display text from its per-kind counts and article list: sums
 * over all kinds or one severity, Russian captions and locations, and folders shown with forward
 * slashes.
 */
#include "check/BookCheckReport.h"

#include <QDir>

#include <numeric>

int BookCheckReport::total() const
{
    return std::accumulate(kindCounts.cbegin(), kindCounts.cend(), 0);
}

int BookCheckReport::count(BookProblem::Severity severity) const
{
    int n = 0;
    for (int k = 0; k < BookProblem::KindCount; ++k) {
        if (BookProblem::severityOf(BookProblem::Kind(k)) == severity)
            n += kindCounts[k];
    }
    return n;
}

QString BookCheckReport::articleCaption(int article) const
{
    // Articles are numbered from 1, so 0 or any number past the list captions the book as a whole.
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

QString BookCheckReport::shownFolder(const QString& folder)
{
    // cleanPath then drops a trailing slash, so "C:\media\" shows as "C:/media".
    return QDir::cleanPath(QString(folder).replace('\\', '/'));
}
