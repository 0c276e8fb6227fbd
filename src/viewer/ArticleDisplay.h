#pragma once

#include "book/ArticleMarkup.h"
#include "book/LinkTables.h"

#include <QObject>
#include <QString>

#include <functional>

class ArticleHost;
class RichTextView;
struct ReaderContext;

// Shows the selected node's article in the article view: the text from the
// book, the header and bullet markers turned into formatting, the links
// coloured by kind and entered into the link tables; the history, the
// pictures pane and the layout follow its signals.
//   ArticleDisplay display(context, view, host);
//   display.showSelected(); // the node-click handler
class ArticleDisplay : public QObject {
    Q_OBJECT
public:
    // The dark red of header lines, 0x00BBGGRR.
    static constexpr qint32 headerColor = 128;
    static constexpr int bulletIndentTwips = 120;

    ArticleDisplay(ReaderContext& context, RichTextView* view, ArticleHost* host,
                   QObject* parent = nullptr);

    void showSelected(); // the full display, with history and thumbnails
    void reload();       // the same article again after a change of settings; the
                         // picture list keeps to the thumbnails on screen
    void showLight();    // text and markers only: the search's display

    void applyBaseFont();
    // The window's caption for the article on screen: the book's title and
    // the article's title as the tree shows it (with its section number
    // while they are shown). Run again when the tree's titles change.
    void showCaption();
    // No article: an empty view and empty link tables (another book is coming).
    void clear();

    // Re-shows the article on the view after a font change: hidden meanwhile,
    // the whole text in the size (and the face, unless empty), the caret put
    // back where it was (or at the top). Returns the size the view reports
    // when it is a size the settings hold (1..255), else the size asked for.
    //   ArticleDisplay::reshow(view, 14);
    enum class Caret { Kept, Top };
    static int reshow(RichTextView* view, int size, const QString& face = QString(),
                      Caret caret = Caret::Kept);

    // The help line while nothing else is said.
    static QString readyMessage();
    // Called as each display begins and when the view is cleared (the link
    // selection ends with it).
    void setDisplayBeginHandler(std::function<void()> handler) { m_onBegin = std::move(handler); }

    // Header lines in dark red (bold in the note pop-up) and bulleted lines,
    // on a view that holds the markup's text.
    static void formatMarkup(RichTextView* view, const ArticleMarkup& markup, bool boldHeaders);

    const LinkTables& links() const { return m_links; }
    LinkTables& links() { return m_links; } // hyphenation moves the positions
    QStringList& pictureList() { return m_links.pictureList; }
    const ArticleMarkup& markup() const { return m_markup; }
    int shownArticle() const { return m_shown; }

    bool skipRelayout = false;

signals:
    // A full display of article k begins (the history records it).
    void articleShown(int article);
    // Whether there is an article before and after the one on screen.
    void articleStepsChanged(bool previous, bool next);
    // The picture list is new: the pane rebuilds its thumbnails from the top.
    void picturesChanged();
    // The same pictures stay: the pane scrolls back to the top.
    void picturesKept();
    void thumbnailsDue();
    // The panes are placed again for the new text (not after hyphenation,
    // which placed them itself).
    void relayoutDue();

private:
    // The steps every display starts and ends with; begin() returns the article.
    int begin();
    void end();
    void putText(int article);
    void applyMarkup();
    void applyLinks(int article);
    void finish();
    // The reader's own text size (0: the base font's), over the whole text.
    double textSize() const;
    void sizeText();
    qint32 colorOf(LinkTables::Color c) const;

    ReaderContext& m_ctx;
    RichTextView* m_view;
    ArticleHost* m_host;
    ArticleMarkup m_markup;
    LinkTables m_links;
    int m_shown = 0;
    std::function<void()> m_onBegin;
};
