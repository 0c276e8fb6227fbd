#pragma once

#include <QString>

// Which folder holds a compiled book: one with the contents file
// "RES\Resource03.Dat" (any letter case). A path given by the user may name
// the book's folder or any file or folder inside it.
//   BookFolder::around("/books/fish/res/RESOURCE03.DAT") == "/books/fish"
//   BookFolder::around("/tmp") == ""   // no book there or above
namespace BookFolder {

bool isBook(const QString& folder);

// The path as it stands on disk, its components matched without regard to
// case ("/books/fish/res/RESOURCE03.DAT" -> ".../RES/Resource03.Dat");
// "" when nothing of that name exists.
QString existingPath(const QString& path);

// The absolute, cleaned folder of the book at or above the path (matched
// without regard to case); "" when the path does not exist or no folder on
// the way up is a book.
QString around(const QString& path);

} // namespace BookFolder
