#pragma once

#include "window/BookOpener.h"

#include <functional>

class Form1;
class RecentBooks;
struct ReaderContext;

// Opens another book in the main window, in this order:
//   1. the book at or around the path (or asked for with "Открыть книгу");
//   2. the shutdown's steps for the book on screen: the notepad question
//      (Cancel keeps everything as it was), the font stored, the notepad
//      unloaded;
//   3. the start-up's steps for the new book: its own folder for settings,
//      the media folder question (Cancel keeps the book on screen);
//   4. the old book unloaded, the new one loaded as at start, its first
//      article shown, and the book put first among the recent ones.
// A load that fails (the configuration repaired, the contents gone) ends the
// program as it does at start.
//   form.setBookOpener(std::make_unique<BookSwitch>(form, ctx, recent, dataRoot, quit));
class BookSwitch : public BookOpener {
public:
    BookSwitch(Form1& form, ReaderContext& context, RecentBooks& recent, QString dataRoot,
               std::function<void()> endProgram);

    void openBook(const QString& path) override { open(path); }
    QList<RecentBook> recentBooks() const override;
    void clearRecentBooks() override;
    void removeGoneRecentBooks() override;

    // True when the book is on screen afterwards.
    bool open(const QString& path);

private:
    Form1& m_form;
    ReaderContext& m_ctx;
    RecentBooks& m_recent;
    QString m_dataRoot;
    std::function<void()> m_end;
};
