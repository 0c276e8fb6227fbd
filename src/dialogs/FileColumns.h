#pragma once

#include <QIdentityProxyModel>

class QFileSystemModel;

// The file dialog's columns in the default language: the file system model
// writes sizes and dates in the system's own locale and calls every folder
// "Folder"; this proxy writes them as the rest of the reader does.
//   dialog.setProxyModel(new FileColumns(&dialog));
//   size 5000 -> "4,88 КБ", a folder's type -> "Папка"
class FileColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;

    // "500 байт", "4,88 КБ", "1,5 МБ": 1024 to a step, the default locale's
    // numbers.
    static QString sizeText(qint64 bytes);

private:
    const QFileSystemModel* files() const;
};
