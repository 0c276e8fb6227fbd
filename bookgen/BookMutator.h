#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Damaged copies of a compiled book, for robustness runs: the book's files
// (contents, ranges, texts, link rows, descriptions, the subject index and
// its lists, bookmarks, configuration) are copied and then hit by a few of:
// byte flips, truncation, a deleted file, CR LF turned into LF or into CR
// alone, numbers replaced by negative or huge ones, empty lines, NUL bytes,
// lines of megabytes, and the harshest: a file replaced by a FIFO, by a
// symbolic link to a device (/dev/zero) or to a system file, or by a sparse
// file of a gigabyte.
// The media folder is not copied. The same seed makes the same book again, so a failing book
// can be made again from its number.
//   BookMutator m(17);
//   QStringList what = m.mutate(sampleFolder, "/tmp/book17"); // "flip RES/Resource04.Dat", ...
class BookMutator {
public:
    explicit BookMutator(quint32 seed) : m_rng(seed) {}

    // Copies the book files of source into target (created) and damages
    // them; returns one line per damage done.
    QStringList mutate(const QString& source, const QString& target);

    // One damage to one file's bytes; `what` names it.
    QByteArray damage(const QByteArray& bytes, QString* what);

private:
    int below(int n) { return n <= 0 ? 0 : int(m_rng.bounded(quint32(n))); }
    QByteArray flipBytes(QByteArray bytes);
    QByteArray truncate(const QByteArray& bytes);
    QByteArray wildNumber(QByteArray bytes);
    QByteArray emptyLines(QByteArray bytes);
    QByteArray nulBytes(QByteArray bytes);
    QByteArray longLine(QByteArray bytes);
    // Replaces the file by a special or huge one; names what it did.
    QString replaceFile(const QString& path);

    QRandomGenerator m_rng;
};
