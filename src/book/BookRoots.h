#pragma once

#include <QString>
#include <QStringList>

// The folders whose files are the book's own, so that its programs run and
// its documents open without a question: the book's folder and its media
// folder, compared as real paths (symbolic links resolved), never as text.
// A media folder named by the book's configuration counts only when it is
// an ordinary folder: not the root, a system folder or one inside it
// ("/usr/bin"), the user's home folder, or an ancestor of any of those. A
// media folder the user chose in the dialog counts as it is.
//   BookRoots roots("/books/fish", "/books/fish/media\\", false);
//   roots.contains("/books/fish/media/run.exe") == true
//   roots.contains("/books/fish/bin/sh")        == false  // bin -> /usr/bin
//   BookRoots("/b", "/usr/bin/", false).contains("/usr/bin/sh") == false
class BookRoots {
public:
    BookRoots(const QString& programFolder, const QString& mediaFolder, bool mediaChosenByUser);

    // Whether the file's real path lies in one of the folders. A file that
    // does not exist is judged by the real path of its nearest existing folder.
    bool contains(const QString& path) const;

    // Whether a folder named by a book may hold the book's own programs.
    static bool isOrdinaryFolder(const QString& folder);
    // The real path of a file: links resolved, "." and ".." applied.
    static QString realPath(const QString& path);

private:
    QStringList m_roots; // real paths
};
