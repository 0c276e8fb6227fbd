#pragma once

#include <QString>
#include <QStringList>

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

// Which book the command line and the executable's place name: the book at
// or around an existing path given as the first argument (a book folder, or
// a file or folder inside one, any case); else the executable's folder when
// it holds a book; else, with no argument at all, the last book read
// (`reopened`). An existing path that is no book comes back as strayPath;
// an argument that is no path (the hidden word) is left to the start.
struct BookChoice {
    QString folder;
    QString strayPath;
    bool reopened = false;
};
BookChoice bookFromArguments(const QStringList& args, const QString& executableFolder,
                             const QString& lastBook = QString());
// "В папке «...» нет книги."
QString notABookMessage(const QString& path);

// The stored media folder with "\" appended.
QString mediaFolderFromSetting(const QString& mediaDir);

// Removes what writes cut off by a killed process left beside the files the
// reader writes (in each folder and its "RES": the configuration,
// "\RES\bookmarks.dat", the user's own settings): only the reader's own
// temporary files.
void removeCutOffWrites(const QStringList& folders);

} // namespace StartupLogic
