/*
 * Builds in code a small book of three articles and records it through FixtureBook. The first
 * article holds one link of each kind and two links to absent targets, and the book has
 * descriptions for its articles and media, media files and a config. The constructor only records
 * all this. write() puts it on disk and then adds a subject index that has one absent article and
 * one absent picture, so it must be called before anything reads the book from its folder.
 */
#pragma once

#include "FixtureBook.h"
#include "TestImages.h"

#include <QBuffer>
#include <QImage>

// A small book with a link of every kind, a note, a subject index and
// missing targets, for the export tests. Link offsets are found in the
// stored text, so the texts can change without counting by hand.
//   CraftedBook book; book.write(); book.folder(); book.mediaFolder();
class CraftedBook : public FixtureBook {
public:
    CraftedBook()
    {
        const QString first =
            "<HEADER>Заголовок статьи\r\n"
            "Ссылка на вторую статью и на сноску в тексте.\r\n"
            "<BULLET>рисунок щуки\r\n"
            "<BULLET>фото окуня\r\n"
            "Звон колокольчика, видео поклёвки, памятка, калькулятор, блокнот.\r\n"
            "Ссылка в никуда и рисунок, которого нет.";
        addArticle("1.", "Начало", first);
        addArticle("2.", "Вторая", "Вторая статья ссылается на начало.");
        addArticle("3.", "Сноска", "<HEADER>Сноска\r\nТекст сноски без ссылок.");
        // Each link record is "article,kind,start,end,target": kind is the first letter of
        // kindTarget and target is the rest. start and end are QString offsets into the whole
        // stored text, tags and \r\n included. So link(1, "сноску", first, "A#3.") gives
        // "1,A,at,at+6,#3.". A wording that occurs twice would link its first occurrence.
        const auto link = [&](int article, const QString& text, const QString& where,
                              const QString& kindTarget) {
            const qsizetype at = where.indexOf(text);
            addLink(QStringLiteral("%1,%2,%3,%4")
                        .arg(article)
                        .arg(kindTarget.left(1))
                        .arg(at)
                        .arg(at + text.size()) +
                    ',' + kindTarget.mid(1));
        };
        link(1, "вторую статью", first, "A#2.");
        link(1, "сноску", first, "A#3.");
        link(1, "рисунок щуки", first, "Mpike.bmp");
        link(1, "фото окуня", first, "Mperch.jpg");
        link(1, "Звон колокольчика", first, "Mbell.wav");
        link(1, "видео поклёвки", first, "Mbite.avi");
        link(1, "памятка", first, "P^<MEDIADIR>guide.html");
        link(1, "калькулятор", first, "Mcalc.exe");
        link(1, "блокнот", first, "Pnotepad");
        link(1, "Ссылка в никуда", first, "A#9.9.");
        link(1, "рисунок, которого нет", first, "Mgone.jpg");
        link(2, "начало", "Вторая статья ссылается на начало.", "A#1.");
        setArticleDescription("2.", "Описание второй");
        setArticleDescription("3.", "Описание сноски");
        setArticleDescription("1.", "Описание начала");
        for (const char* name : {"pike.bmp", "perch.jpg", "bell.wav", "bite.avi", "calc.exe",
                                 "guide.html", "gone.jpg"})
            setMediaDescription(name, QStringLiteral("Описание %1").arg(name));
        // notepad gets a description but no file; of the names above, only gone.jpg gets no file.
        setMediaDescription("notepad", "Блокнот");
        addMediaFile("pike.bmp", image("BMP"));
        addMediaFile("perch.jpg", image("JPEG"));
        addMediaFile("bell.wav", "RIFF");
        addMediaFile("bite.avi", "RIFF");
        addMediaFile("guide.html", "<html><body>Памятка</body></html>");
        addMediaFile("calc.exe", "MZ");
        setConfig(wholeConfig(mediaFolder()));
    }

    void write()
    {
        FixtureBook::write();
        // In the numbered LINK keys, entries 1 and 5 have no target. Read with Темы.qvx, the pages
        // show "Вторая статья" linking to article 2, "Выдумка" to the absent #8.8., "Вид щуки" to
        // pike.bmp, "Ветер" with no link and "Вобла" to the absent gone.bmp.
        writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Темы\r\n\r\n[Темы]\r\nCOUNT=6\r\n"
                              "2LINK=#2.\r\n3LINK=#8.8.\r\n4LINK=^pike.bmp\r\n6LINK=^gone.bmp\r\n");
        writeRaw("RES/Темы.qvx",
                 "В\r\n-В-\r\nВторая статья\r\nВыдумка\r\nВид щуки\r\nВетер\r\nВобла\r\n");
    }

    // An 8 by 6 one-colour picture in the given Qt image format.
    static QByteArray image(const char* format) { return imageBytes(QSize(8, 6), format); }
};
