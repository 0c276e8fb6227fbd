/*
 * Copies a book's files from a source folder into a target, then damages a few of the copies and
 * returns one line per damage naming its kind and the file. A damage deletes the file, puts a
 * fifo, a link or a sparse gigabyte in its place, or rewrites its bytes through one of the eight
 * changes chosen in damage(). The source folder is only read.
 */
#include "bookgen/BookMutator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened, such as one deleted by an earlier damage, reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    // Relative paths can start with "RES/", so the target's subfolder is made before writing.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The book's own files under a folder, relative, media left out.
QStringList bookFiles(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString rel = root.relativeFilePath(it.next());
        // Names without a dot and anything under media/ are skipped; of the rest, only top-level
        // files and those under RES/ are kept.
        if (rel.startsWith(QLatin1String("media/")) || !rel.contains(u'.'))
            continue;
        if (rel.startsWith(QLatin1String("RES/")) || !rel.contains(u'/'))
            out << rel;
    }
    // Sorting fixes the order that mutate's drawn indexes pick from, whatever order the file
    // system lists entries in.
    out.sort();
    return out;
}

} // namespace

QStringList BookMutator::mutate(const QString& source, const QString& target)
{
    const QStringList files = bookFiles(source);
    QDir().mkpath(target);
    for (const QString& rel : files)
        writeAll(target + '/' + rel, readAll(source + '/' + rel));

    QStringList done;
    const int damages = 1 + below(4);
    for (int i = 0; i < damages && !files.isEmpty(); ++i) {
        // Indexes are drawn with repetition, so one file can be damaged twice; a file deleted
        // earlier fails exists() below and is rewritten from empty bytes.
        const QString rel = files[below(int(files.size()))];
        const QString path = target + '/' + rel;
        // A file already made special or huge takes no second damage: it
        // would block the read or fill the memory.
        const QFileInfo info(path);
        if (info.exists() && (info.isSymLink() || !info.isFile() || info.size() > (64 << 20)))
            continue;
        if (below(12) == 0) {
            QFile::remove(path);
            done << "delete " + rel;
            continue;
        }
        if (below(16) == 0) {
            done << replaceFile(path) + ' ' + rel;
            continue;
        }
        QString what;
        writeAll(path, damage(readAll(path), &what));
        done << what + ' ' + rel;
    }
    return done;
}

QByteArray BookMutator::damage(const QByteArray& bytes, QString* what)
{
    // Each case returns a changed copy and names the change in *what; the default case takes every
    // draw not matched above.
    switch (below(8)) {
    case 0:
        *what = QStringLiteral("flip");
        return flipBytes(bytes);
    case 1:
        *what = QStringLiteral("truncate");
        return truncate(bytes);
    case 2: {
        *what = QStringLiteral("lf");
        QByteArray out = bytes;
        return out.replace("\r\n", "\n");
    }
    case 3:
        *what = QStringLiteral("number");
        return wildNumber(bytes);
    case 4: {
        *what = QStringLiteral("cr");
        QByteArray out = bytes;
        return out.replace("\r\n", "\r");
    }
    case 5:
        *what = QStringLiteral("nul");
        return nulBytes(bytes);
    case 6:
        *what = QStringLiteral("long-line");
        return longLine(bytes);
    default:
        *what = QStringLiteral("empty-lines");
        return emptyLines(bytes);
    }
}

QByteArray BookMutator::flipBytes(QByteArray bytes)
{
    const int flips = 1 + below(8);
    for (int i = 0; i < flips && !bytes.isEmpty(); ++i) {
        const int at = below(int(bytes.size()));
        // Each flip either XORs a single bit of the byte or overwrites the whole byte with a drawn
        // value.
        bytes[at] = char(below(2) ? bytes[at] ^ (1 << below(8)) : below(256));
    }
    return bytes;
}

QByteArray BookMutator::truncate(const QByteArray& bytes)
{
    // left() keeps at most the whole array, and a length of 0 leaves the file empty.
    return bytes.left(below(int(bytes.size()) + 1));
}

QByteArray BookMutator::wildNumber(QByteArray bytes)
{
    // Boundaries of 16- and 32-bit integers, values just past them, and a twenty-digit number too
    // large for 64 bits.
    static const QByteArray wild[] = {"-1",
                                      "0",
                                      "-32768",
                                      "32767",
                                      "32768",
                                      "65536",
                                      "-2147483648",
                                      "2147483647",
                                      "4294967296",
                                      "-99999999999",
                                      "99999999999999999999"};
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const int replacements = 1 + below(3);
    for (int i = 0; i < replacements; ++i) {
        QList<QRegularExpressionMatch> matches;
        // Latin-1 maps each byte to one character, so the captured start and length are byte
        // offsets into bytes. Matches are collected afresh on each pass because a replacement of a
        // different length shifts the later offsets.
        for (auto it = number.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
            matches << it.next();
        if (matches.isEmpty())
            break;
        const QRegularExpressionMatch m = matches[below(int(matches.size()))];
        bytes.replace(m.capturedStart(), m.capturedLength(), wild[below(int(std::size(wild)))]);
    }
    return bytes;
}

QByteArray BookMutator::emptyLines(QByteArray bytes)
{
    const int lines = 1 + below(4);
    for (int i = 0; i < lines; ++i) {
        // The insert goes after the first line feed at or after a drawn position, or at the end if
        // none follows: in "ab\r\ncd" a draw of 1 finds the LF at 3 and inserts at 4, before "cd".
        // An empty array takes it at 0.
        qsizetype at = bytes.isEmpty() ? 0 : bytes.indexOf('\n', below(int(bytes.size())));
        at = at < 0 ? bytes.size() : at + 1;
        bytes.insert(at, below(2) ? "\r\n" : "\r\n\r\n");
    }
    return bytes;
}

QByteArray BookMutator::nulBytes(QByteArray bytes)
{
    const int count = 1 + below(8);
    // The position may equal the size, so a NUL can also be appended.
    for (int i = 0; i < count; ++i)
        bytes.insert(below(int(bytes.size()) + 1), '\0');
    return bytes;
}

QByteArray BookMutator::longLine(QByteArray bytes)
{
    // One to three megabytes without a line end, somewhere in the file.
    const qsizetype length = qsizetype(1 + below(3)) * 1024 * 1024;
    const char fill = below(2) ? 'x' : char(0xE0); // Latin or Cyrillic "а"
    bytes.insert(below(int(bytes.size()) + 1), QByteArray(length, fill));
    return bytes;
}

QString BookMutator::replaceFile(const QString& path)
{
    // Removed first because mkfifo and QFile::link do not replace an existing entry.
    QFile::remove(path);
    switch (below(4)) {
    case 0:
        ::mkfifo(QFile::encodeName(path).constData(), 0644);
        return QStringLiteral("fifo");
    case 3:
        // A file of the system's in the book's place: read, never written.
        QFile::link(QStringLiteral("/etc/os-release"), path);
        return QStringLiteral("link-out");
    case 1:
        QFile::link(QStringLiteral("/dev/zero"), path);
        return QStringLiteral("zero-link");
    default: {
        // Sparse: a gigabyte that takes no room on the disk.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.resize(qint64(1) << 30);
        return QStringLiteral("huge");
    }
    }
}
