#include "export/ExportResources.h"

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
    r.name = uniqueName(QStringLiteral("media/") + base +
                        (suffix.isEmpty() ? QString() : '.' + portable(suffix)));
    if (r.converted)
        r.mediaType = QStringLiteral("image/png");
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
