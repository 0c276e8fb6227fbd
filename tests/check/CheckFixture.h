#pragma once

#include "FixtureBook.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "check/BookProblem.h"
#include "formats/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

// A small book without a fault, for the checker's tests: three articles
// (headers, a bullet, links of each sort, every link described), media files
// in a folder whose names differ in letter case from the links, and a
// subject index of one section. Faults are then written into its files.
//   CheckFixture f;          // written
//   f.append("RES/Resource04.Dat", "2,A,0,4,#9.9.");
//   BookCheck::run(f.folder(), f.media());
class CheckFixture : public FixtureBook {
public:
    static QString text1()
    {
        return QStringLiteral("<HEADER>Введение\r\nПро реку читайте тут, рисунок щуки здесь.\r\n"
                              "<BULLET>Пункт о рыбе\r\n");
    }
    static QString text2() { return QStringLiteral("Река течёт. Вернуться к введению."); }
    static QString text3() { return QStringLiteral("Рыбы живут в реке. Звук всплеска."); }

    // "article,kind,start,end,target" for the word in the stored text.
    static QString row(int article, char kind, const QString& text, const QString& word,
                       const QString& target)
    {
        const qsizetype at = text.indexOf(word);
        return QStringLiteral("%1,%2,%3,%4,%5")
            .arg(article)
            .arg(QChar(kind))
            .arg(at)
            .arg(at + word.size())
            .arg(target);
    }

    CheckFixture()
    {
        addArticle("1.", "Введение", text1());
        addArticle("1.1.", "Река", text2());
        addArticle("2.", "Рыбы", text3());
        addLink(row(1, 'A', text1(), "реку", "#1.1."));
        addLink(row(1, 'M', text1(), "рисунок щуки", "pike.bmp"));
        addLink(row(2, 'A', text2(), "введению", "#1."));
        addLink(row(3, 'M', text3(), "Звук всплеска", "sound\\splash.wav"));
        setArticleDescription("1.", "Как читать книгу");
        setArticleDescription("1.1.", "О реке");
        setArticleDescription("2.", "О рыбах");
        setMediaDescription("pike.bmp", "Щука");
        setMediaDescription("splash.wav", "Всплеск");
        write();
        QDir().mkpath(mediaFolder() + "/Sound");
        writeFile(mediaFolder() + "/PIKE.bmp", picture("BMP"));
        writeFile(mediaFolder() + "/Sound/Splash.WAV", "RIFF");
        writeRaw("Index.Txt", "[ROOT]\r\nITEMS=1\r\nITEM1=Рыбы\r\n\r\n[Рыбы]\r\nCOUNT=3\r\n"
                              "2LINK=#1.1.\r\n3LINK=^pike.bmp\r\n");
        writeRaw("RES/Рыбы.qvx", "Р\r\n-Р-\r\nРека\r\nЩука\r\n");
    }

    QString media() const { return mediaFolder() + '\\'; }

    // A small picture in a format Qt reads: "BMP", "PNG", "JPG".
    static QByteArray picture(const char* format) { return imageBytes(QSize(4, 4), format); }
    QString path(const QString& relative) const { return folder() + '/' + relative; }

    // Adds a line (CR LF added) at the end of a book file.
    void append(const QString& relative, const QString& line)
    {
        appendBytes(relative, Cp1251::encode(QString(line + "\r\n")));
    }
    // Puts a link row after the last row of its article (or of an earlier one).
    void insertLink(const QString& line)
    {
        const int article = line.section(',', 0, 0).toInt();
        QStringList rows = Cp1251::decode(readFile(path("RES/Resource04.Dat"))).split("\r\n");
        rows.removeLast();
        qsizetype at = 0;
        while (at < rows.size() && rows[at].section(',', 0, 0).toInt() <= article)
            ++at;
        rows.insert(at, line);
        writeFile(path("RES/Resource04.Dat"), Cp1251::encode(QString(rows.join("\r\n") + "\r\n")));
    }
    void appendBytes(const QString& relative, const QByteArray& bytes)
    {
        writeFile(path(relative), readFile(path(relative)) + bytes);
    }
    void replace(const QString& relative, const QString& from, const QString& to)
    {
        const QString text = Cp1251::decode(readFile(path(relative)));
        writeFile(path(relative), Cp1251::encode(QString(text).replace(from, to)));
    }
    // A fourth article after the base ones: its text at the end of the text
    // file, its range and its contents pair.
    void appendArticle(const QString& number, const QString& title, const QByteArray& text)
    {
        const qint64 start = QFileInfo(path("RES/Resource01.Dat")).size() + 1;
        appendBytes("RES/Resource01.Dat", text);
        append("RES/Resource02.Dat", QStringLiteral("%1,%2").arg(start).arg(start + text.size()));
        append("RES/Resource03.Dat", number + "\r\n" + title);
    }
};

// A problem as the tests compare them: "kind@article:line".
inline QString problemKey(const BookProblem& p)
{
    return QStringLiteral("%1@%2:%3").arg(BookProblem::id(p.kind)).arg(p.article).arg(p.line);
}
