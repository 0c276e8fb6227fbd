/*
 * Reads a compiled book from its program folder. open resolves the file paths, stamps the book
 * files, and reads the contents and range files whole into byte arrays. It keeps line views into
 * those arrays and only checks the text, link and description files. Pairs and range lines are
 * decoded from the views on each call. The decoded contents list and the two description indexes
 * stay cached in mutable members until the next open. reloadIfChanged compares fresh stamps with
 * those taken at open and reopens on any difference. Problems gather from every read and check
 * until takeProblems hands them over.
 */
#include "book/BookStore.h"

#include "book/RangeLine.h"

#include "book/ProgramCommand.h"
#include "formats/BookLimits.h"
#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"
#include "formats/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// The section name that both articleInfo and mediaInfo index.
const QString kGeneralInfo = QStringLiteral("General Info");

// The files whose change makes the book read afresh.
const QString* const kBookFiles[] = {&BookFiles::texts,        &BookFiles::ranges,
                                     &BookFiles::contents,     &BookFiles::links,
                                     &BookFiles::descriptions, &BookFiles::pictures};

// A contents line as the reader shows it: a damaged line of megabytes would
// cost every list that shows it.
QByteArrayView shownPart(QByteArrayView line)
{
    // For example, a 5000-byte line is cut to its first kTitleChars bytes before decoding; a
    // shorter line passes whole.
    return line.first(std::min<qsizetype>(line.size(), BookLimits::kTitleChars));
}

// The files read when they are first asked for, with their bounds.
struct LaterFile {
    const QString* name;
    qint64 limit;
};
// Each entry is checked at open through checkLaterFiles against its limit; the texts entry passes
// -1 as its bound.
const LaterFile kLaterFiles[] = {{&BookFiles::texts, -1},
                                 {&BookFiles::links, BookLimits::kLinksBytes},
                                 {&BookFiles::descriptions, BookLimits::kDescriptionBytes},
                                 {&BookFiles::pictures, BookLimits::kDescriptionBytes}};

} // namespace

BookStore::BookStore() = default;
BookStore::~BookStore() = default;

BookStore& BookStore::operator=(BookStore&& other) noexcept
{
    // The line lists point into the byte arrays, whose buffers move with them.
    m_open = other.m_open;
    // The result is greater than both generations, so a cache tied to either store lets go. For
    // example, this at 3 and other at 5 gives 6.
    m_generation = std::max(m_generation, other.m_generation) + 1;
    m_folder = std::move(other.m_folder);
    m_stamps = std::move(other.m_stamps);
    m_contentsBytes = std::move(other.m_contentsBytes);
    m_pairLines = std::move(other.m_pairLines);
    m_contents = std::move(other.m_contents);
    m_rangeBytes = std::move(other.m_rangeBytes);
    m_rangeLines = std::move(other.m_rangeLines);
    m_textPath = std::move(other.m_textPath);
    m_links = std::move(other.m_links);
    m_articleInfo = std::move(other.m_articleInfo);
    m_mediaInfo = std::move(other.m_mediaInfo);
    m_problems = std::move(other.m_problems);
    // The moved-from store reports itself unopened, so it is not read as a book.
    other.m_open = false;
    return *this;
}

QString BookStore::unopenedMessage()
{
    return QStringLiteral("Orvanta завершает работу. Возможно, не была произведена компиляция.");
}

QString BookStore::contentsLost(const QString& path)
{
    return QStringLiteral("Файл содержания «%1» пропал или стал недоступен во время чтения. "
                          "Содержание показано таким, каким было прочитано.")
        .arg(QDir::toNativeSeparators(path));
}

const QString& BookStore::noDescription()
{
    static const QString s = QStringLiteral("(без описания)");
    return s;
}

QString BookStore::path(const QString& name) const
{
    return resolveBookPath(m_folder, name);
}

