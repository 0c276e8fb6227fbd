/*
 * Registers each media file once by its source path, giving it a unique name under "media/" and a
 * media type, and later supplies its bytes whole through load() or as a file range through open().
 * BMP pictures that Qt can read are named .png and converted on load. Audio and video are
 * transcoded in add() and appended to one shared unnamed scratch file, whose ranges open()
 * returns. Names are made portable and unique ignoring case.
 */
#include "export/ExportResources.h"

#include "export/MediaConversion.h"
#include "formats/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Letters, digits, "-", "_" and "." stay; anything else (Cyrillic, blanks)
// becomes "_", so that every name is a valid, portable URL path.
QString portable(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += plain ? c : QChar('_');
    }
    // Leading dots become "_", so ".x" gives "_x"; a name with nothing left becomes "file".
    while (out.startsWith('.'))
        out[0] = '_';
    return out.isEmpty() ? QStringLiteral("file") : out;
}

QString unreadable(const QString& path, RegularFile::Status status, const QString& reason)
{
    const QString why = RegularFile::problem(path, status, reason);
    // The fallback message, for when RegularFile gives none.
    return why.isEmpty() ? QStringLiteral("Нет файла «%1».").arg(path) : why;
}

bool isBmp(const QString& path)
{
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

} // namespace

QString ExportResources::add(const QString& source, Kind kind)
{
    // A source seen before keeps its first name; the kind given now is ignored.
    if (const Resource* known = find(source))
        return known->name;
    Resource r;
    r.source = source;
    r.kind = kind;
    const QFileInfo info(source);
    QString base = portable(info.completeBaseName());
    QString suffix = info.suffix().toLower();
    if (kind == Picture && isBmp(source)) {
        QImageReader reader(source, "bmp");
        // Converted only if Qt can read the file as a BMP; otherwise it keeps its own suffix and
        // type.
        r.converted = reader.canRead();
        r.shown = r.converted;
        if (r.converted)
            suffix = QStringLiteral("png");
    }
    if (kind == Audio || kind == Video) {
        // A file that cannot be read is left to open(), which says why.
        const bool readable = RegularFile::check(source, maxFileBytes) == RegularFile::Ok;
        QString why;
        if (readable && transcode(&r, &why)) {
            suffix = kind == Audio ? QStringLiteral("mp3") : QStringLiteral("webm");
            ++m_transcoded;
        } else if (readable) {
            r.problem =
                QStringLiteral("Файл «%1» не удалось перевести в %2 (%3): он включён "
                               "как есть.")
                    .arg(source, kind == Audio ? QStringLiteral("MP3") : QStringLiteral("WebM"),
                         why);
        }
    }
    // The suffix is made portable too, and the name unique.
    r.name = uniqueName(QStringLiteral("media/") + base +
                        (suffix.isEmpty() ? QString() : '.' + portable(suffix)));
    if (r.converted)
        r.mediaType = QStringLiteral("image/png");
    else if (r.transcoded)
        r.mediaType = kind == Audio ? QStringLiteral("audio/mpeg") : QStringLiteral("video/webm");
    else
        r.mediaType = QMimeDatabase().mimeTypeForFile(source, QMimeDatabase::MatchExtension).name();
    // The map keeps the index into m_all.
    m_bySource.insert(source, m_all.size());
    m_all.append(r);
    return r.name;
}

bool ExportResources::transcode(Resource* r, QString* why)
{
    // Without a scratch folder, the system's temporary folder is used.
    const QString folder = m_scratchFolder.isEmpty() ? QDir::tempPath() : m_scratchFolder;
    // The pipeline writes into a file of its own, from its start (a muxer
    // goes back to its header), which then joins the others.
    FileHandle out = FileHandle::unnamedIn(folder, why);
    // The shared scratch file is made once, on the first transcoding.
    if (!m_scratch.isOpen() && out.isOpen())
        m_scratch = FileHandle::unnamedIn(folder, why);
    qint64 size = 0;
    if (!out.isOpen() || !m_scratch.isOpen() ||
        !MediaConversion::convert(r->source,
                                  r->kind == Audio ? MediaConversion::Mp3 : MediaConversion::WebM,
                                  out.fd(), &size, why) ||
        !FileHandle::copy(out.fd(), 0, size, m_scratch.fd(), m_scratchEnd, why))
        return false;
    r->transcoded = true;
    r->transcodedAt = m_scratchEnd;
    r->transcodedSize = size;
    m_scratchEnd += size;
    return true;
}

