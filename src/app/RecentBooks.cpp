/*
 * Keeps the recent book folders as a string list under one key of the user settings file, reading
 * it afresh on each query and writing the whole list on each change. One pending folder, set by
 * addLater, shows in front in folders() and is written by the next add(), flush() or the
 * destructor; clear() and removeGone() drop it.
 */
#include "app/RecentBooks.h"

#include "book/BookFolder.h"
#include "formats/UserSettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kKey = QStringLiteral("RecentBooks/folders");
} // namespace

RecentBooks::~RecentBooks()
{
    flush();
}

QStringList RecentBooks::stored() const
{
    QStringList list = UserSettingsFile(m_path).settings().value(kKey).toStringList();
    // Empty entries are dropped before any caller sees the list.
    list.removeAll(QString());
    return list;
}

QStringList RecentBooks::folders() const
{
    const QStringList list = stored();
    // Without a pending folder the stored list is only cut to nine entries; with one, that folder
    // goes in front once.
    return m_pending.isEmpty() ? list.mid(0, capacity) : withFront(list, m_pending);
}

bool RecentBooks::add(const QString& folder)
{
    QStringList list = stored();
    if (!m_pending.isEmpty())
        list = withFront(list, m_pending);
    list = withFront(list, folder); // before the clear: flush() passes m_pending itself
    m_pending.clear();
    return store(list);
}

bool RecentBooks::store(const QStringList& list)
{
    UserSettingsFile file(m_path);
    file.settings().setValue(kKey, list);
    if (file.save())
        return true;
    if (m_onFailure)
        m_onFailure(m_path, file.errorString());
    return false;
}

bool RecentBooks::clear()
{
    m_pending.clear();
    return store({});
}

bool RecentBooks::removeGone()
{
    // folders() includes the pending folder, so it is written here too if it is still a book.
    QStringList list = folders();
    m_pending.clear();
    list.removeIf([](const QString& folder) { return !BookFolder::isBook(folder); });
    return store(list);
}

void RecentBooks::addLater(const QString& folder)
{
    flush();
    m_pending = folder;
}

void RecentBooks::flush()
{
    if (!m_pending.isEmpty())
        add(m_pending);
}

QString RecentBooks::lastPresent() const
{
    for (const QString& folder : folders()) {
        if (BookFolder::isBook(folder))
            return folder;
    }
    return {};
}

QString RecentBooks::folderToAskIn() const
{
    const QStringList list = folders();
    if (list.isEmpty())
        return {};
    QString above = QFileInfo(list.first()).absolutePath();
    // Climbs to the nearest existing parent; a path whose parent is itself ends the climb with
    // nothing.
    while (!QFileInfo(above).isDir()) {
        const QString next = QFileInfo(above).path();
        if (next == above)
            return {};
        above = next;
    }
    // Reaching the root counts as having no useful folder.
    return above == QDir::rootPath() ? QString() : above;
}

QStringList RecentBooks::withFront(QStringList list, const QString& folder)
{
    list.removeAll(folder);
    list.prepend(folder);
    return list.mid(0, capacity);
}
