#pragma once

#include "book/BookIniIndex.h"
#include "book/LinkIndex.h"
#include "book/LinkRow.h"
#include "formats/FileStamp.h"
#include "formats/RegularFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One pair of the contents file: the section number ("1.2.") and the title.
struct ContentsPair {
    QString number;
    QString title;
};

// The compiled book: the contents and range files read at open and split
// into lines, a line decoded when used; the link rows and the two
// description files indexed by byte offset at their first use and decoded
// row by row, key by key. Article texts are read
// from the text file at the moment they are asked for (a positioned read;
// no file stays open), one byte to one character, so offsets agree with the
// stored ones; a text file that shrank gives a shorter or empty text.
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
    // A store read elsewhere (on another thread) taken over whole; it counts
    // as another reading of the book.
    BookStore& operator=(BookStore&& other) noexcept;

    // False only when "\RES\Resource03.Dat" is missing (or not a regular
    // file); every other file may be missing or malformed and then gives
    // empty results. A file that cannot be read (no access, beyond its
    // bound in BookLimits) is read as empty and named in problems(). Opening
    // another book replaces everything read from the one before.
    bool open(const QString& programFolder);
    bool isOpen() const { return m_open; }
    QString programFolder() const { return m_folder; }
    // When a file of the book changed (size or time) since it was read, the
    // book is read afresh and true returned; the display asks before each
    // article. A contents file gone meanwhile leaves the book as it was
    // read, with a problem that says so.
    bool reloadIfChanged();
    // The reader's words for the files that could not be read since the
    // last call, each once.
    QStringList takeProblems();
    static QString contentsLost(const QString& path);
    // Said when a book cannot be opened at all; the reader then ends.
    static QString unopenedMessage();
    // Counts the readings of the book, so a cache of its texts knows when to let go.
    int generation() const { return m_generation; }

    // The contents pairs in file order; pair k - 1 is article k. The pairs
    // are decoded at the first call; a pair alone is decoded when asked for.
    const QList<ContentsPair>& contents() const;
    int pairCount() const { return int(m_pairLines.size() / 2); }
    QString outlineNumber(int n) const;
    QString pairTitle(int n) const;
    QByteArrayView numberBytes(int n) const; // the stored number line of pair n
    // The first article whose section number is this one ("1.2."); 0 if none.
    int articleOfNumber(const QString& number) const;
    // The same for a node key as article links name it ("#1.2.").
    int articleOfKey(const QString& key) const
    {
        return key.startsWith('#') ? articleOfNumber(key.mid(1)) : 0;
    }

    // The article's text as stored (markers included); empty for a number
    // without a line or a range outside the text file.
    QString articleText(int n) const;
    QByteArray articleBytes(int n) const;
    int articleCount() const { return int(m_rangeLines.size()); }
    // Where article n lies in the text file (0-based start); false when it
    // has no text. With readText a caller reads many articles in one block.
    bool articleRange(int n, qint64* start, qint64* length) const;
    // Up to length bytes of the text file from start; fewer where it ends.
    QByteArray readText(qint64 start, qint64 length) const;

    // The link rows of article n in file order, read as the book's readers
    // do: from the top, stopping at the first row of a greater article.
    const QList<LinkRow>& linkRows(int n) const;
    bool articleHasLinks(int n) const { return !linkRows(n).isEmpty(); }

    // "(без описания)" when the file or the key is missing; at most
    // descriptionCapacity - 1 characters.
    static constexpr int descriptionCapacity = 100;
    QString articleDescription(const QString& outlineNumber) const;
    QString mediaDescription(const QString& fileName) const;
    // The [General Info] sections of arts.dat and Pictures.Txt, read at the first ask.
    const BookIniIndex& articleInfo() const;
    const BookIniIndex& mediaInfo() const;

    // Kind "M": mediaFolder + target; kind "P" with "^<MEDIADIR>": "^" +
    // mediaFolder + the target without its first 11 characters; other kinds
    // unchanged. A file target that leaves the media folder and the book's
    // folder through ".." resolves to nothing (an empty target).
    static QString resolveTarget(QChar kind, const QString& target, const QString& mediaFolder,
                                 const QString& programFolder = QString());
    // Whether mediaFolder + name (of a program: its path) stays in the media
    // folder or the book's folder.
    static bool staysInBook(const QString& name, const QString& mediaFolder,
                            const QString& programFolder);
    static const QString& noDescription();

private:
    using Stamp = FileStamp;
    void note(const QString& path, RegularFile::Status status, const QString& reason = {});
    QByteArray readWhole(const QString& path, qint64 limit);
    void checkLaterFiles();
    void readContents(const QString& path);
    void readRanges(const QString& path);
    QByteArrayView pairLine(int n, int which) const; // 0 number, 1 title
    QList<Stamp> stamps() const;
    QString path(const QString& name) const;
    // A book file found on the disk is looked for by its letters once per
    // opening: a display asks for the stamps each time, and a missing or
    // moved file changes its stamp, which opens the book again.
    QString stampPath(const QString& name) const;

    bool m_open = false;
    int m_generation = 0;
    QString m_folder;
    QList<Stamp> m_stamps;
    mutable QHash<QString, QString> m_stampPaths; // book file name -> its path found
    QByteArray m_contentsBytes;
    QList<QByteArrayView> m_pairLines; // number and title lines into m_contentsBytes
    mutable std::optional<QList<ContentsPair>> m_contents;
    QByteArray m_rangeBytes;
    QList<QByteArrayView> m_rangeLines; // decoded when an article is asked for
    QString m_textPath;
    LinkIndex m_links;
    mutable std::optional<BookIniIndex> m_articleInfo;
    mutable std::optional<BookIniIndex> m_mediaInfo;
    QStringList m_problems;
};
