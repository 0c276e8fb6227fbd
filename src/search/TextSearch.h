#pragma once

#include "search/BookSearch.h"

#include <QString>

#include <functional>
#include <memory>

class FindHost;
class QWidget;

// The searches of the find window, run on the main window through FindHost:
// the title search, the search in the article or through the book with its
// messages and continue question, and the previous match. The book-wide
// search reads the articles in memory and shows only the article it stops
// at; between slices of about 40 ms it reports the article it has reached
// and lets pending events run, so that a stop press is seen.
class TextSearch {
public:
    enum class Scope { Article, Book };

    struct Hooks {
        std::function<QString()> searchText;   // the search text as it is now
        std::function<void()> restoreControls; // a search ends by itself
        std::function<void()> letEventsRun;    // repaint, run pending events
    };

    TextSearch(FindHost& host, QWidget* dialogParent, Hooks hooks);
    ~TextSearch();

    // Forward from the selected node; the first title that holds the text,
    // compared upper-cased, is selected, revealed and fully shown.
    void findTitle(const QString& what);

    // Next match from the end of the view's selection; returns when the
    // search has ended (found, reported, answered or stopped).
    void findNext(Scope scope, int options);

    // The last match that lies wholly before the selection start is
    // selected; without one the caret goes to the start.
    void findPrevious(const QString& what, int options);

    // How long the book-wide search reads before it lets events run; 0
    // pauses after every article.
    void setSliceMs(int ms) { m_sliceMs = ms; }

    void requestStop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    bool treeExpanded() const { return m_treeExpanded; }
    bool isRunning() const { return m_running; }

    static const QString& notFoundText();
    static const QString& continueText();

private:
    enum class Reached { Match, StopPoint, Stopped };
    struct Advance {
        Reached how;
        int article;
    };
    QString currentText();
    void tellNotFound();
    bool askContinue();
    Advance advance(int first, int startArticle);

    FindHost& m_host;
    QWidget* m_dialogParent;
    Hooks m_hooks;
    std::unique_ptr<BookSearch> m_book;
    int m_options = 0;
    int m_sliceMs = 40;
    bool m_stopRequested = false;
    bool m_treeExpanded = false;
    bool m_running = false;
};
