#include "app/RecentBooks.h"

#include "book/BookFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("RecentBooks/folders");
} // namespace

QStringList RecentBooks::folders() const
{
    QStringList list = m_settings.value(kKey).toStringList();
    list.removeAll(QString());
    return list.mid(0, capacity);
}

void RecentBooks::add(const QString& folder)
{
    m_settings.setValue(kKey, withFront(folders(), folder));
    m_settings.sync();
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