bool BookStore::open(const QString& programFolder)
{
    m_folder = programFolder;
    m_open = false;
    // Every open counts as a new reading, even one that fails, so caches keyed on the generation
    // drop their texts.
    ++m_generation;
    m_stampPaths.clear();
    // m_stampPaths is cleared just before, so every book file is looked for afresh. The stamps are
    // taken before anything is read, so a file that changes during reading differs at the next
    // reloadIfChanged.
    m_stamps = stamps();
    m_articleInfo.reset();
    m_mediaInfo.reset();
    m_links = LinkIndex(path(BookFiles::links));
    m_textPath = path(BookFiles::texts);
    const QString contentsPath = path(BookFiles::contents);
    m_contents.reset();
    m_pairLines.clear();
    m_contentsBytes.clear();
    m_rangeLines.clear();
    m_rangeBytes.clear();
    m_problems.clear();
    // Only a missing or non-regular contents file fails the open. Any other status reads on, and
    // readWhole notes the problem. All members were cleared above, so a failed open leaves an
    // empty, unopened store.
    const RegularFile::Status contents = RegularFile::check(contentsPath);
    if (contents == RegularFile::Missing || contents == RegularFile::NotRegular)
        return false;
    readContents(contentsPath);
    readRanges(path(BookFiles::ranges));
    checkLaterFiles();
    m_open = true;
    return true;
}

void BookStore::note(const QString& path, RegularFile::Status status, const QString& reason)
{
    const QString problem = RegularFile::problem(path, status, reason);
    // An empty text means nothing to report. The contains test keeps each problem once until
    // takeProblems empties the list.
    if (!problem.isEmpty() && !m_problems.contains(problem))
        m_problems.append(problem);
}

QByteArray BookStore::readWhole(const QString& path, qint64 limit)
{
    RegularFile::Read r = RegularFile::read(path, limit);
    note(path, r.status, r.reason);
    return std::move(r.bytes);
}

void BookStore::checkLaterFiles()
{
    for (const LaterFile& f : kLaterFiles) {
        const QString p = path(*f.name);
        // The files are only checked here, so an unreadable one is reported at open although it is
        // read later.
        note(p, RegularFile::check(p, f.limit));
    }
}

QStringList BookStore::takeProblems()
{
    // The list is handed over and left empty, so a problem is reported once per occurrence.
    return std::exchange(m_problems, {});
}

QList<BookStore::Stamp> BookStore::stamps() const
{
    // One stat per file: a display asks at every article.
    QList<Stamp> out;
    out.reserve(std::size(kBookFiles));
    for (const QString* name : kBookFiles)
        out.append(FileStamp::of(stampPath(*name)));
    return out;
}

QString BookStore::stampPath(const QString& name) const
{
    // Only paths that existed are remembered. A missing file is resolved again on every call, so
    // it is found once it appears, and its stamp then changes.
    if (const auto known = m_stampPaths.constFind(name); known != m_stampPaths.cend())
        return *known;
    const QString found = path(name);
    if (QFileInfo::exists(found))
        m_stampPaths.insert(name, found);
    return found;
}

bool BookStore::reloadIfChanged()
{
    // With no folder ever opened there is nothing to compare. Equal stamp lists mean no book file
    // changed size or time.
    if (m_folder.isEmpty() || stamps() == m_stamps)
        return false;
    const QString contentsPath = path(BookFiles::contents);
    // The stamps are renewed so the same loss is not reported on every call. The old contents,
    // ranges and paths stay in use.
    if (m_open && !RegularFile::isRegular(contentsPath)) {
        // The book goes on as it was read: a tree emptied under the reader
        // would leave nothing to read.
        m_stamps = stamps();
        m_problems.append(contentsLost(contentsPath));
        return false;
    }
    // When the store is not open, open is retried here, and true is returned whatever open gave.
    open(m_folder);
    return true;
}

void BookStore::readContents(const QString& path)
{
    m_contentsBytes = readWhole(path, BookLimits::kContentsBytes);
    // The views point into m_contentsBytes, which must outlive them. An odd count gets an empty
    // title view, so 5 lines become 6 and make 3 pairs.
    m_pairLines = splitBookLines(m_contentsBytes);
    // A last number line without a title line pairs with an empty title.
    if (m_pairLines.size() % 2)
        m_pairLines.append(QByteArrayView());
}

void BookStore::readRanges(const QString& path)
{
    m_rangeBytes = readWhole(path, BookLimits::kRangesBytes);
    // One view per line into m_rangeBytes; line n - 1 belongs to article n, and articleCount is
    // their number.
    m_rangeLines = splitBookLines(m_rangeBytes);
}

QByteArrayView BookStore::pairLine(int n, int which) const
{
    return n >= 1 && n <= pairCount() ? m_pairLines[2 * (n - 1) + which] : QByteArrayView();
}

