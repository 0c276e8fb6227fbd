#pragma once

#include <QString>

// The pure steps of the start procedure.
namespace StartupLogic {

// The last component of the program folder in proper case:
// "/books/ANATOMY OF FISH" -> "Anatomy Of Fish"; a root folder gives "".
QString bookTitle(const QString& programFolder);

// First letter of each blank-separated word upper case, the rest lower case.
QString properCase(const QString& text);

// True when the folder holds at least one ordinary file (false when it is
// missing).
bool folderHasOrdinaryFile(const QString& folder);

// The hidden command-line word, compared without regard to case.
bool isHiddenWord(const QString& commandLine);
QString dedicationTitle();
QString dedicationText();

// The stored media folder with "\" appended.
QString mediaFolderFromSetting(const QString& mediaDir);

// Removes what writes cut off by a killed process left beside the files the
// reader writes in the book (the configuration, "\RES\bookmarks.dat"): only
// the reader's own temporary files.
void removeCutOffWrites(const QString& programFolder);

} // namespace StartupLogic
