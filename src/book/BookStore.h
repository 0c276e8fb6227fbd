#pragma once

#include "book/LinkRow.h"
#include "formats/IniDocument.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QFile;

// One pair of the contents file: the section number ("1.2.") and the title.
struct ContentsPair {
    QString number;
    QString title;
};

// The compiled book, read and indexed once: the contents pairs, the article
// ranges, the link rows grouped by article, and the two description files.
// The article texts stay in a memory map of the text file and are decoded on
// demand, one byte to one character, so offsets agree with the stored ones.
// Article numbers (NodeIndex) are 1-based.
//   BookStore book;
//   if (!book.open(programFolder)) { /* no contents file */ }
//   QString t = book.articleText(1);
class BookStore {
public:
    BookStore();
    ~BookStore();
    BookStore(const BookStore&) = delete;
    BookStore& operator=(const BookStore&) = delete;

    // False only when "\RES\Resource03.Dat" is missing; every other file
    // may be missing or malformed and then gives empty results.
    bool open(const QString& programFolder);
    bool isOpen() const { return m_open; }
    QString programFolder() const { return m_folder; }

    // The contents pairs in file order; pair k - 1 is article k.
    const QList<ContentsPair>& contents() const { return m_contents; }
    int pairCount() const { return int(m_contents.size()); }
    QString outlineNumber(int n) const;
    // The first article whose section number is this one ("1.2."); 0 if none.
    int articleOfNumber(const QString& number) const { return m_firstOfNumber.value(number); }
    // The same for a node key as article links name it ("#1.2.").
    int articleOfKey(const QString& key) const
    {
        return key.startsWith('#') ? articleOfNumber(key.mid(1)) : 0;
    }

    // The article's text as stored (markers included); empty for a number
    // without a line or a range outside the text file.
    QString articleText(int n) const;
    QByteArrayView articleBytes(int n) const;
    int articleCount() const { return int(m_ranges.size()); }

    // The link rows of article n in file order, read as the book's readers
    // do: from the top, stopping at the first row of a greater article.
    const QList<LinkRow>& linkRows(int n) const;
    bool articleHasLinks(int n) const { return !linkRows(n).isEmpty(); }

    // "(без описания)" when the file or the key is missing.
    QString articleDescription(const QString& outlineNumber) const;
    QString mediaDescription(const QString& fileName) const;

    // Kind "M": mediaFolder + target; kind "P" with "^<MEDIADIR>": "^" +
    // mediaFolder + the target without its first 11 characters; other kinds
    // unchanged.
    static QString resolveTarget(QChar kind, const QString& target, const QString& mediaFolder);
    static const QString& noDescription();

private:
    struct Range {
        qint64 start = 0; // 0-based offset in the text file
        qint64 length = 0;
    };
    void readContents(const QString& path);
    void readRanges(const QString& path);
    void readLinks(const QString& path);
    void mapTexts(const QString& path);

    bool m_open = false;
    QString m_folder;
    QList<ContentsPair> m_contents;
    QHash<QString, int> m_firstOfNumber;
    QList<Range> m_ranges;
    QHash<int, QList<LinkRow>> m_links;
    IniDocument m_articleInfo;
    IniDocument m_mediaInfo;
    std::unique_ptr<QFile> m_textFile;
    const uchar* m_text = nullptr;
    qint64 m_textSize = 0;
    QByteArray m_textCopy; // when the file cannot be mapped
};
