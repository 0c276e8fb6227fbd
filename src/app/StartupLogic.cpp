/*
 * Holds the pure helpers for start-up: the book title, checks on a folder's files and the hidden
 * word, the dedication texts, the choice of book from the arguments, and the cleanup after cut-off
 * writes. The book choice ranks an existing first argument above the executable's folder, and that
 * above the last book read.
 */
#include "app/StartupLogic.h"

#include "book/BookFolder.h"
#include "formats/AtomicFile.h"
#include "formats/BookPaths.h"

#include <QDir>
#include <QFileInfo>

namespace StartupLogic {

QString properCase(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        // Only a blank starts a new word: "SEA-HORSE bay" gives "Sea-horse Bay".
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
    return out;
}

QString bookTitle(const QString& programFolder)
{
    QString f = programFolder;
    f.replace('\\', '/');
    const qsizetype slash = f.lastIndexOf('/');
    // Backslashes count as separators too: "C:\BOOKS\FISH" gives "Fish"; a trailing slash leaves
    // an empty name.
    return properCase(slash < 0 ? f : f.mid(slash + 1));
}

bool folderHasOrdinaryFile(const QString& folder)
{
    QString f = folder;
    // A folder given as just "\" becomes empty and is then looked up as "/".
    if (f.endsWith('\\'))
        f.chop(1);
    const QString path = f.isEmpty() ? QStringLiteral("/") : resolveNativePath(f);
    return !QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

bool isHiddenWord(const QString& commandLine)
{
    return commandLine.toUpper() == QStringLiteral("OV");
}

QString dedicationTitle()
{
    return QStringLiteral("Посвящение");
}

QString dedicationText()
{
    return QStringLiteral("Тем, кто учил нас читать медленно и думать быстро.\r\n\r\n"
                          "Тем, кто собирал книги по страницам и делился ими.\r\n\r\n"
                          "И тем, кто откроет эту книгу впервые.");
}

BookChoice bookFromArguments(const QStringList& args, const QString& executableFolder,
                             const QString& lastBook)
{
    BookChoice c;
    const QString first = args.value(0);
    // An existing first argument decides alone, even when no book is around it; the executable's
    // folder is then not tried.
    if (!BookFolder::existingPath(first).isEmpty()) {
        c.folder = BookFolder::around(first);
        if (c.folder.isEmpty())
            c.strayPath = first;
        return c;
    }
    if (BookFolder::isBook(executableFolder)) {
        c.folder = executableFolder;
    } else if (args.isEmpty() && !lastBook.isEmpty()) {
        c.folder = lastBook;
        c.reopened = true;
    }
    return c;
}

QString notABookMessage(const QString& path)
{
    return QStringLiteral("В папке «%1» нет книги.").arg(QDir::toNativeSeparators(path));
}

QString mediaFolderFromSetting(const QString& mediaDir)
{
    return mediaDir + '\\';
}

void removeCutOffWrites(const QStringList& folders)
{
    QStringList done;
    for (const QString& folder : folders) {
        // Each distinct folder is cleaned once; empty entries are skipped.
        if (folder.isEmpty() || done.contains(folder))
            continue;
        done << folder;
        AtomicFile::removeLeftovers(folder);
        AtomicFile::removeLeftovers(resolveBookPath(folder, QStringLiteral("\\RES")));
    }
}

} // namespace StartupLogic
