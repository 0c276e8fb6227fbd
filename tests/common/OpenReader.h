#pragma once

#include "FixtureBook.h"
#include "book/ContentsTreeView.h"
#include "book/ReaderContext.h"
#include "frame/Form1.h"

#include <QtTest>

#include <memory>

// The main window on a fixture book, on screen, with article 1 shown by its
// first showing (or the article kept from an earlier reading of the book),
// and active; nothing when the book could not be loaded.
//   auto r = openReader(book);
//   r->form.tree()->selectedIndex() == 1
struct Reader {
    explicit Reader(const QString& folder) : ctx(folder), form(ctx) {}
    ReaderContext ctx;
    Form1 form;
};

inline std::unique_ptr<Reader> openReader(const FixtureBook& f, int firstArticle = 1)
{
    auto r = std::make_unique<Reader>(f.folder());
    r->ctx.mediaFolder = f.mediaFolder() + "\\";
    if (!r->form.loadForm())
        return nullptr;
    r->form.show();
    // Keys reach the window's shortcuts once it is active, as on a desktop.
    if (!QTest::qWaitForWindowActive(&r->form) ||
        !QTest::qWaitFor([&] { return r->form.tree()->selectedIndex() == firstArticle; }))
        return nullptr;
    return r;
}
