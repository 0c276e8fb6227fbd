#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A named place in the book: an article and a caret position in its text.
struct Bookmark {
    QString name;
    int article = 0;  // NodeIndex
    int position = 0; // book offset in the displayed article
    bool operator==(const Bookmark&) const = default;
};

// The book's bookmark file "\RES\bookmarks.dat": Windows-1251, one line
// "name~article~position" per bookmark, CR LF, in the order they were added.
// A line that is no bookmark (no "~", a bad number) is not listed but is kept
// byte for byte whenever the file is rewritten. Every write replaces the
// whole file atomically; a failed write leaves the old file as it was.
//   BookmarkFile f(programFolder);
//   f.append({"Щука", 4, 12});    // appends "Щука~4~12\r\n"
//   f.find("щука")                // nothing: names match exactly here
//   f.hasName("щука")             // true: uniqueness ignores letter case
class BookmarkFile {
public:
    explicit BookmarkFile(QString programFolder);

    QString path() const;
    bool exists() const;

    // The bookmarks in file order.
    QList<Bookmark> read() const;
    // The names as the list shows them: alphabetical, letter case ignored.
    QStringList names() const;
    // The first bookmark whose name equals name exactly.
    std::optional<Bookmark> find(const QString& name) const;
    // Whether a bookmark has this name in any letter case.
    bool hasName(const QString& name) const;

    // The write operations return false when the file could not be read or
    // written; errorString() then gives the system's reason.
    bool append(const Bookmark& bookmark);
    // Removes the first bookmark named name exactly; true when none has it.
    bool remove(const QString& name);
    // Removes every bookmark; the file goes when nothing else is left in it.
    bool removeAll();
    QString errorString() const { return m_error; }

    // "Щука~4~12" -> {"Щука", 4, 12}; nothing for a line that is no bookmark.
    static std::optional<Bookmark> parseLine(const QString& line);
    static QString lineText(const Bookmark& bookmark);
    // A name that keeps the three-field layout: no "~" and no line break.
    static bool isValidName(const QString& name);

private:
    struct Line {
        QByteArray raw; // with its line end, if it had one
        std::optional<Bookmark> bookmark;
    };
    // False when the file exists but cannot be read.
    bool load(QList<Line>* lines) const;
    bool store(const QList<Line>& lines) const;

    QString m_programFolder;
    mutable QString m_error;
};
