/*
 * Turns command-line byte paths into QStrings. A path that is not valid UTF-8 is reached through a
 * kept symbolic link in linkFolder that points at its deepest non-UTF-8 folder, and the UTF-8
 * remainder is appended after the link.
 */
#include "formats/LegacyPathLink.h"

#include "formats/Cp1251.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isUtf8(const QByteArray& bytes)
{
    // Bytes that are not valid UTF-8 do not survive the decode and encode unchanged.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

QByteArray currentFolder()
{
    QByteArray buffer(4096, '\0');
    if (!::getcwd(buffer.data(), size_t(buffer.size())))
        return {};
    // Construction stops at the first NUL, which gives the path's real length.
    return QByteArray(buffer.constData());
}

// The link at `link` points at `target`, made or put right; false when a
// file or folder of that name is there or the system refuses.
bool linkTo(const QByteArray& link, const QByteArray& target)
{
    QByteArray now(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), now.data(), size_t(now.size()));
    // readlink() adds no terminator, so only its n bytes are compared. A link that already points
    // right is kept as it is.
    if (n >= 0 && now.left(n) == target)
        return true;
    struct stat st {};
    if (::lstat(link.constData(), &st) == 0) {
        // Only an existing symbolic link is replaced; a real file or folder of that name is left
        // alone.
        if (!S_ISLNK(st.st_mode) || ::unlink(link.constData()) != 0)
            return false;
    }
    return ::symlink(target.constData(), link.constData()) == 0;
}

} // namespace

namespace LegacyPathLink {

QString reachable(const QByteArray& path, const QString& linkFolder)
{
    if (isUtf8(path))
        return QString::fromUtf8(path);
    // A relative target would be read from inside linkFolder, so it is made absolute first.
    const QByteArray absolute = path.startsWith('/') ? path : currentFolder() + '/' + path;
    QList<QByteArray> parts = absolute.split('/');
    qsizetype last = parts.size() - 1;
    // For "/books/X/RES", where only X is not UTF-8, last stops at X: the target is "/books/X" and
    // "/RES" follows the link.
    while (last > 0 && isUtf8(parts[last]))
        --last;
    const QByteArray target = parts.mid(0, last + 1).join('/');
    struct stat st {};
    // When the target is missing, or the link folder cannot be made, the path comes back decoded
    // as UTF-8.
    if (::stat(target.constData(), &st) != 0 || !QDir().mkpath(linkFolder))
        return QString::fromUtf8(path);
    const QByteArray code =
        QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex().left(8);
    const QString name = Cp1251::decode(parts[last]).replace('/', '_') + QStringLiteral(" (") +
                         QString::fromLatin1(code) + ')';
    const QString link = QDir(linkFolder).filePath(name);
    if (!linkTo(QFile::encodeName(link), target))
        return QString::fromUtf8(path);
    QString rest;
    for (qsizetype i = last + 1; i < parts.size(); ++i)
        rest += '/' + QString::fromUtf8(parts[i]);
    return link + rest;
}

QStringList arguments(int argc, char** argv, const QString& linkFolder)
{
    QStringList out;
    for (int i = 1; i < argc; ++i)
        out << reachable(QByteArray(argv[i]), linkFolder);
    return out;
}

} // namespace LegacyPathLink
