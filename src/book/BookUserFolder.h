#pragma once

#include <QString>

// Where a book's own writable files live: its configuration "Quillet.cfg",
// its bookmarks "RES\bookmarks.dat" and the default folder of the notes.
// A book folder the user can write keeps them itself. A book the user
// cannot write (a disc, a shared folder, a folder of another user) gets a
// folder of the user's own, one per book, named after the book's folder
// with a short code of its full path, and seeded once from the book's own
// configuration and bookmarks; nothing is ever written into the book then.
//   BookUserFolder::forBook("/cdrom/FISH", "~/.local/share/Orvanta")
//     == "~/.local/share/Orvanta/books/FISH (1a2b3c4d)"
namespace BookUserFolder {

// The book folder, its RES folder and the configuration and bookmarks
// files (those that exist) are all writable.
bool bookIsWritable(const QString& bookFolder);

// "FISH (1a2b3c4d)": the folder's name and eight hex digits of its path.
QString nameFor(const QString& bookFolder);

// The book folder when it is writable; otherwise the user's folder for it
// under dataRoot + "/books", created and seeded at first use. When that
// folder cannot be made (a full or read-only home), the book folder, and
// *saving is false: the reader reads the book's own files and writes none.
QString forBook(const QString& bookFolder, const QString& dataRoot, bool* saving = nullptr);

// What the reader says once when a book's settings cannot be saved.
QString notSavingMessage(const QString& bookFolder, const QString& dataRoot);

} // namespace BookUserFolder
