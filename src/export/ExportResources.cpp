#include "export/ExportResources.h"

#include "export/MediaConversion.h"
#include "formats/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>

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
    while (out.startsWith('.'))
        out[0] = '_';
    return out.isEmpty() ? QStringLiteral("file") : out;
}

bool isBmp(const QString& path)
{
    return path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

} // namespace

QString ExportResources::add(const QString& source, Kind kind)
{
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
        r.converted = reader.canRead();
        r.shown = r.converted;
        if (r.converted)
            suffix = QStringLiteral("png");
    }
    if (kind == Audio || kind == Video) {
        // A file that cannot be read is left to load(), which says why.
        const RegularFile::Read read = RegularFile::read(source, maxFileBytes);
        QString why;
        if (read.ok() &&
            MediaConversion::convert(read.bytes,
                                     kind == Audio ? MediaConversion::Mp3 : MediaConversion::WebM,
                                     &r.transcoded, &why)) {
            suffix = kind == Audio ? QStringLiteral("mp3") : QStringLiteral("webm");
            ++m_transcoded;
        } else if (read.ok()) {
            r.problem =
                QStringLiteral("Файл «%1» не удалось перевести в %2 (%3): он включён "
                               "как есть.")
                    .arg(source, kind == Audio ? QStringLiteral("MP3") : QStringLiteral("WebM"),
                         why);
        }
    }
    r.name = uniqueName(QStringLiteral("media/") + base +
                        (suffix.isEmpty() ? QString() : '.' + portable(suffix)));
    if (r.converted)
        r.mediaType = QStringLiteral("image/png");
    else if (!r.transcoded.isEmpty())
        r.mediaType = kind == Audio ? QStringLiteral("audio/mpeg") : QStringLiteral("video/webm");
    else
        r.mediaType = QMimeDatabase().mimeTypeForFile(source, QMimeDatabase::MatchExtension).name();
    m_bySource.insert(source, m_all.size());
    m_all.append(r);
    return r.name;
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
    const qsizetype cut = dot > wanted.lastIndexOf('/') ? dot : wanted.size();
    for (int k = 2; m_takenFolded.contains(name.toCaseFolded()); ++k)
        name = wanted.left(cut) + '-' + QString::number(k) + wanted.mid(cut);
    m_takenFolded.insert(name.toCaseFolded(), true);
    return name;
}

bool ExportResources::load(const Resource& resource, QByteArray* bytes, QString* why)
{
    if (!resource.transcoded.isEmpty()) {
        *bytes = resource.transcoded;
        return true;
    }
    RegularFile::Read read = RegularFile::read(resource.source, maxFileBytes);
    if (!read.ok()) {
        *why = RegularFile::problem(resource.source, read.status, read.reason);
        if (why->isEmpty())
            *why = QStringLiteral("Нет файла «%1».").arg(resource.source);
        return false;
    }
    if (!resource.converted) {
        *bytes = std::move(read.bytes);
        return true;
    }
    QImage image;
    QBuffer png(bytes);
    if (!image.loadFromData(read.bytes, "BMP") || !png.open(QIODevice::WriteOnly) ||
        !image.save(&png, "PNG")) {
        *why = QStringLiteral("Рисунок «%1» не удалось перевести в PNG.").arg(resource.source);
        return false;
    }
    return true;
}
