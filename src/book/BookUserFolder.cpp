#include "book/BookUserFolder.h"

#include "formats/BookPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace BookUserFolder {

namespace {

const QString* const kOwnFiles[] = {&BookFiles::config, &BookFiles::bookmarks};

// Writable for this user, and not marked read-only for everybody: the
// superuser may write anything, yet a folder without write bits was meant
// to stay as it is.
bool writable(const QFileInfo& f)
{
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return f.isWritable() && (f.permissions() & anyWrite);
}

bool writableIfPresent(const QString& path)
{
    const QFileInfo f(path);
    return !f.exists() || writable(f);
}

// Copies the book's own files into a fresh folder beside the target, then
// renames it into place, so a half-seeded folder is never taken for one.
bool seed(const QString& bookFolder, const QString& target)
{
    const QString parent = QFileInfo(target).path();
    if (!QDir().mkpath(parent))
        return false;
    QTemporaryDir fresh(parent + "/.seed-XXXXXX");
    if (!fresh.isValid() || !QDir(fresh.path()).mkdir("RES"))
        return false;
    for (const QString* name : kOwnFiles) {
        const QString from = resolveBookPath(bookFolder, *name);
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = fresh.path() + '/' + QString(*name).replace('\\', '/');
        if (!QFile::copy(from, to))
            return false;
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (QDir().rename(fresh.path(), target)) {
        fresh.setAutoRemove(false);
        return true;
    }
    return QFileInfo(target).isDir(); // another reader seeded it meanwhile
}

} // namespace

bool bookIsWritable(const QString& bookFolder)
{
    const QString res = resolveBookPath(bookFolder, "\\RES");
    if (!writable(QFileInfo(bookFolder)) || !writable(QFileInfo(res)))
        return false;
    for (const QString* name : kOwnFiles) {
        if (!writableIfPresent(resolveBookPath(bookFolder, *name)))
            return false;
    }
    return true;
}

QString nameFor(const QString& bookFolder)
{
    const QString path = QDir::cleanPath(QFileInfo(bookFolder).absoluteFilePath());
    const QByteArray code =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = QStringLiteral("book");
    return name + " (" + QString::fromLatin1(code) + ")";
}

QString forBook(const QString& bookFolder, const QString& dataRoot, bool* saving)
{
    if (saving)
        *saving = true;
    if (bookIsWritable(bookFolder))
        return bookFolder;
    const QString own = dataRoot + "/books/" + nameFor(bookFolder);
    if (!dataRoot.isEmpty() && (QFileInfo(own).isDir() || seed(bookFolder, own)))
        return own;
    if (saving)
        *saving = false;
    return bookFolder;
}

QString notSavingMessage(const QString& bookFolder, const QString& dataRoot)
{
    return QStringLiteral("Книгу «%1» нельзя изменять, а папку для её настроек в «%2» создать не "
                          "удалось.\r\nКнигу можно читать, но её закладки и настройки "
                          "сохраняться не будут.")
        .arg(QDir::toNativeSeparators(bookFolder), QDir::toNativeSeparators(dataRoot));
}

} // namespace BookUserFolder
