#pragma once

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Takes every write bit off a folder and everything in it, as a disc or a
// folder of another user would be, and gives them back when it goes (so the
// temporary folder can be removed). snapshot() describes the tree, names,
// sizes, times and contents, so that a test can tell nothing in it changed.
//   ReadOnlyTree lock(book.folder());
//   const QString before = ReadOnlyTree::snapshot(book.folder());
class ReadOnlyTree {
public:
    explicit ReadOnlyTree(QString folder) : m_folder(std::move(folder)) { setWritable(false); }
    ~ReadOnlyTree() { setWritable(true); }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

    static QString snapshot(const QString& folder)
    {
        QStringList lines;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            QFile file(f.filePath());
            const QByteArray hash =
                f.isFile() && file.open(QIODevice::ReadOnly)
                    ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                    : QByteArray("dir");
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(f.filePath().mid(folder.size()))
                         .arg(f.size())
                         .arg(f.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(hash));
        }
        lines.sort();
        return lines.join('\n');
    }

private:
    void setWritable(bool on)
    {
        QStringList all{m_folder};
        QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        for (const QString& path : all) {
            QFile::Permissions p = QFile::permissions(path);
            const QFile::Permissions w =
                QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
            p = on ? (p | QFile::WriteOwner | QFile::WriteUser) : (p & ~w);
            QFile::setPermissions(path, p);
        }
    }

    QString m_folder;
};
