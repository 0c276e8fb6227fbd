#include "book/BookStore.h"

#include "book/RangeLine.h"
#include "formats/IniFile.h"
#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kGeneralInfo = QStringLiteral("General Info");

} // namespace

BookStore::BookStore() = default;
BookStore::~BookStore() = default;

const QString& BookStore::noDescription()
{
    static const QString s = QStringLiteral("(без описания)");
    return s;
}

bool BookStore::open(const QString& programFolder)
{
    m_folder = programFolder;
    const QString contentsPath = resolveBookPath(programFolder, "\\RES\\Resource03.Dat");
    if (!QFileInfo(contentsPath).isFile())
        return false;
    readContents(contentsPath);
    readRanges(resolveBookPath(programFolder, "\\RES\\Resource02.Dat"));
    readLinks(resolveBookPath(programFolder, "\\RES\\Resource04.Dat"));
    mapTexts(resolveBookPath(programFolder, "\\RES\\Resource01.Dat"));
    m_articleInfo = IniFile(resolveBookPath(programFolder, "\\RES\\arts.dat")).load();
    m_mediaInfo = IniFile(resolveBookPath(programFolder, "\\Pictures.Txt")).load();
    m_open = true;
    return true;
}

void BookStore::readContents(const QString& path)
{
    const QList<QByteArray> lines = readBookLines(path);
    m_contents.clear();
    m_firstOfNumber.clear();
    m_contents.reserve(lines.size() / 2 + 1);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ContentsPair p;
        p.number = Cp1251::decode(lines[i]);
        if (i + 1 < lines.size())
            p.title = Cp1251::decode(lines[i + 1]);
        m_firstOfNumber.insert(p.number,
                               m_firstOfNumber.value(p.number, int(m_contents.size()) + 1));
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
        RangeLine line;
        if (RangeLine::parse(l, &line) == RangeLine::Valid) {
            r.start = line.offset();
            r.length = line.length();
        }
        m_ranges.append(r);
    }
}

void BookStore::readLinks(const QString& path)
{
    m_links.clear();
    // A reader of article n stops at the first row of a greater article, so a
    // row counts for its article only when no earlier row has a greater one.
    int highest = std::numeric_limits<int>::min();
    for (const QByteArray& l : readBookLines(path)) {
        LinkRow row;
        if (!LinkRow::parse(Cp1251::decode(l), &row))
            continue;
        if (row.article >= highest)
            m_links[row.article].append(row);
        highest = std::max(highest, row.article);
    }
}

void BookStore::mapTexts(const QString& path)
{
    m_textFile = std::make_unique<QFile>(path);
    m_text = nullptr;
    m_textSize = 0;
    m_textCopy.clear();
    if (!m_textFile->open(QIODevice::ReadOnly))
        return;
    m_textSize = m_textFile->size();
    if (m_textSize == 0)
        return;
    m_text = m_textFile->map(0, m_textSize);
    if (!m_text) {
        m_textCopy = m_textFile->readAll();
        m_text = reinterpret_cast<const uchar*>(m_textCopy.constData());
        m_textSize = m_textCopy.size();
    }
    // The map stays valid after the handle is closed.
    m_textFile->close();
}

QString BookStore::outlineNumber(int n) const
{
    return n >= 1 && n <= pairCount() ? m_contents[n - 1].number : QString();
}

QByteArrayView BookStore::articleBytes(int n) const
{
    if (n < 1 || n > articleCount() || !m_text)
        return {};
    const Range& r = m_ranges[n - 1];
    if (r.length <= 0 || r.start >= m_textSize)
        return {};
    const qint64 len = std::min(r.length, m_textSize - r.start);
    return QByteArrayView(reinterpret_cast<const char*>(m_text + r.start), len);
}

QString BookStore::articleText(int n) const
{
    return Cp1251::decode(articleBytes(n));
}

const QList<LinkRow>& BookStore::linkRows(int n) const
{
    static const QList<LinkRow> none;
    const auto it = m_links.constFind(n);
    return it == m_links.constEnd() ? none : *it;
}

QString BookStore::articleDescription(const QString& outlineNumber) const
{
    return m_articleInfo.value(kGeneralInfo, outlineNumber, noDescription(), 100);
}

QString BookStore::mediaDescription(const QString& fileName) const
{
    return m_mediaInfo.value(kGeneralInfo, fileName, noDescription(), 100);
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
