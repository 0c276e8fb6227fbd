#include "tools/RecoveredNotes.h"

#include "formats/AtomicFile.h"
#include "formats/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RecoveredNotes {

namespace {

QString cutLongLines(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / kMaxLine + 1);
    qsizetype run = 0;
    for (const QChar c : text) {
        // What the notepad takes for the end of a line.
        const bool ends = c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
        if (!ends && run >= kMaxLine && !c.isLowSurrogate()) {
            out += u'\n';
            run = 0;
        }
        out += c;
        run = ends ? 0 : run + 1;
    }
    return out;
}

} // namespace

QString path(const QString& dataRoot)
{
    return dataRoot + QStringLiteral("/recovered-notes.txt");
}

bool write(const QString& path, const QString& text, QString* error)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // A write follows links: one placed here could aim it at any file.
    if (info.isSymLink())
        QFile::remove(path);
    return AtomicFile::write(path, text.toUtf8(), error);
}

std::optional<QString> read(const QString& path)
{
    // A pipe or a device at that name is seen for what it is, never waited on.
    const RegularFile::Read r = RegularFile::readAt(path, 0, kMaxBytes, kMaxBytes);
    if (!r.ok())
        return std::nullopt;
    return cutLongLines(QString::fromUtf8(r.bytes));
}

bool remove(const QString& path)
{
    return QFile::remove(path);
}

} // namespace RecoveredNotes
