/*
 * Turns an index row's value into a kind plus a media path or an article number, then opens it
 * through the host. parse drops the marker character and picks the kind from the rest. open
 * dispatches on that kind. Every branch clears the busy pointer: file displays and the note pop-up
 * clear it first, while a program or a followed node clears it afterwards.
 */
#include "search/IndexTarget.h"

#include "book/BookStore.h"
#include "book/LinkRow.h"
#include "search/IndexHost.h"

namespace {

// The tests run in this order, so a name that fits several kinds takes the first. A name that fits
// none is an article number.
IndexTarget::Kind fileKind(const QString& value)
{
    if (LinkKind::isVideo(value))
        return IndexTarget::Video;
    if (LinkKind::isAudio(value))
        return IndexTarget::Audio;
    if (LinkKind::isProgram(value))
        return IndexTarget::Program;
    if (LinkKind::isPicture(value))
        return IndexTarget::Picture;
    return IndexTarget::Article;
}

} // namespace

IndexTarget IndexTarget::parse(const QString& value, const QString& mediaFolder,
                               const QString& programFolder)
{
    IndexTarget t;
    const QString rest = value.mid(1);
    // A value made only of the marker character stays None, as in the "0" case.
    if (rest.isEmpty())
        return t;
    t.m_kind = value.contains('^') ? fileKind(rest) : Article;
    if (t.m_kind == Article)
        t.m_number = rest;
    else if (BookStore::staysInBook(rest, mediaFolder, programFolder))
        t.m_path = mediaFolder + rest;
    else
        t.m_kind = None;
    return t;
}

int IndexTarget::nodeOfNumber(const BookStore& book, const QString& number)
{
    return book.articleOfNumber(number);
}

void IndexTarget::open(IndexHost& host) const
{
    switch (m_kind) {
    case None:
        host.setBusy(false);
        return;
    case Video:
        host.setBusy(false);
        host.playVideoModal(m_path);
        return;
    case Audio:
        host.setBusy(false);
        host.playAudio(m_path);
        return;
    case Program:
        host.runProgram(m_path);
        host.setBusy(false);
        return;
    case Picture:
        host.setBusy(false);
        host.showPicture(m_path);
        return;
    case Article:
        openArticle(host);
        return;
    }
}

void IndexTarget::openArticle(IndexHost& host) const
{
    const BookStore& book = host.book();
    const int node = nodeOfNumber(book, m_number);
    // Zero means no contents pair has this number, so only the pointer is reset.
    if (node == 0) {
        host.setBusy(false);
        return;
    }
    if (book.articleHasLinks(node)) {
        host.followToNode(node);
        host.setBusy(false);
        return;
    }
    // The pop-up is modal, so the pointer is cleared before it opens rather than after it closes.
    host.setBusy(false);
    host.showNotePopup(book.articleText(node));
}