QByteArrayView BookStore::numberBytes(int n) const
{
    return pairLine(n, 0);
}

QString BookStore::pairTitle(int n) const
{
    return Cp1251::decode(shownPart(pairLine(n, 1)));
}

const QList<ContentsPair>& BookStore::contents() const
{
    // The list is built once from the pair views and kept until open resets m_contents.
    if (!m_contents) {
        QList<ContentsPair> pairs;
        pairs.reserve(pairCount());
        for (int n = 1; n <= pairCount(); ++n)
            pairs.append({outlineNumber(n), pairTitle(n)});
        m_contents = std::move(pairs);
    }
    return *m_contents;
}

int BookStore::articleOfNumber(const QString& number) const
{
    // Encoding and decoding back must give the same string. A character the code page cannot hold
    // comes back different, so the number cannot match any stored bytes.
    const QByteArray bytes = Cp1251::encode(number);
    // A number with a character the code page lacks stands in no contents file.
    if (Cp1251::decode(bytes) != number)
        return 0;
    // A linear scan over the raw bytes, with no decoding per pair; the first equal pair wins.
    for (int n = 1; n <= pairCount(); ++n) {
        if (numberBytes(n) == QByteArrayView(bytes))
            return n;
    }
    return 0;
}

QString BookStore::outlineNumber(int n) const
{
    return Cp1251::decode(shownPart(numberBytes(n)));
}

// Line n of the range file: "start,end", start counting the first byte as 1.
bool BookStore::articleRange(int n, qint64* start, qint64* length) const
{
    *start = 0;
    *length = 0;
    // An article beyond the range lines has no text, even when the contents file lists it.
    if (n < 1 || n > articleCount())
        return false;
    RangeLine line;
    // A line that fails to parse, or that gives a zero length, counts as no text.
    if (RangeLine::parse(m_rangeLines[n - 1], &line) != RangeLine::Valid || line.length() == 0)
        return false;
    *start = line.offset();
    *length = line.length();
    return true;
}

QByteArray BookStore::readText(qint64 start, qint64 length) const
{
    // Each call opens the text file for one positioned read, bounded by kArticleBytes.
    return RegularFile::readAt(m_textPath, start, length, BookLimits::kArticleBytes).bytes;
}

QByteArray BookStore::articleBytes(int n) const
{
    qint64 start = 0, length = 0;
    // start and length are set to 0 before the test, so a failed range reads nothing.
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

const BookIniIndex& BookStore::articleInfo() const
{
    if (!m_articleInfo)
        m_articleInfo.emplace(path(BookFiles::descriptions), kGeneralInfo,
                              BookLimits::kDescriptionBytes);
    return *m_articleInfo;
}

const BookIniIndex& BookStore::mediaInfo() const
{
    if (!m_mediaInfo)
        m_mediaInfo.emplace(path(BookFiles::pictures), kGeneralInfo, BookLimits::kDescriptionBytes);
    return *m_mediaInfo;
}

QString BookStore::articleDescription(const QString& outlineNumber) const
{
    return articleInfo().value(outlineNumber, noDescription(), descriptionCapacity);
}

QString BookStore::mediaDescription(const QString& fileName) const
{
    return mediaInfo().value(fileName, noDescription(), descriptionCapacity);
}

bool BookStore::staysInBook(const QString& name, const QString& mediaFolder,
                            const QString& programFolder)
{
    // Of a program only its path counts; its arguments are no path of ours.
    const QString file = LinkKind::isProgram(name) ? ProgramCommand::split(name).program : name;
    return staysInside(mediaFolder, file, {mediaFolder, programFolder});
}

QString BookStore::resolveTarget(QChar kind, const QString& target, const QString& mediaFolder,
                                 const QString& programFolder)
{
    // A media target that does not stay in the book resolves to an empty string, not to its raw
    // form.
    if (kind == 'M')
        return staysInBook(target, mediaFolder, programFolder) ? mediaFolder + target : QString();
    if (kind == 'P') {
        // A program target without the marker passes unchanged and gets no containment check.
        if (!target.contains(QLatin1String("^<MEDIADIR>")))
            return target;
        // 11 is the length of "^<MEDIADIR>". The rest is checked, then rejoined behind "^" and the
        // media folder.
        const QString name = target.mid(11);
        return staysInBook(name, mediaFolder, programFolder) ? '^' + mediaFolder + name : QString();
    }
    return target;
}
