/*
 * Turns a click or Enter at the caret into a two-step link action: the first hit inside a link
 * selects it, announces its kind and description and sets a pointer for that kind, and a second
 * hit on the same row follows it. Article rows are searched before media rows, and article targets
 * resolve to nodes through the book's keys. Media links are followed through LinkHost according to
 * their kind. The state, the selected row and the media flag are shared by every path. The
 * display's begin handler resets them to Idle for each new article.
 */
#include "viewer/LinkActivation.h"

#include "book/ReaderContext.h"
#include "dialogs/LinkCursors.h"
#include "formats/BookPaths.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/LinkHost.h"
#include "viewer/RichTextView.h"

#include <QTimer>

LinkActivation::LinkActivation(ReaderContext& context, ArticleDisplay& display, RichTextView* view,
                               LinkHost* host, QObject* parent)
    : QObject(parent), m_ctx(context), m_display(display), m_view(view), m_host(host)
{
    // A single shot that puts the default pointer back 2 s after a selection; selectArticle and
    // selectMedia restart it each time.
    m_turnOff = new QTimer(this);
    m_turnOff->setObjectName("TurnOff");
    m_turnOff->setSingleShot(true);
    connect(m_turnOff, &QTimer::timeout, this,
            [this] { m_view->setMousePointer(RichTextView::DefaultPointer); });
    // A new article resets the state to Idle, so a second click cannot follow a row of the
    // previous article's tables.
    m_display.setDisplayBeginHandler([this] {
        m_state = LinkState::Idle;
        m_view->setAccessibleDescription(QString());
    });
}

int LinkActivation::nodeOfTarget(const QString& target) const
{
    return m_ctx.book.articleOfKey(target);
}

void LinkActivation::chkLink()
{
    const int c = m_view->selStart();
    // A selection made while Idle is the user's drag. While Selected, the selection is the link
    // that selectArticle or selectMedia marked, so the search goes on.
    if (m_view->selLength() != 0 && m_state != LinkState::Selected)
        return; // the user is selecting text
    // The view stays on screen while the link is selected: a hidden view
    // drops its layout, and the caret move would then scroll an unlaid
    // document away from the place the user clicked.

    bool notFollowed = false;
    const auto& articleLinks = m_display.links().articleLinks;
    // Rows are 1-based, and both ends of a link count: a link from 10 to 15 matches a caret at 10
    // and also at 15.
    for (int r = 1; r <= articleLinks.size(); ++r) {
        const auto& link = articleLinks[r - 1];
        if (c < link.start || c > link.end)
            continue;
        const int node = nodeOfTarget(link.target);
        // An unknown target is not followed, and later rows may still match. If none does, the
        // view only gets focus and the state is kept.
        if (node == 0) {
            notFollowed = true;
            continue;
        }
        // The link is followed only when this same article row is already selected. A first click,
        // another row, or a selected media row makes this row the selected one instead.
        if (m_state == LinkState::Selected && !m_selectedIsMedia && m_selectedRow == r)
            followArticle(node);
        else
            selectArticle(r, node);
        return;
    }

    // Media rows are searched only when no article row with a known target covers the caret.
    m_host->showPanes();
    m_view->setVisible(true);
    const auto& mediaLinks = m_display.links().mediaLinks;
    for (int r = 1; r <= mediaLinks.size(); ++r) {
        const auto& link = mediaLinks[r - 1];
        if (c < link.start || c > link.end)
            continue;
        // The state drops to Idle before following. When followMedia returns false, a later media
        // row covering the caret is selected instead.
        if (m_state == LinkState::Selected && m_selectedIsMedia && m_selectedRow == r) {
            m_state = LinkState::Idle;
            if (followMedia(r))
                return;
            notFollowed = true;
            continue;
        }
        m_state = LinkState::Selected;
        selectMedia(r);
        return;
    }

    if (notFollowed) {
        m_view->setFocus();
        return;
    }
    // The caret is outside every link: the selection, media kind, pointer, help line and
    // accessible description are all reset.
    m_state = LinkState::Idle;
    m_mediaKind = MediaKind::None;
    m_view->setMousePointer(RichTextView::DefaultPointer);
    m_host->setHelpLine(ArticleDisplay::readyMessage());
    m_view->setAccessibleDescription(QString());
    m_view->setVisible(true);
}

void LinkActivation::followArticle(int node)
{
    // An article that has links opens in the main view; one without links is shown as the note
    // pop-up's text.
    const bool hasLinks = m_ctx.book.articleHasLinks(node);
    m_state = LinkState::Idle;
    m_view->setMousePointer(RichTextView::ArrowPointer);
    if (hasLinks) {
        m_host->followToNode(node);
        return;
    }
    m_view->setVisible(true);
    m_host->showNotePopup(m_ctx.book.articleText(node));
}

void LinkActivation::selectArticle(int row, int node)
{
    const auto& link = m_display.links().articleLinks[row - 1];
    announce(articleLine(node));
    // The selection length is end minus start: a link from 10 to 15 selects 5 characters.
    m_view->select(link.start, link.end - link.start);
    m_view->setVisible(true);
    m_state = LinkState::Selected;
    m_selectedRow = row;
    m_selectedIsMedia = false;
    setPointer(LinkCursors::ArticleLink);
    m_turnOff->start(2000);
}

// The description is looked up by the node's outline number, not by the node itself.
QString LinkActivation::articleLine(int node) const
{
    return QStringLiteral("Статья: ") +
           m_ctx.book.articleDescription(m_ctx.book.outlineNumber(node));
}

