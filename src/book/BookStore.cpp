#include "book/BookStore.h"

#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kGeneralInfo = QStringLiteral("General Info");

// The files whose change makes the book read afresh.
const char* const kBookFiles[] = {"\\RES\\Resource01.Dat", "\\RES\\Resource02.Dat",
                                  "\\RES\\Resource03.Dat", "\\RES\\Resource04.Dat",
                                  "\\RES\\arts.dat",       "\\Pictures.Txt"};

} // namespace

BookStore::BookStore() = default;
BookStore::~BookStore() = default;

const QString& BookStore::noDescription()
{
    static const QString s = QStringLiteral("(без описания)");
    return s;
}

QString BookStore::path(const char* name) const
{
    return resolveBookPath(m_folder, QString::fromLatin1(name));
}

bool BookStore::open(const QString& programFolder)
{
    m_folder = programFolder;
    m_open = false;
    ++m_generation;
    m_stamps = stamps();
    m_articleInfo.reset();
    m_mediaInfo.reset();
    m_links = LinkIndex(path("\\RES\\Resource04.Dat"));
    m_textPath = path("\\RES\\Resource01.Dat");
    const QString contentsPath = path("\\RES\\Resource03.Dat");
    if (!QFileInfo(contentsPath).isFile()) {
        m_contents.clear();
        m_firstOfNumber.clear();
        m_ranges.clear();
        return false;
    }
    readContents(contentsPath);
    readRanges(path("\\RES\\Resource02.Dat"));
    m_open = true;
    return true;
}

QList<BookStore::Stamp> BookStore::stamps() const
{
    QList<Stamp> out;
    for (const char* name : kBookFiles) {
        const QFileInfo info(path(name));
        out.append(info.exists() ? Stamp{info.size(), info.lastModified()} : Stamp{});
    }
    return out;
}

bool BookStore::reloadIfChanged()
{
    if (m_folder.isEmpty() || stamps() == m_stamps)
        return false;
    open(m_folder);
    return true;
}

void BookStore::readContents(const QString& path)
{
    const QList<QByteArray> lines = readBookLines(path);
    m_contents.clear();
    m_firstOfNumber.clear();
    m_contents.reserve(lines.size() / 2 + 1);
    m_firstOfNumber.reserve(lines.size() / 2 + 1);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ContentsPair p;
        p.number = Cp1251::decode(lines[i]);
        if (i + 1 < lines.size())
            p.title = Cp1251::decode(lines[i + 1]);
        if (!m_firstOfNumber.contains(p.number))
            m_firstOfNumber.insert(p.number, int(m_contents.size()) + 1);
        m_contents.append(p);
    }
}

void BookStore::readRanges(const QString& path)
{
    const QList<QByteArray> lines = readBookLines(path);
    m_ranges.clear();
    m_ranges.reserve(lines.size());
    for (const QByteArray& l : lines) {
        Range r;
        const qsizetype comma = l.indexOf(',');
        bool okStart = false, okEnd = false;
        const QByteArrayView line(l);
        const qint64 start = comma < 0 ? 0 : line.first(comma).trimmed().toLongLong(&okStart);
        const qint64 end = comma < 0 ? 0 : line.sliced(comma + 1).trimmed().toLongLong(&okEnd);
        if (okStart && okEnd && start >= 1 && end > start) {
            r.start = start - 1;
            r.length = end - start;
        }
        m_ranges.append(r);
    }
}

QString BookStore::outlineNumber(int n) const
{
    return n >= 1 && n <= pairCount() ? m_contents[n - 1].number : QString();
}

bool BookStore::articleRange(int n, qint64* start, qint64* length) const
{
    if (n < 1 || n > articleCount())
        return false;
    const Range& r = m_ranges[n - 1];
    *start = r.start;
    *length = r.length;
    return r.length > 0;
}

QByteArray BookStore::readText(qint64 start, qint64 length) const
{
    QFile f(m_textPath);
    if (length <= 0 || !f.open(QIODevice::ReadOnly) || start >= f.size() || !f.seek(start))
        return {};
    return f.read(std::min(length, f.size() - start));
}

QByteArray BookStore::articleBytes(int n) const
{
    qint64 start = 0, length = 0;
    return articleRange(n, &start, &length) ? readText(start, length) : QByteArray();
}

QString BookStore::articleText(int n) const
{
    return Cp1251::decode(articleBytes(n));
}

const QList<LinkRow>& BookStore::linkRows(int n) const
{
    return m_links.rows(n);
}

QString BookStore::articleDescription(const QString& outlineNumber) const
{
    if (!m_articleInfo)
        m_articleInfo.emplace(path("\\RES\\arts.dat"), kGeneralInfo);
    return m_articleInfo->value(outlineNumber, noDescription(), 100);
}

QString BookStore::mediaDescription(const QString& fileName) const
{
    if (!m_mediaInfo)
        m_mediaInfo.emplace(path("\\Pictures.Txt"), kGeneralInfo);
    return m_mediaInfo->value(fileName, noDescription(), 100);
}

QString BookStore::resolveTarget(QChar kind, const QString& target, const QString& mediaFolder)
{
    if (kind == 'M')
        return mediaFolder + target;
    if (kind == 'P') {
        if (target.contains(QLatin1String("^<MEDIADIR>")))
            return '^' + mediaFolder + target.mid(11);
        return target;
    }
    return target;
}