void ExportResources::markLinked(const QString& source)
{
    const auto it = m_bySource.constFind(source);
    if (it != m_bySource.constEnd())
        m_all[*it].linked = true;
}

const ExportResources::Resource* ExportResources::find(const QString& source) const
{
    const auto it = m_bySource.constFind(source);
    return it == m_bySource.constEnd() ? nullptr : &m_all[*it];
}

QString ExportResources::uniqueName(const QString& wanted)
{
    QString name = wanted;
    const qsizetype dot = wanted.lastIndexOf('.');
    // The counter goes before the last dot, but only if that dot is after the last slash:
    // "media/song.mp3" becomes "media/song-2.mp3", and "media/readme" becomes "media/readme-2".
    const qsizetype cut = dot > wanted.lastIndexOf('/') ? dot : wanted.size();
    // Compared case-folded, so names differing only in case count as taken.
    for (int k = 2; m_takenFolded.contains(name.toCaseFolded()); ++k)
        name = wanted.left(cut) + '-' + QString::number(k) + wanted.mid(cut);
    m_takenFolded.insert(name.toCaseFolded(), true);
    return name;
}

bool ExportResources::load(const Resource& resource, QByteArray* bytes, QString* why)
{
    RegularFile::Read read = RegularFile::read(resource.source, maxFileBytes);
    if (!read.ok()) {
        *why = unreadable(resource.source, read.status, read.reason);
        return false;
    }
    if (!resource.converted) {
        *bytes = std::move(read.bytes);
        return true;
    }
    QImage image;
    QBuffer png(bytes);
    // Decodes the bytes as BMP and writes PNG into *bytes through a QBuffer.
    if (!image.loadFromData(read.bytes, "BMP") || !png.open(QIODevice::WriteOnly) ||
        !image.save(&png, "PNG")) {
        *why = QStringLiteral("Рисунок «%1» не удалось перевести в PNG.").arg(resource.source);
        return false;
    }
    return true;
}

bool ExportResources::open(const Resource& resource, Range* range, QString* why) const
{
    // A transcoded resource is a range of the shared scratch file, which the range does not own.
    if (resource.transcoded) {
        range->fd = m_scratch.fd();
        range->offset = resource.transcodedAt;
        range->size = resource.transcodedSize;
        return true;
    }
    // Without blocking: a FIFO's open would wait for a writer.
    const QByteArray name = QFile::encodeName(resource.source);
    // The source is opened and then checked through the descriptor, so the check and the read see
    // the same file.
    FileHandle file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const int err = errno;
    struct stat st {};
    // Only a regular file within maxFileBytes is served.
    if (file.isOpen() && ::fstat(file.fd(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size <= maxFileBytes) {
        // The range owns the descriptor from here on.
        range->own = std::move(file);
        range->fd = range->own.fd();
        range->offset = 0;
        range->size = qint64(st.st_size);
        return true;
    }
    // The reader's words for why, as when the file is read whole.
    const RegularFile::Status status = RegularFile::check(resource.source, maxFileBytes);
    *why = unreadable(resource.source, status == RegularFile::Ok ? RegularFile::Failed : status,
                      QString::fromLocal8Bit(std::strerror(err)));
    return false;
}

bool ExportResources::compressible(const Resource& resource)
{
    static const QStringList compressed = {"image/png", "image/jpeg", "image/gif", "audio/mpeg",
                                           "video/webm"};
    // Formats that are compressed already are stored without deflating.
    return !compressed.contains(resource.mediaType);
}
