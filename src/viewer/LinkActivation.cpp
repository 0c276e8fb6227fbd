#include "viewer/LinkActivation.h"

#include "book/ReaderContext.h"
#include "formats/BookPaths.h"
#include "viewer/ArticleDisplay.h"
#include "viewer/LinkCursors.h"
#include "viewer/LinkHost.h"
#include "viewer/RichTextView.h"

#include <QTimer>

namespace {
QString readyMessage()
{
    return QStringLiteral("Система готова к работе. F1 - Справка.");
}
} // namespace

LinkActivation::LinkActivation(ReaderContext& context, ArticleDisplay& display, RichTextView* view,
                               LinkHost* host, QObject* parent)
    : QObject(parent), m_ctx(context), m_display(display), m_view(view), m_host(host)
{
    m_turnOff = new QTimer(this);
    m_turnOff->setObjectName("TurnOff");
    m_turnOff->setSingleShot(true);
    connect(m_turnOff, &QTimer::timeout, this, [this] { m_view->setMousePointer(0); });
}

int LinkActivation::nodeOfTarget(const QString& target) const
{
    return m_ctx.book.articleOfKey(target);
}

void LinkActivation::chkLink()
{
    const int c = m_view->selStart();
    int& state = m_display.linkState;
    if (m_view->selLength() != 0 && state != 2)
        return; // the user is selecting text
    // The view stays on screen while the link is selected: a hidden view
    // drops its layout, and the caret move would then scroll an unlaid
    // document away from the place the user clicked.

    bool notFollowed = false;
    const auto& articleLinks = m_display.links().articleLinks;
    for (int r = 1; r <= articleLinks.size(); ++r) {
        const auto& link = articleLinks[r - 1];
        if (c < link.start || c > link.end)
            continue;
        const int node = nodeOfTarget(link.target);
        if (node == 0) {
            notFollowed = true;
            continue;
        }
        if (state == 2 && !m_selectedIsMedia && m_selectedRow == r)
            followArticle(node);
        else
            selectArticle(r, node);
        return;
    }

    m_host->showPanes();
    m_view->setVisible(true);
    const auto& mediaLinks = m_display.links().mediaLinks;
    for (int r = 1; r <= mediaLinks.size(); ++r) {
        const auto& link = mediaLinks[r - 1];
        if (c < link.start || c > link.end)
            continue;
        if (state == 2 && m_selectedIsMedia && m_selectedRow == r) {
            state = 1;
            if (followMedia(r))
                return;
            notFollowed = true;
            continue;
        }
        state = 2;
        selectMedia(r);
        return;
    }

    if (notFollowed) {
        m_view->setFocus();
        return;
    }
    state = 1;
    m_mediaKind = NoMedia;
    m_view->setMousePointer(0);
    m_host->setHelpLine(readyMessage());
    m_view->setVisible(true);
}

void LinkActivation::followArticle(int node)
{
    const bool hasLinks = m_ctx.book.articleHasLinks(node);
    m_display.linkState = 1;
    m_view->setMousePointer(1);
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
    const QString description = m_ctx.book.articleDescription(m_ctx.book.outlineNumber(node));
    m_host->setHelpLine(QStringLiteral("Статья: ") + description);
    m_view->select(link.start, link.end - link.start);
    m_view->setVisible(true);
    m_display.linkState = 2;
    m_selectedRow = row;
    m_selectedIsMedia = false;
    setPointer(101);
    m_turnOff->start(2000);
}

void LinkActivation::selectMedia(int row)
{
    const auto& link = m_display.links().mediaLinks[row - 1];
    const QString& target = link.target;
    m_host->setHelpLine(target);
    const QString description = m_ctx.book.mediaDescription(lastPathComponent(target));
    m_host->setHelpLine(description);
    m_view->select(link.start, link.end - link.start);

    if (LinkKind::isPicture(target)) {
        m_host->setHelpLine(QStringLiteral("Рисунок: ") + description);
        m_host->highlightThumbnail(target);
        setPointer(108);
        m_mediaPath = target;
        m_mediaKind = Picture;
    }
    if (LinkKind::isVideo(target)) {
        m_host->setHelpLine(QStringLiteral("Видео: ") + description);
        setPointer(102);
        m_mediaPath = target;
        m_mediaKind = Video;
    }
    if (LinkKind::isAudio(target)) {
        m_host->setHelpLine(QStringLiteral("Аудио: ") + description);
        setPointer(104);
        m_mediaPath = target;
        m_mediaKind = Audio;
    }
    if (isCommand(link)) {
        m_host->setHelpLine(QStringLiteral("Программа: ") + description);
        setPointer(103);
    }
    if (LinkKind::isDocument(target)) {
        m_host->setHelpLine(QStringLiteral("Программа"));
        setPointer(103);
    }
    m_selectedRow = row;
    m_selectedIsMedia = true;
    m_turnOff->start(2000);
}

bool LinkActivation::isCommand(const LinkTables::Entry& link)
{
    // A program link's command line need not name an ".EXE" on this system.
    if (LinkKind::isDocument(link.target))
        return false;
    return LinkKind::isProgram(link.target) || link.kind == 'P';
}

bool LinkActivation::followMedia(int row)
{
    const LinkTables::Entry link = m_display.links().mediaLinks[row - 1];
    const QString& target = link.target;
    m_host->setBusy(true);
    if (LinkKind::isDocument(target)) {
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
    if (charCode == 13) {
        chkLink();
        m_view->setFocus();
        return;
    }
    m_display.linkState = 1;
    m_host->setHelpLine(readyMessage());
}

void LinkActivation::onMouseMove()
{
    if (m_display.linkState != 2)
        m_host->setHelpLine(readyMessage());
}

void LinkActivation::setSelectedThumbnailLink(int thumbnail)
{
    m_selectedRow = thumbnail;
    m_selectedIsMedia = true;
}

void LinkActivation::setPointer(int id)
{
    m_view->setMouseIcon(LinkCursors::cursor(id));
    m_view->setMousePointer(99);
}

void LinkActivation::forget()
{
    m_selectedRow = 0;
    m_selectedIsMedia = false;
    m_mediaKind = NoMedia;
    m_mediaPath.clear();
    m_display.linkState = 1;
}
