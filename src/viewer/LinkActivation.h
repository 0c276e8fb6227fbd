#pragma once

#include "book/LinkRow.h"
#include "book/LinkTables.h"
#include "dialogs/LinkCursors.h"

#include <QObject>
#include <QString>

class ArticleDisplay;
class LinkHost;
class QTimer;
class RichTextView;
struct ReaderContext;

// Two-step links: a first click (or Enter) inside a link selects it, shows
// its kind and description and a pointer for its kind; a second click inside
// the same link follows it. chkLink() works on the caret of the view.
class LinkActivation : public QObject {
    Q_OBJECT
public:
    // Idle: no link selected; Selected: a link waits for the second click.
    // A new article on screen makes it Idle.
    enum class LinkState { Idle, Selected };

    LinkActivation(ReaderContext& context, ArticleDisplay& display, RichTextView* view,
                   LinkHost* host, QObject* parent = nullptr);

    void chkLink();
    // The kind and description of the link at the caret, told as a
    // selected link's are (the caret stepped onto it by key); nothing is selected.
    void describeCaret();

    // The view's events.
    void onMouseUpLeft() { chkLink(); }
    void onKeyPress(int charCode);
    void onMouseMove();

    // The selected link: a row of the article or the media table (1-based).
    LinkState state() const { return m_state; }
    int selectedLink() const { return m_selectedRow; }
    bool selectedIsMedia() const { return m_selectedIsMedia; }
    MediaKind selectedMediaKind() const { return m_mediaKind; }
    QString selectedMediaPath() const { return m_mediaPath; }
    void setSelectedThumbnailLink(int thumbnail);
    // No link selected (the article it belonged to is gone).
    void forget();

    // First node whose key "#" + section number equals the target; 0 if none.
    int nodeOfTarget(const QString& target) const;

private:
    void followArticle(int node);
    void selectArticle(int row, int node);
    void selectMedia(int row);
    // False when the link was not followed and the next row is tried.
    bool followMedia(int row);
    static bool isCommand(const LinkTables::Entry& link);
    void setPointer(LinkCursors::Id id);
    // The selected link's kind and description on the help line, and as the
    // article view's accessible description.
    void announce(const QString& line);
    QString articleLine(int node) const;
    QString mediaLine(const LinkTables::Entry& link) const;
    void ready();

    ReaderContext& m_ctx;
    ArticleDisplay& m_display;
    RichTextView* m_view;
    LinkHost* m_host;
    QTimer* m_turnOff;
    LinkState m_state = LinkState::Idle;
    int m_selectedRow = 0;
    bool m_selectedIsMedia = false;
    MediaKind m_mediaKind = MediaKind::None;
    QString m_mediaPath;
};
