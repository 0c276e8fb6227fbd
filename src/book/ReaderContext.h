#pragma once

#include "book/BookPreload.h"
#include "book/BookStore.h"
#include "formats/ConfigFile.h"
#include "formats/ReaderSettings.h"

#include <QString>

#include <memory>

// What the whole reader shares while a book is open: the folders, the title,
// the user's settings and the book.
struct ReaderContext {
    explicit ReaderContext(const QString& folder) : ReaderContext(folder, folder) {}
    ReaderContext(const QString& folder, const QString& ownFolder, bool savingFiles = true)
        : programFolder(folder), userFolder(ownFolder), saving(savingFiles), config(ownFolder)
    {
        config.ini().setSaving(saving);
    }

    // Another book: its folders and configuration; the title, the media
    // folder and the settings start empty, the store is opened by the load.
    void moveToBook(const QString& folder, const QString& ownFolder, bool savingFiles = true)
    {
        programFolder = folder;
        userFolder = ownFolder;
        saving = savingFiles;
        config = ConfigFile(ownFolder);
        config.ini().setSaving(saving);
        mediaFolder.clear();
        mediaChosen = false;
        bookTitle.clear();
        settings = ReaderSettings();
    }

    QString programFolder; // the book's folder
    // Where the configuration, the bookmarks and the notes live: the book's
    // folder, or the user's own folder for a book that cannot be written.
    QString userFolder;
    // False for a book that cannot be written and has no folder of the
    // user's own: its configuration and bookmarks are read, never written.
    bool saving = true;
    QString mediaFolder; // configured media folder with "\" appended
    // True when the user chose the media folder in the dialog in this run;
    // a folder the book's configuration names is trusted less (BookRoots).
    bool mediaChosen = false;
    QString bookTitle;
    ConfigFile config;
    ReaderSettings settings;
    BookStore book;
    // The start-up's read of the book, made while the window is built; the
    // first load takes it over.
    std::unique_ptr<BookPreload> preload;
};
