/*
 * Rewrites the display text of a file dialog's size, type and modified columns over a
 * QFileSystemModel, using the default locale and the reader's words. The name column, all other
 * roles, and any source that is not a file system model pass through unchanged.
 */
#include "dialogs/FileColumns.h"

#include <QFileSystemModel>
#include <QLocale>

#include <array>

namespace {
enum Column { Name, Size, Type, Modified };
}

QString FileColumns::sizeText(qint64 bytes)
{
    static const std::array<QString, 5> units{QStringLiteral("байт"), QStringLiteral("КБ"),
                                              QStringLiteral("МБ"), QStringLiteral("ГБ"),
                                              QStringLiteral("ТБ")};
    // Below 1024 the exact count is shown, so 500 gives "500 байт".
    if (bytes < 1024)
        return QLocale().toString(bytes) + ' ' + units[0];
    double amount = double(bytes);
    size_t unit = 0;
    // Divides by 1024 until the amount is under 1024 or the last unit is reached. 5000 becomes
    // 4.88 in КБ, shown with two decimals in the locale's form; sizes past ТБ stay in ТБ.
    while (amount >= 1024 && unit + 1 < units.size()) {
        amount /= 1024;
        ++unit;
    }
    return QLocale().toString(amount, 'f', 2) + ' ' + units[unit];
}

const QFileSystemModel* FileColumns::files() const
{
    return qobject_cast<const QFileSystemModel*>(sourceModel());
}

QVariant FileColumns::data(const QModelIndex& index, int role) const
{
    const QFileSystemModel* model = files();
    if (role != Qt::DisplayRole || !model || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = model->fileInfo(source);
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : sizeText(info.size());
    case Type:
        if (info.isDir())
            return QStringLiteral("Папка");
        // Files keep the model's own type text.
        break;
    case Modified:
        return QLocale().toString(model->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
