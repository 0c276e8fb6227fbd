#pragma once

#include "check/BookProblem.h"

#include <QList>
#include <QString>

#include <array>

// What a check of a book found: the problems grouped by article in book order
// (the book as a whole first), the articles' numbers and titles to name them
// by, and how much was checked. Every problem is counted by its kind; only the
// first ones of each kind are kept whole (shownPerKind), so a book with
// millions of faulty rows gives a report of bounded size.
//   BookCheckReport r = BookCheck::run(folder, mediaFolder);
//   r.exitStatus(); // 0 clean, 1 problems, 2 the book cannot be read
//   r.articleCaption(3) == "статья 3 «Окунь» (#3.1.)"
//   r.count(BookProblem::TargetNoArticle) - r.shown(BookProblem::TargetNoArticle) // not kept
struct BookCheckReport {
    struct Article {
        QString number;
        QString title;
    };
    // How many problems of one kind are kept whole unless asked for all.
    static constexpr int kShownPerKind = 100;

    bool readable = false;
    QString failure; // why the book cannot be read
    QString folder;
    QString mediaFolder;
    QList<Article> articles; // entry k - 1 is article k

    int linkCount = 0; // rows that the reader reads
    int articleLinkCount = 0;
    int mediaLinkCount = 0;
    int mediaFileCount = 0; // distinct files that links and the index name
    int indexRowCount = 0;  // index rows with a target

    QList<BookProblem> problems; // the problems kept, in report order
    std::array<int, BookProblem::KindCount> kindCounts{}; // every problem found
    std::array<int, BookProblem::KindCount> shownCounts{}; // of them, shown whole

    int total() const;
    int count(BookProblem::Severity severity) const;
    int count(BookProblem::Kind kind) const { return kindCounts[kind]; }
    int shown(BookProblem::Kind kind) const { return shownCounts[kind]; }
    int omitted(BookProblem::Kind kind) const { return kindCounts[kind] - shownCounts[kind]; }
    int exitStatus() const { return !readable ? 2 : total() == 0 ? 0 : 1; }

    // "статья 3 «Окунь» (#3.1.)"; "книга в целом" for article 0.
    QString articleCaption(int article) const;
    // "RES\Resource04.Dat, строка 17"; "Index.Txt, [Рыбы] 12LINK, строка 40".
    static QString location(const BookProblem& problem);
    // "статей 42, ссылок 310 (на статьи 200, на файлы 110), файлов 40, строк указателя 120"
    QString countsText() const;
    // A folder as the reader keeps it ("/books/fish/media\") written as this
    // system writes paths: "/books/fish/media".
    static QString shownFolder(const QString& folder);
};
