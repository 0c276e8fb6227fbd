#include "app/RecentBooks.h"

#include "book/BookFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("RecentBooks/folders");
} // namespace

RecentBooks::~RecentBooks()
{
    flush();
}

QStringList RecentBooks::folders() const
{
    QStringList list = m_settings.value(kKey).toStringList();
    list.removeAll(QString());
    return m_pending.isEmpty() ? list.mid(0, capacity) : withFront(list, m_pending);
}

void RecentBooks::add(const QString& folder)
{
    m_settings.setValue(kKey, withFront(folders(), folder));
    m_pending.clear();
    m_settings.sync();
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

QString RecentBooks::folderToAskIn() const
{
    for (const QString& folder : folders()) {
        if (BookFolder::isBook(folder))
            return QFileInfo(folder).absolutePath();
    }
    return {};
}

QStringList RecentBooks::withFront(QStringList list, const QString& folder)
{
    list.removeAll(folder);
    list.prepend(folder);
    return list.mid(0, capacity);
}
