#include "app/RecentBooks.h"

#include "book/BookFolder.h"
#include "formats/UserSettingsFile.h"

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
    list.removeAll(QString());
    return list;
}

QStringList RecentBooks::folders() const
{
    const QStringList list = stored();
    return m_pending.isEmpty() ? list.mid(0, capacity) : withFront(list, m_pending);
}

bool RecentBooks::add(const QString& folder)
{
    UserSettingsFile file(m_path);
    QStringList list = file.settings().value(kKey).toStringList();
    list.removeAll(QString());
    if (!m_pending.isEmpty())
        list = withFront(list, m_pending);
    file.settings().setValue(kKey, withFront(list, folder));
    m_pending.clear();
    if (file.save())
        return true;
    if (m_onFailure)
        m_onFailure(m_path, file.errorString());
    return false;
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
