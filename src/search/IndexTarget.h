#pragma once

#include <QString>

class BookStore;
class IndexHost;

// The target of an index row. The value's first character is a marker; a
// value with "^" anywhere names a file under the media folder, whose kind
// is the first of ".AVI", ".WAV", ".EXE", ".BMP"/".JPG"/".GIF" it contains
// (any case); any other value, and a file value with none of these, is an
// article's outline number.
//   IndexTarget::parse("^clip.wav", "/m\\") -> Audio, path "/m\\clip.wav"
//   IndexTarget::parse("#3.1.", "/m\\")     -> Article, number "3.1."
//   IndexTarget::parse("0", "/m\\")         -> None (a row without LINK)
class IndexTarget {
public:
    enum Kind { None, Video, Audio, Program, Picture, Article };

    // A file that would leave the media folder and the book's folder through
    // ".." is no target (None).
    static IndexTarget parse(const QString& value, const QString& mediaFolder,
                             const QString& programFolder = QString());

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }     // file kinds
    QString number() const { return m_number; } // Article

    // The article whose contents pair has this number line (the first one);
    // 0 when the book has none.
    static int nodeOfNumber(const BookStore& book, const QString& number);

    // Opens the target through the host: plays, shows or runs a file; shows
    // an article with links in the main window and one without links in the
    // note pop-up. An unknown article does nothing. Expects the hourglass on
    // and puts it back before anything is shown.
    void open(IndexHost& host) const;

private:
    void openArticle(IndexHost& host) const;

    Kind m_kind = None;
    QString m_path;
    QString m_number;
};
