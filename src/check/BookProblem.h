#pragma once

#include <QString>

// One fault of a compiled book as the checker reports it: what kind it is,
// where it comes from (article, file, line or INI key, link row) and what a
// reader of the book will see because of it.
//   BookProblem p{BookProblem::TargetNoArticle};
//   p.article = 3; p.file = "RES\\Resource04.Dat"; p.line = 17; p.link = 3;
//   p.message = "ссылка 3 «в никуда» → #9.9.: такого раздела нет, ссылка не откроется";
struct BookProblem {
    enum Kind {
        ContentsOddLines,
        ContentsDuplicate,
        ContentsNoParent,
        ContentsEmptyTitle,
        RangeMissing,
        RangeMalformed,
        RangeReversed,
        RangeOutsideText,
        RangeOverlap,
        TextBadByte,
        LinkMalformed,
        LinkNoArticle,
        LinkOutOfOrder,
        LinkOutsideText,
        LinkEmpty,
        LinkOverlap,
        LinkInMarker,
        TargetNoArticle,
        TargetNoFile,
        TargetUnknownKind,
        PathOutside,
        LimitMarkers,
        LimitArticleLinks,
        LimitMediaLinks,
        LimitOffset,
        DescriptionUnused,
        DescriptionMissing,
        IndexListMissing,
        IndexCountTooLarge,
        IndexTargetMissing,
        MediaFolderMissing,
        FileUnreadable,
        LinkWideNumber,
        IndexNumberInvalid,
        MarkerAsText,
        PictureUndecodable,
        TitleBadByte,
        DescriptionBadByte,
        NotCp1251,
        LimitArticles,
        KindCount
    };
    // Warnings: the reader copes, but a reader that keeps the format's
    // limits shows less, or the reader shows a stand-in text.
    enum Severity { Error, Warning };

    Kind kind = ContentsOddLines;
    int article = 0;    // 1-based; 0 for the book as a whole
    QString file;       // as the book names it: "RES\\Resource04.Dat"
    int line = 0;       // 1-based line of that file; 0 when none
    QString key;        // in INI files: "[General Info] 1.2."
    int link = 0;       // the link's number among the article's rows; 0 when none
    int viewStart = -1; // what a double click selects in the article view
    int viewLength = 0;
    QString message; // what a reader will see

    Severity severity() const { return severityOf(kind); }

    static Severity severityOf(Kind kind);
    static QString id(Kind kind); // stable name for tools: "target-no-article"
    static QString name(Kind kind); // for people: "ссылка на несуществующий раздел"
};
