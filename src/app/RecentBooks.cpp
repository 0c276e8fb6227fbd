#include "app/RecentBooks.h"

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

QStringList RecentBooks::withFront(QStringList list, const QString& folder)
{
    list.removeAll(folder);
    list.prepend(folder);
    return list.mid(0, capacity);
}
