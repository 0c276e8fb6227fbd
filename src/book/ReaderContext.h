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
    ReaderContext(const QString& folder, const QString& ownFolder)
        : programFolder(folder), userFolder(ownFolder), config(ownFolder)
    {
    }

    // Another book: its folders and configuration; the title, the media
    // folder and the settings start empty, the store is opened by the load.
    void moveToBook(const QString& folder, const QString& ownFolder)
    {
        programFolder = folder;
        userFolder = ownFolder;
        config = ConfigFile(ownFolder);
        mediaFolder.clear();
        bookTitle.clear();
        settings = ReaderSettings();
    }

    QString programFolder; // the book's folder
    // Where the configuration, the bookmarks and the notes live: the book's
    // folder, or the user's own folder for a book that cannot be written.
    QString userFolder;
    QString mediaFolder; // configured media folder with "\" appended
    QString bookTitle;
    ConfigFile config;
    ReaderSettings settings;
    BookStore book;
    // The start-up's read of the book, made while the window is built; the
    // first load takes it over.
    std::unique_ptr<BookPreload> preload;
};