// The kind checks run in order and each one overwrites the last. A document target therefore ends
// as the bare prefix with no description, and a target of no known kind keeps just the
// description.
QString LinkActivation::mediaLine(const LinkTables::Entry& link) const
{
    const QString& target = link.target;
    const QString description = m_ctx.book.mediaDescription(lastPathComponent(target));
    QString line = description;
    if (LinkKind::isPicture(target))
        line = QStringLiteral("Рисунок: ") + description;
    if (LinkKind::isVideo(target))
        line = QStringLiteral("Видео: ") + description;
    if (LinkKind::isAudio(target))
        line = QStringLiteral("Аудио: ") + description;
    if (isCommand(link))
        line = QStringLiteral("Программа: ") + description;
    if (LinkKind::isDocument(target))
        line = QStringLiteral("Программа");
    return line;
}

// Only announces: the state, the selection and the pointer stay. An article row with an unknown
// target is skipped, so a media row can still answer.
void LinkActivation::describeCaret()
{
    const int c = m_view->selStart();
    for (const auto& link : m_display.links().articleLinks) {
        if (c < link.start || c > link.end)
            continue;
        if (const int node = nodeOfTarget(link.target)) {
            announce(articleLine(node));
            return;
        }
    }
    for (const auto& link : m_display.links().mediaLinks) {
        if (c >= link.start && c <= link.end) {
            announce(mediaLine(link));
            return;
        }
    }
}

// The state is not set here; chkLink sets it to Selected before the call. Only picture, video and
// audio targets set the media path and kind. A picture also gets its thumbnail highlighted.
void LinkActivation::selectMedia(int row)
{
    const auto& link = m_display.links().mediaLinks[row - 1];
    const QString& target = link.target;
    announce(mediaLine(link));
    m_view->select(link.start, link.end - link.start);

    if (LinkKind::isPicture(target)) {
        m_host->highlightThumbnail(target);
        setPointer(LinkCursors::PictureLink);
        m_mediaPath = target;
        m_mediaKind = MediaKind::Picture;
    }
    if (LinkKind::isVideo(target)) {
        setPointer(LinkCursors::VideoLink);
        m_mediaPath = target;
        m_mediaKind = MediaKind::Video;
    }
    if (LinkKind::isAudio(target)) {
        setPointer(LinkCursors::AudioLink);
        m_mediaPath = target;
        m_mediaKind = MediaKind::Audio;
    }
    if (isCommand(link))
        setPointer(LinkCursors::ProgramLink);
    if (LinkKind::isDocument(target))
        setPointer(LinkCursors::ProgramLink);
    m_selectedRow = row;
    m_selectedIsMedia = true;
    m_turnOff->start(2000);
}

bool LinkActivation::isCommand(const LinkTables::Entry& link)
{
    // A program link's command line need not name an ".EXE" on this system.
    if (LinkKind::isDocument(link.target))
        return false;
    // A document target is never a command. Any other target is one if it looks like a program or
    // if its row kind is 'P'.
    return LinkKind::isProgram(link.target) || link.kind == 'P';
}

bool LinkActivation::followMedia(int row)
{
    // Busy is switched on first and off again on every path. A video is played without a modal
    // wait and then skips the command branch, but an audio or picture check can still follow it.
    const LinkTables::Entry link = m_display.links().mediaLinks[row - 1];
    const QString& target = link.target;
    m_host->setBusy(true);
    if (LinkKind::isDocument(target)) {
        // The first character of a document target is dropped before the path is handed on.
        m_host->openDocument(target.mid(1));
        m_host->setBusy(false);
        return true;
    }
    bool followed = false;
    if (LinkKind::isVideo(target)) {
        m_host->setBusy(false);
        m_host->playVideo(target);
        m_view->setFocus();
        followed = true;
    }
    if (LinkKind::isAudio(target)) {
        m_host->setBusy(false);
        m_host->playAudio(target);
        return true;
    }
    if (isCommand(link) && !followed) {
        m_host->runProgram(target);
        m_host->setBusy(false);
        return true;
    }
    if (LinkKind::isPicture(target)) {
        m_host->setBusy(false);
        m_host->showPicture(target);
        return true;
    }
    m_host->setBusy(false);
    return false; // not followed (a video goes on with the next rows)
}

void LinkActivation::onKeyPress(int charCode)
{
    // Enter acts like a left click. Any other key cancels the selection and restores the ready
    // message.
    if (charCode == 13) {
        chkLink();
        m_view->setFocus();
        return;
    }
    m_state = LinkState::Idle;
    m_host->setHelpLine(ArticleDisplay::readyMessage());
}

void LinkActivation::onMouseMove()
{
    // While a link is selected, the help line keeps its description.
    if (m_state != LinkState::Selected)
        m_host->setHelpLine(ArticleDisplay::readyMessage());
}

// Sets the row and the media flag but not the state, so chkLink follows it only if the state is
// already Selected.
void LinkActivation::setSelectedThumbnailLink(int thumbnail)
{
    m_selectedRow = thumbnail;
    m_selectedIsMedia = true;
}

void LinkActivation::setPointer(LinkCursors::Id id)
{
    // The icon is set before the mode, so applyPointer uses the new icon.
    m_view->setMouseIcon(LinkCursors::cursor(id));
    m_view->setMousePointer(RichTextView::CustomPointer);
}

void LinkActivation::announce(const QString& line)
{
    m_host->setHelpLine(line);
    // A screen reader hears the change of the view's description.
    m_view->setAccessibleDescription(line);
}

void LinkActivation::forget()
{
    m_view->setAccessibleDescription(QString());
    m_selectedRow = 0;
    m_selectedIsMedia = false;
    m_mediaKind = MediaKind::None;
    m_mediaPath.clear();
    m_state = LinkState::Idle;
}
