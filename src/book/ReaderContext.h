#pragma once

#include "book/BookStore.h"
#include "formats/ConfigFile.h"
#include "formats/ReaderSettings.h"

#include <QString>

// What the whole reader shares for its lifetime: the folders, the title, the
// user's settings and the book.
struct ReaderContext {
    explicit ReaderContext(const QString& folder) : programFolder(folder), config(folder) {}

    QString programFolder; // the executable's folder
    QString mediaFolder;   // configured media folder with "\" appended
    QString bookTitle;
    ConfigFile config;
    ReaderSettings settings;
    BookStore book;
};
