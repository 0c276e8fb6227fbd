/*
 * Checks a book folder the way the reader would use it and gathers problems into a
 * BookCheckReport. Checker::run opens the book through BookStore and lists its articles. It then
 * checks the book as a whole: file readability and code page, the media folder, text ranges, the
 * link file rows, the subject index and the descriptions. Last it checks each article in turn: its
 * contents pair, range, text bytes, markers, and each link with its target. Every problem goes
 * through add, which counts it per kind but keeps only as many as shownPerKind allows. flush hands
 * each group (the book, then each article) on sorted by file and line. Several steps fill state
 * that later ones read, so the call order in run matters.
 */
#include "check/BookCheck.h"

#include "book/ArticleBlocks.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/ContentsTree.h"
#include "book/LinkIndex.h"
#include "book/LinkRow.h"
#include "book/LinkTables.h"
#include "book/ProgramCommand.h"
#include "book/RangeLine.h"
#include "formats/BookLimits.h"
#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"
#include "formats/RegularFile.h"
#include "media/PictureDecoder.h"
#include "search/IndexTarget.h"
#include "search/SubjectIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <concepts>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

using P = BookProblem;

// The book's file names serve both to build paths and as the file named in each problem. fileOrder
// ranks four of them.
const QString kTexts = BookFiles::texts;
const QString kRanges = BookFiles::ranges;
const QString kContents = BookFiles::contents;
const QString kLinks = BookFiles::links;
const QString kArts = BookFiles::descriptions;
const QString kPictures = BookFiles::pictures;
const QString kIndex = BookFiles::index;
const QString kConfig = BookFiles::config;
// The section under which description problems get their key, as "[General Info] key".
const QString kGeneralInfo = QStringLiteral("General Info");
// The index section that holds ITEMS and the ITEMn section names.
const QString kRoot = QStringLiteral("ROOT");

// The format's limits (per article, and of the book); the reader goes beyond them.
constexpr int kMaxMarkers = 128;
constexpr int kMaxArticleLinks = 500;
constexpr int kMaxMediaLinks = 255;
// Used both as the 16-bit bound of link row fields and as the highest marker position the narrower
// readers handle.
constexpr int kMaxOffset = LinkRow::maxField; // 16-bit positions
constexpr int kMaxArticles = 32000;
// Problems of one group held for their order at most; more go out in pieces.
constexpr size_t kGroupPiece = 4096;
// How much of the text file is looked at to tell its code page.
constexpr qint64 kEncodingSample = 1024 * 1024;

// A row whose numbers are whole numbers but one of them lies outside the
// file's 16-bit fields: the reader refuses it as damage.
bool hasWideNumber(const QString& row)
{
    // Only the whole-number fields 0, 2 and 3 are tested, and only when the row has at least five
    // comma-separated fields. A non-numeric one makes the row plainly malformed rather than wide,
    // so the function returns false.
    const QStringList f = row.split(',');
    if (f.size() < 5)
        return false;
    bool wide = false;
    for (int i : {0, 2, 3}) {
        bool ok = false;
        const qlonglong n = f[i].trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        wide = wide || n < LinkRow::minField || n > LinkRow::maxField;
    }
    return wide;
}

// A piece of the book's text for a message: one line, at most 40 characters.
QString excerpt(const QString& text)
{
    // simplified turns line breaks and runs of spaces into single spaces. A 50-character result
    // becomes its first 39 characters plus "…", 40 in all.
    const QString t = text.simplified();
    return t.size() > 40 ? t.left(39) + QChar(0x2026) : t;
}

// A byte that Windows-1251 does not turn into a character a reader can see:
// 0x98 has no character, and control characters other than CR, LF and tab.
bool isBadByte(unsigned char b)
{
    // The scalar rule for the vectorised test in findBadBytes; the two must agree.
    return b == 0x98 || b == 0x7F || (b < 0x20 && b != '\r' && b != '\n' && b != '\t');
}

// first stays -1 when the article has no bad byte; count counts every bad byte, not just distinct
// values.
struct BadBytes {
    qsizetype first = -1;
    qsizetype count = 0;
};

// The bad bytes of an article: where the first stands and how many there are.
BadBytes findBadBytes(QByteArrayView bytes)
{
    BadBytes found;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: a book's text almost never holds one.
    const __m128i below20 = _mm_set1_epi8(0x1F), tab = _mm_set1_epi8('\t'),
                  lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), del = _mm_set1_epi8(0x7F),
                  none = _mm_set1_epi8(char(0x98));
    // Only whole 16-byte blocks go here. The tail, or every byte when SSE2 is absent, goes through
    // the loop at the end.
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Unsigned min with 0x1F equals the byte only when the byte is at most 0x1F. For 0x41 the
        // min is 0x1F, so it is not a control byte.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, below20), v);
        const __m128i blank = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cr));
        // Control bytes other than tab, LF and CR, plus 0x7F and 0x98: the same set as isBadByte.
        const __m128i bad =
            _mm_or_si128(_mm_andnot_si128(blank, control),
                         _mm_or_si128(_mm_cmpeq_epi8(v, del), _mm_cmpeq_epi8(v, none)));
        // Bit k of the mask stands for byte i + k. With mask 0b1010, the first bad byte is i + 1
        // and the count grows by 2.
        if (const unsigned mask = unsigned(_mm_movemask_epi8(bad))) {
            // Blocks are scanned in order, so the first block with a bad byte fixes first for
            // good.
            if (found.first < 0)
                found.first = i + __builtin_ctz(mask);
            found.count += __builtin_popcount(mask);
        }
    }
#endif
    // Starts where the block loop stopped; without SSE2, i is still 0 and every byte is tested
    // here.
    for (; i < bytes.size(); ++i) {
        if (!isBadByte(p[i]))
            continue;
        if (found.first < 0)
            found.first = i;
        ++found.count;
    }
    return found;
}

// The same for a character decoded from the book (0x98 decodes to U+0098).
bool isBadChar(QChar c)
{
    // Other_Control covers both C0 and C1 controls, including DEL and U+0098. The replacement
    // character marks a byte that did not decode.
    return (c.category() == QChar::Other_Control && c != '\t' && c != '\r' && c != '\n') ||
           c == QChar::ReplacementCharacter;
}

// Position of the first bad character, or -1. Callers show it 1-based.
qsizetype firstBadChar(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBadChar(text[i]))
            return i;
    }
    return -1;
}

// Bytes that are UTF-8 through and through: multi-byte sequences and no
// byte above 0x7F outside one. Windows-1251 Russian text almost never is.
bool looksLikeUtf8(QByteArrayView bytes)
{
    // sequences counts well-formed multi-byte sequences; stray counts high bytes that start none.
    qsizetype sequences = 0, stray = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // A lead byte C2–DF needs 1 continuation byte, E0–EF needs 2, and F0–F4 needs 3. Anything
        // else above 0x7F (80–C1, F5–FF) cannot start a sequence.
        const int follow = b >= 0xC2 && b <= 0xDF   ? 1
                           : b >= 0xE0 && b <= 0xEF ? 2
                           : b >= 0xF0 && b <= 0xF4 ? 3
                                                    : -1;
        bool ok = follow > 0;
        for (int k = 1; ok && k <= follow; ++k)
            ok = i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (ok) {
            ++sequences;
            i += follow + 1;
        } else {
            // A failed lead byte is counted as stray and scanning resumes at the next byte. For E0
            // E0, the first E0 lacks its continuation bytes and becomes one stray.
            ++stray;
            ++i;
        }
    }
    // A sequence cut at the end of a sample is no evidence against.
    return sequences >= 4 && stray <= 1;
}

// A number of the subject index that the reader reads as 0 although the
// value is not 0: negative, not a number, beyond its 16 bits.
bool isBadIndexNumber(const QString& value)
{
    // Only values that read as 0 can be bad. A value that reads as non-zero was understood, so it
    // is not reported.
    if (SubjectIndex::readNumber(value) != 0)
        return false;
    QString s = value.trimmed();
    if (s.startsWith('+') || s.startsWith('-'))
        s.remove(0, 1);
    // Counts the leading digits after an optional sign. "-5" has digit "5", which is not all
    // zeros, so it is bad. "00" and "0x10" start with zeros only, so they are real zeros.
    qsizetype digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9')
        ++digits;
    // No digits at all (a word, or nothing) means the 0 was not written.
    if (digits == 0)
        return true;
    // Digits that read as 0 are a zero, whatever follows them.
    return s.left(digits).count('0') != digits;
}

// name points at a string literal; start is counted in the text before any marker is removed.
struct MarkerSpan {
    qsizetype start = 0; // in the stored text
    const char* name = "";
};

// Where each marker that the display removes stood in the stored text. The
// header pass removes its markers left to right, each removal moving the
// later ones back by a marker's length; the bullet pass then runs on the
// text without header markers, after the last header.
QList<MarkerSpan> storedMarkers(const ArticleMarkup& m)
{
    // Header positions were recorded after earlier headers were removed, so header j moves forward
    // by j marker lengths. With a marker length of 8, headers shown at 0 and 10 stood at 0 and 18.
    // Each bullet also moves past every header and the bullets before it.
    constexpr qsizetype len = ArticleMarkup::markerLength;
    QList<MarkerSpan> spans;
    for (qsizetype j = 0; j < m.headerPositions.size(); ++j)
        spans.append({m.headerPositions[j] + len * j, "<HEADER>"});
    const qsizetype headers = len * m.headerPositions.size();
    for (qsizetype j = 0; j < m.bulletPositions.size(); ++j)
        spans.append({m.bulletPositions[j] + len * j + headers, "<BULLET>"});
    return spans;
}

// What a file link does when its file is missing, by the kind its target names.
QString missingFileEffect(const QString& target, bool document)
{
    // A document is tested first, then video, audio and program. A target that matches several
    // kinds gets the first effect.
    if (document)
        return QStringLiteral("документ не откроется");
    if (LinkKind::isVideo(target))
        return QStringLiteral("видео не проиграется");
    if (LinkKind::isAudio(target))
        return QStringLiteral("звук не проиграется");
    if (LinkKind::isProgram(target))
        return QStringLiteral("программа не запустится");
    return QStringLiteral("рисунок не покажется, миниатюра пуста");
}

// A picture link as the reader follows it: shown as a picture.
bool isShownPicture(const QString& target)
{
    // A target that also matches video, audio or program is followed as that kind, not shown as a
    // picture.
    return LinkKind::isPicture(target) && !LinkKind::isVideo(target) &&
           !LinkKind::isAudio(target) && !LinkKind::isProgram(target);
}

// The line of the link file as the reader splits it: at LF, without its CR.
QByteArrayView withoutLineEnd(QByteArrayView line)
{
    // Only one trailing CR is removed; the LF itself was already cut by the caller.
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// The order of a book's files within one article's problems.
int fileOrder(const QString& file)
{
    // Files not in the list, such as the empty name of book-wide problems, get -1 and sort before
    // all of these.
    static const QStringList files{kContents, kRanges, kTexts, kLinks};
    return int(files.indexOf(file));
}

// One line of the link file with a row on it, as the reader scans the file.
struct RowLine {
    // Read rows are shown. OutOfOrder rows parsed but stand after a row of a greater article.
    // Unparsed rows failed LinkRow::parse.
    enum State : quint8 { Read, OutOfOrder, Unparsed };
    int article = 0; // the article it names (for an unparsed row, its first field)
    int line = 0;    // 1-based
    // offset and length point into m_linkBytes, without the CR. A row is decoded again when needed
    // instead of kept as text.
    quint32 offset = 0;
    quint32 length = 0;
    // Taken as the scan's highest counted article before this row. checkRowLine names it for an
    // out-of-order row.
    int aheadArticle = 0; // the greatest article of the rows before it
    int aheadLine = 0;
    State state = Read;
};

// One Checker serves one run. It owns the opened book, the report, the group of problems being
// gathered and bounded caches of what the disk said.
class Checker {
public:
    // m_options is held by reference, so the options must outlive the Checker. BookCheck::run
    // keeps them for the whole call.
    Checker(const QString& folder, const QString& mediaFolder, const BookCheck::Options& options)
        : m_folder(QDir(folder).absolutePath()), m_mediaFolder(mediaFolder), m_options(options)
    {
    }

    BookCheckReport run();

private:
    // One read row of the article being checked, where the view shows it.
    struct Link {
        // Counts only the article's read rows. Messages and BookProblem::link show it plus one.
        int index = 0; // among the article's read rows, 0-based
        int line = 0;
        LinkRow row;
        // Where the view colours the row: positions mapped from the stored text to the shown text,
        // with the row's colour.
        LinkTables::Span span;
    };
    // What is kept of a read row for the overlaps: its place only.
    struct Place {
        int start = 0;
        int end = 0;
        int line = 0;
        LinkTables::Span span;
        QChar kind;
    };
    struct ArticleState {
        int article = 0;
        // Byte count of the article's text. In Windows-1251 each byte is one character, so it is
        // also the decoded length that row positions are checked against.
        int storedLength = 0; // the text as stored, markers included
        ArticleMarkup markup;
        QList<MarkerSpan> markers;
    };

    // cancel may be unset. It is polled between articles, between link rows and between index
    // sections.
    bool cancelled() const { return m_options.cancel && m_options.cancel->load(); }
    QString path(const QString& name) const { return resolveBookPath(m_folder, '\\' + name); }
    // Counts the problem; it is kept (and its message made) only while its
    // kind has not reached the number shown.
    template <std::invocable Message>
    BookProblem& add(P::Kind kind, int article, const QString& file, int line, Message&& message);
    // The lambda captures m by reference. add calls it before returning, so the reference is still
    // valid.
    BookProblem& add(P::Kind kind, int article, const QString& file, int line, const QString& m)
    {
        return add(kind, article, file, line, [&] { return m; });
    }
    // Hands on the problems of the group found so far, in report order.
    void flush();

    void start();
    void checkFiles();
    // Reports a file that is there but is not read; false then.
    bool checkReadable(const QString& name, qint64 limit, const QString& effect);
    void checkEncoding(const QString& name, QByteArrayView bytes, const QString& effect);
    void readRanges();
    void scanLinkRows();
    void reportBookRow(const RowLine& r, QByteArrayView text);
    void checkIndex();
    void checkIndexNumbers(const IniDocument& ini);
    void checkIndexSection(const SubjectIndex& index, int i, const IniDocument& ini);
    void checkDescriptions();

    void checkArticle(int n);
    void checkPair(int n);
    void checkRange(int n);
    void checkBytes(int n, QByteArrayView bytes);
    void checkMarkers(const ArticleState& a);
    void checkLinks(const ArticleState& a);
    void checkRowLine(const ArticleState& a, const RowLine& r);
    void checkRow(const ArticleState& a, const Link& l);
    void checkTarget(const ArticleState& a, const Link& l);
    void checkArticleTarget(const ArticleState& a, const Link& l);
    void checkFileTarget(const ArticleState& a, const Link& l);
    void checkDescribed(const ArticleState& a, const Link& l, const QString& file, bool described);
    // Whether arts.dat describes the article, asked of the book once.
    bool articleDescribed(int article);
    // False (and the problem reported) when the link's file is missing.
    bool mediaFileFound(const ArticleState& a, const Link& l, const QString& resolved);
    bool commandFileFound(const ArticleState& a, const Link& l, const QString& commandLine);
    void checkOverlaps(const ArticleState& a, const std::vector<Place>& places);
    // The file's real path, found case by case on the disk once for each name.
    QString nativeFile(const QString& file);
    // Counts the file; false when it is missing.
    bool fileExists(const QString& native);
    bool pictureDecodes(const QString& native);

    // "ссылка 3 «в никуда»".
    QString linkName(const ArticleState& a, const Link& l) const;
    template <class Message>
    BookProblem& addLink(P::Kind kind, const ArticleState& a, const Link& l, Message&& message);
    int articleOf(const QString& number);
    QString resolvedTarget(QChar kind, const QString& target);

    QString m_folder;
    QString m_mediaFolder;
    const BookCheck::Options& m_options;
    BookStore m_book;
    // Declared after m_book so m_book is built first. ArticleBlocks is given it at construction.
    ArticleBlocks m_texts{m_book}; // the articles read in large blocks, in order
    BookCheckReport m_report;
    // Set false when the media folder is missing. fileExists and pictureDecodes then report every
    // file as present so no false problems appear.
    bool m_checkFiles = true;
    bool m_textsRead = true;
    bool m_rangesRead = false;
    bool m_linksRead = true;
    // -1 while the text file was not readable. Range checks against the end of the text are then
    // skipped.
    qint64 m_textSize = -1;
    // The group being found (an article, or the book as a whole) and its
    // problems kept so far.
    std::vector<BookProblem> m_group;
    // add returns a reference even for a problem it does not keep, so callers can always set key
    // or viewStart. Those writes land here and are wiped at the next dropped problem.
    BookProblem m_dropped; // where a problem not kept is made
    ContentsTree m_tree;
    // Next unmatched node of m_tree. checkPair advances it, which works only because articles are
    // checked in order from 1.
    qsizetype m_nextNode = 0;
    // Outline numbers of pairs that got a node, used to tell a duplicate number from a missing
    // parent.
    QSet<QString> m_numbersAdded;
    qsizetype m_contentsLines = 0;
    QByteArray m_rangeBytes;
    // Views into m_rangeBytes, which must stay alive and unchanged while they are used.
    QList<QByteArrayView> m_rangeLines;
    QHash<int, QString> m_rangeOverlap; // article -> the overlap's message
    QByteArray m_linkBytes;
    // Stable-sorted by article after the scan, so each article's rows stay in line order.
    // checkLinks finds them by binary search.
    std::vector<RowLine> m_rows; // rows of known articles, by article then line
    // The first article of each number line, by its bytes, as the book store
    // finds it (which it does by a scan: too slow for every link of a large book).
    QHash<QByteArray, int> m_firstOfNumber;
    // Bounded caches of what the disk said: a book may name millions of files.
    QHash<QString, QString> m_nativeFiles;
    QHash<QString, int> m_articleOf;
    // Sized pairCount + 1 on first use, so article numbers index it directly; entry 0 is unused.
    std::vector<signed char> m_articleDescribed; // by article: -1 not asked yet
    QHash<QString, QString> m_resolved;
    QHash<QString, bool> m_existing;
    // Deduplicated now and then by fileExists and once at the end of run. What remains gives
    // mediaFileCount.
    std::vector<size_t> m_files; // hashes of the resolved paths of the files named
    // Size after the last deduplication. The next one happens when the vector reaches twice this
    // plus 4096.
    size_t m_filesSorted = 0;
    QHash<QString, bool> m_pictures; // resolved path -> decodes
    // The files that Pictures.Txt describes (folded names), and whether a
    // link or an index row names them.
    QHash<QString, bool> m_describedMedia;
    // Only the last path component counts, case-folded. Targets not described in Pictures.Txt are
    // ignored, so the map never grows here.
    void useMediaKey(const QString& target)
    {
        const auto it = m_describedMedia.find(lastPathComponent(target).toCaseFolded());
        if (it != m_describedMedia.end())
            *it = true;
    }
};

// kindCounts always grows. shownCounts stops at shownPerKind, and a negative value means no cap.
// With shownPerKind 3, a fourth problem of one kind is counted but its message lambda never runs.
template <std::invocable Message>
BookProblem& Checker::add(P::Kind kind, int article, const QString& file, int line,
                          Message&& message)
{
    ++m_report.kindCounts[kind];
    const int shown = m_options.shownPerKind;
    if (shown >= 0 && m_report.shownCounts[kind] >= shown) {
        m_dropped = BookProblem();
        return m_dropped;
    }
    ++m_report.shownCounts[kind];
    BookProblem p;
    p.kind = kind;
    p.article = article;
    p.file = file;
    p.line = line;
    // The message is built only for a kept problem, which saves formatting for the many dropped
    // ones.
    p.message = message();
    // A group of very many problems (every one shown, in an article of a
    // million rows) goes out in pieces, in order within each.
    if (m_group.size() >= kGroupPiece)
        flush();
    m_group.push_back(std::move(p));
    // The reference stays valid only until the next add, so callers set fields on it at once.
    return m_group.back();
}

// Sorts by (file rank, line). The stable sort keeps finding order for ties, such as the line-0
// problems of one file. Each problem goes to the found callback and, if asked, into the report;
// the group is then emptied.
void Checker::flush()
{
    // Within a group file by file, line by line, as found otherwise.
    std::stable_sort(m_group.begin(), m_group.end(),
                     [](const BookProblem& a, const BookProblem& b) {
                         return std::make_pair(fileOrder(a.file), a.line) <
                                std::make_pair(fileOrder(b.file), b.line);
                     });
    for (const BookProblem& p : m_group) {
        if (m_options.found)
            m_options.found(m_report, p);
        if (m_options.keepProblems)
            m_report.problems.append(p);
    }
    m_group.clear();
}

// Returns the first pair with this outline number, or 0 when there is none. Results are cached;
// the cache is cleared past 65536 entries.
int Checker::articleOf(const QString& number)
{
    if (const auto known = m_articleOf.constFind(number); known != m_articleOf.cend())
        return *known;
    if (m_articleOf.size() > 65536)
        m_articleOf.clear();
    // As BookStore::articleOfNumber: the number's bytes in the code page.
    const QByteArray bytes = Cp1251::encode(number);
    // A number the code page cannot hold does not survive the round trip through Windows-1251, so
    // it can name no article and gives 0.
    const int article = Cp1251::decode(bytes) != number ? 0 : m_firstOfNumber.value(bytes);
    m_articleOf.insert(number, article);
    return article;
}

QString Checker::resolvedTarget(QChar kind, const QString& target)
{
    // The kind character is put in front of the key, so one target under M and under P is resolved
    // and cached apart.
    const QString key = kind + target;
    if (const auto known = m_resolved.constFind(key); known != m_resolved.cend())
        return *known;
    if (m_resolved.size() > 65536)
        m_resolved.clear();
    // An empty result means the path leaves the allowed folders; checkFileTarget reports it.
    const QString resolved = BookStore::resolveTarget(kind, target, m_mediaFolder, m_folder);
    m_resolved.insert(key, resolved);
    return resolved;
}

// Called once on every path through run, after the report's folder, readable flag and article list
// are set as far as they go.
void Checker::start()
{
    if (m_options.started)
        m_options.started(m_report);
}

// Each failure path fills failure and returns before any problem is added. Otherwise the book-wide
// group is flushed first, then one group per article. Cancelling stops only between articles, so
// the report so far is still returned.
BookCheckReport Checker::run()
{
    m_report.folder = m_folder;
    m_report.mediaFolder = m_mediaFolder;
    if (!QFileInfo(m_folder).isDir()) {
        m_report.failure = QStringLiteral("папки %1 нет").arg(m_folder);
        start();
        return m_report;
    }
    const bool opened = m_book.open(m_folder);
    const QStringList unreadable = m_book.takeProblems();
    // A contents file with no pairs counts as unreadable, just as a failed open does.
    if (!opened || m_book.pairCount() == 0) {
        m_report.failure = QStringLiteral("нет файла содержания %1 или в нём нет ни одного "
                                          "раздела: читатель не откроет книгу")
                               .arg(kContents);
        if (!unreadable.isEmpty())
            m_report.failure += QStringLiteral(" (") + unreadable.join(' ') + ')';
        start();
        return m_report;
    }
    m_report.readable = true;
    m_report.articles.reserve(m_book.pairCount());
    // The report's articles are in pair order, so article n is at index n - 1.
    for (int n = 1; n <= m_book.pairCount(); ++n) {
        m_report.articles.append({m_book.outlineNumber(n), m_book.pairTitle(n)});
        const QByteArray number = m_book.numberBytes(n).toByteArray();
        if (!m_firstOfNumber.contains(number))
            m_firstOfNumber.insert(number, n);
    }
    start();

    // The book as a whole.
    checkFiles();
    // Tested after checkFiles, which does not depend on m_checkFiles. Every later file check does.
    const QString media = resolveNativePath(m_mediaFolder);
    if (!QFileInfo(media).isDir()) {
        m_checkFiles = false;
        add(P::MediaFolderMissing, 0, QString(), 0, [&] {
            return QStringLiteral("папки мультимедиа «%1» нет: читатель спросит её при запуске; "
                                  "файлы не проверены")
                .arg(BookCheckReport::shownFolder(m_mediaFolder));
        });
    }
    if (m_book.pairCount() > kMaxArticles)
        add(P::LimitArticles, 0, kContents, 0, [&] {
            return QStringLiteral("статей %1 (больше %2, предела формата): ссылки статей после "
                                  "%3-й не читаются, читатели с пределом формата не покажут "
                                  "статьи после %2-й")
                .arg(m_book.pairCount())
                .arg(kMaxArticles)
                .arg(LinkRow::maxField);
        });
    // The raw line count of the contents file; checkPair uses its parity.
    m_contentsLines = readBookLines(path(kContents), BookLimits::kContentsBytes).size();
    m_tree = ContentsTree::build(m_book);
    readRanges();
    // Every file that Pictures.Txt describes starts as unused. scanLinkRows and checkIndex mark
    // the ones named, and checkDescriptions reads the result, so this order is needed.
    for (const BookIniIndex::Key& k : m_book.mediaInfo().keys(BookStore::descriptionCapacity))
        m_describedMedia.insert(k.key.toCaseFolded(), false);
    scanLinkRows();
    checkIndex();
    checkDescriptions();
    flush();

    for (int n = 1; n <= m_book.pairCount() && !cancelled(); ++n) {
        checkArticle(n);
        flush();
    }
    // Final deduplication of the file hashes, since fileExists deduplicates only now and then.
    std::sort(m_files.begin(), m_files.end());
    m_report.mediaFileCount = int(std::unique(m_files.begin(), m_files.end()) - m_files.begin());
    return m_report;
}

// ---- Files ------------------------------------------------------------------------

bool Checker::checkReadable(const QString& name, qint64 limit, const QString& effect)
{
    // A missing file returns false without a problem: readRanges reports a missing ranges file,
    // and the other files are optional to this check. Any other failure is reported, and false is
    // returned.
    const QString file = path(name);
    const RegularFile::Status status = RegularFile::check(file, limit);
    if (status == RegularFile::Ok || status == RegularFile::Missing)
        return status == RegularFile::Ok;
    add(P::FileUnreadable, 0, name, 0, [&] {
        // A trailing period is chopped so the effect can follow after a colon.
        QString words = RegularFile::problem(file, status).trimmed();
        if (words.endsWith('.'))
            words.chop(1);
        return words + QStringLiteral(": ") + effect;
    });
    return false;
}

void Checker::checkEncoding(const QString& name, QByteArrayView bytes, const QString& effect)
{
    // Only UTF-8 is detected; any other code page passes as Windows-1251.
    if (looksLikeUtf8(bytes))
        add(P::NotCp1251, 0, name, 0, [&] {
            return QStringLiteral("файл записан в UTF-8, а не в Windows-1251: %1").arg(effect);
        });
}

void Checker::checkFiles()
{
    // The contents file was read, or the book would not be open.
    checkReadable(kContents, BookLimits::kContentsBytes,
                  QStringLiteral("содержание пусто, читатель не откроет книгу"));
    // The text file has no size limit (-1). Its result decides whether m_textSize is known.
    m_textsRead = checkReadable(kTexts, -1, QStringLiteral("читатель покажет все статьи пустыми"));
    checkReadable(kRanges, BookLimits::kRangesBytes,
                  QStringLiteral("читатель покажет все статьи пустыми"));
    m_linksRead = checkReadable(kLinks, BookLimits::kLinksBytes,
                                QStringLiteral("ни в одной статье нет ссылок"));
    checkReadable(kArts, BookLimits::kDescriptionBytes,
                  QStringLiteral("у ссылок на статьи нет описаний"));
    checkReadable(kPictures, BookLimits::kDescriptionBytes,
                  QStringLiteral("у ссылок на файлы нет описаний"));
    checkReadable(kIndex, BookLimits::kIniBytes, QStringLiteral("указатель пуст"));
    checkReadable(kConfig, BookLimits::kIniBytes, QStringLiteral("настройки книги не прочитаны"));

    // The contents are read again here only to test their code page.
    const RegularFile::Read contents =
        RegularFile::read(path(kContents), BookLimits::kContentsBytes);
    checkEncoding(kContents, contents.bytes,
                  QStringLiteral("все заголовки содержания будут искажены"));
    if (m_textsRead) {
        // Set only for a readable text file; otherwise m_textSize stays -1 and end-of-text checks
        // are skipped.
        m_textSize = QFileInfo(path(kTexts)).size();
        // Only the first kEncodingSample bytes are tested. A sequence cut at the sample's end is
        // absorbed by the one stray that looksLikeUtf8 allows.
        checkEncoding(kTexts,
                      RegularFile::readAt(path(kTexts), 0, kEncodingSample, kEncodingSample).bytes,
                      QStringLiteral("все тексты статей будут искажены"));
    }
}

// ---- Ranges -----------------------------------------------------------------------

void Checker::readRanges()
{
    const QString rangesPath = path(kRanges);
    const RegularFile::Status ranges = RegularFile::check(rangesPath, BookLimits::kRangesBytes);
    // Reported once for the book. checkRange then returns at once for every article, since
    // m_rangesRead stays false.
    if (ranges == RegularFile::Missing)
        add(P::RangeMissing, 0, kRanges, 0, QStringLiteral("файла нет: все статьи пусты"));
    m_rangesRead = ranges == RegularFile::Ok;
    if (!m_rangesRead)
        return;
    // Ranges exist but the text file does not: every article is empty, told once here.
    if (RegularFile::check(path(kTexts)) == RegularFile::Missing)
        add(P::RangeOutsideText, 0, kTexts, 0, QStringLiteral("файла нет: все статьи пусты"));
    m_rangeBytes = RegularFile::read(rangesPath, BookLimits::kRangesBytes).bytes;
    m_rangeLines = splitBookLines(m_rangeBytes);

    // Overlaps are found over the whole book and told under the later article.
    struct Span {
        qint64 start = 0;
        qint64 end = 0;
        int article = 0;
    };
    std::vector<Span> spans;
    // Only lines that match an article take part, up to the smaller of the pair count and the line
    // count. Only valid, non-empty ranges count.
    for (int k = 1; k <= std::min<qsizetype>(m_book.pairCount(), m_rangeLines.size()); ++k) {
        RangeLine r;
        if (RangeLine::parse(m_rangeLines[k - 1], &r) == RangeLine::Valid && r.length() > 0)
            spans.push_back(
                {r.start, m_textSize >= 0 ? std::min(r.end, m_textSize + 1) : r.end, k});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.start < b.start; });
    Span widest;
    // A sweep by start that keeps the span reaching furthest so far. With spans 1: 0–100, 2: 50–80
    // and 3: 90–120, both 2 and 3 start before 100 and are told against article 1; then 3 becomes
    // the widest. Only the last message per article is kept.
    for (const Span& s : spans) {
        if (widest.article && s.start < widest.end)
            m_rangeOverlap.insert(
                s.article,
                QStringLiteral("текст (байты %1–%2) пересекается с текстом статьи %3: общая часть "
                               "показывается в обеих статьях")
                    .arg(s.start)
                    .arg(s.end - 1)
                    .arg(widest.article));
        if (s.end > widest.end)
            widest = s;
    }
}

void Checker::checkRange(int k)
{
    if (!m_rangesRead)
        return; // told for the book as a whole
    // The ranges file has fewer lines than the book has articles.
    if (k > m_rangeLines.size()) {
        add(P::RangeMissing, k, kRanges, 0,
            [&] { return QStringLiteral("нет строки %1: статья пуста").arg(k); });
        return;
    }
    RangeLine r;
    const RangeLine::Form form = RangeLine::parse(m_rangeLines[k - 1], &r);
    // Malformed and reversed lines end the check: the article is empty, so there is no overlap to
    // tell.
    if (form == RangeLine::Malformed) {
        add(P::RangeMalformed, k, kRanges, k, [&] {
            return QStringLiteral("строка «%1» не разобрана: статья пуста")
                .arg(excerpt(Cp1251::decode(m_rangeLines[k - 1])));
        });
        return;
    }
    if (form == RangeLine::Reversed) {
        add(P::RangeReversed, k, kRanges, k, [&] {
            return QStringLiteral("конец %1 раньше начала %2: статья пуста")
                .arg(r.end)
                .arg(r.start);
        });
        return;
    }
    // An empty range is outside only when it starts past the end of the file.
    if (m_textSize >= 0 && r.length() == 0 && r.offset() > m_textSize) {
        add(P::RangeOutsideText, k, kRanges, k, [&] {
            return QStringLiteral("пустой диапазон с байта %1 за концом %2 (%3 байт): статья пуста")
                .arg(r.start)
                .arg(kTexts)
                .arg(m_textSize);
        });
    } else if (m_textSize >= 0 && r.end - 1 > m_textSize) {
        add(P::RangeOutsideText, k, kRanges, k, [&] {
            const qsizetype shown = m_book.articleBytes(k).size();
            return QStringLiteral("байты %1–%2 выходят за конец %3 (%4 байт): %5")
                .arg(r.start)
                .arg(r.end - 1)
                .arg(kTexts)
                .arg(m_textSize)
                .arg(shown == 0 ? QStringLiteral("статья пуста")
                                : QStringLiteral("статья обрезана до %1 символов").arg(shown));
        });
    }
    // May follow an outside-text problem, since the overlap was found from the clamped span.
    if (const auto overlap = m_rangeOverlap.constFind(k); overlap != m_rangeOverlap.cend())
        add(P::RangeOverlap, k, kRanges, k, *overlap);
}

// ---- Link rows ----------------------------------------------------------------------

// The rows as the reader scans the file: lines split at LF, each counting for
// the article its first field names; a row after one of a greater article is
// never read. Rows of articles that the book has are kept (by position, not
// text) for their article's turn; the others are told at once.
void Checker::scanLinkRows()
{
    // Does nothing when the link file is unreadable, so m_rows stays empty and checkLinks finds no
    // rows.
    if (!m_linksRead)
        return;
    m_linkBytes = RegularFile::read(path(kLinks), BookLimits::kLinksBytes).bytes;
    const QByteArrayView bytes(m_linkBytes);
    int highest = std::numeric_limits<int>::min(), highestLine = 0;
    qsizetype at = 0;
    // Every LF-separated line counts toward line, blank ones too, so line numbers match the file.
    for (int line = 1; at < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView text = withoutLineEnd(bytes.sliced(at, end - at));
        RowLine r;
        r.line = line;
        r.offset = quint32(at);
        r.length = quint32(text.size());
        at = end + 1;
        // Blank lines are skipped only after offset and line were taken.
        if (text.trimmed().isEmpty())
            continue;
        int counted = 0;
        // counted is the article the reader's index counts this line for, which may differ from
        // the parsed article. It drives the order rule even for unparsed rows.
        const bool named = LinkIndex::articleOf(text, &counted);
        // Taken before this row can raise highest, so it names the row that pushed this one out of
        // order.
        r.aheadArticle = highest;
        r.aheadLine = highestLine;
        LinkRow row;
        if (!LinkRow::parse(Cp1251::decode(text), &row)) {
            r.state = RowLine::Unparsed;
            bool known = false;
            // An unparsed row is placed by its first field when that is a whole number. Otherwise
            // it becomes article 0 and is reported as a book row.
            r.article = Cp1251::decode(text).section(',', 0, 0).trimmed().toInt(&known);
            if (!known)
                r.article = 0;
        } else {
            r.article = row.article;
            // An equal article is allowed, so rows of one article may follow each other. For rows
            // of articles 1, 3, 2, the row of 2 is OutOfOrder with aheadArticle 3.
            r.state = row.article >= highest ? RowLine::Read : RowLine::OutOfOrder;
            // Only rows the reader shows, of articles the book has, mark a description as used.
            if (r.state == RowLine::Read && (row.kind == 'M' || row.kind == 'P') &&
                row.article >= 1 && row.article <= m_book.pairCount())
                useMediaKey(row.target);
        }
        if (named && counted > highest) {
            highest = counted;
            highestLine = line;
        }
        // Rows of articles outside 1..pairCount are reported now under the book; the rest wait for
        // their article.
        if (r.article >= 1 && r.article <= m_book.pairCount())
            m_rows.push_back(r);
        else
            reportBookRow(r, text);
    }
    // Stable, so rows of one article keep their line order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const RowLine& a, const RowLine& b) { return a.article < b.article; });
}

// A row that belongs to no article of the book.
void Checker::reportBookRow(const RowLine& r, QByteArrayView bytes)
{
    const QString text = Cp1251::decode(bytes);
    // A parsed row here names an article the contents lack. An unparsed one is either too wide for
    // 16 bits or malformed.
    if (r.state != RowLine::Unparsed)
        add(P::LinkNoArticle, 0, kLinks, r.line, [&] {
            return QStringLiteral("строка для статьи %1, которой нет в содержании: ссылка нигде "
                                  "не показывается")
                .arg(r.article);
        });
    else if (hasWideNumber(text))
        add(P::LinkWideNumber, 0, kLinks, r.line, [&] {
            return QStringLiteral("строка «%1»: число больше %2 не помещается в 16 бит: ссылки "
                                  "нет")
                .arg(excerpt(text))
                .arg(kMaxOffset);
        });
    else
        add(P::LinkMalformed, 0, kLinks, r.line, [&] {
            return QStringLiteral("строка «%1» не разобрана: ссылки нет").arg(excerpt(text));
        });
}

// ---- Subject index ------------------------------------------------------------------

void Checker::checkIndex()
{
    // Anything but Ok is left to checkReadable. A missing index is simply not checked.
    if (RegularFile::check(path(kIndex), BookLimits::kIniBytes) != RegularFile::Ok)
        return;
    // The ini is read only for line numbers and raw values. The sections themselves come from
    // SubjectIndex, read as the reader reads them.
    const IniDocument ini = IniFile(path(kIndex)).load();
    checkIndexNumbers(ini);
    SubjectIndex index;
    index.load(m_folder);
    for (int i = 0; i < index.sections().size() && !cancelled(); ++i)
        checkIndexSection(index, i, ini);
}

// ITEMS and each COUNT that the reader reads as 0 although it is not 0, and
// more tabs than the reader makes.
void Checker::checkIndexNumbers(const IniDocument& ini)
{
    // Line of the key within the section, case-insensitive, or 0 when it is not there.
    const auto lineOf = [&](const QString& section, const QString& key) {
        for (const IniDocument::KeyLine& k : ini.keysOf(section)) {
            if (k.key.compare(key, Qt::CaseInsensitive) == 0)
                return k.line;
        }
        return 0;
    };
    const auto bad = [&](const QString& section, const QString& key, const QString& effect) {
        // Only keys present are tested; an absent key is not a bad number.
        if (!ini.contains(section, key))
            return;
        const QString value = ini.value(section, key, QString(), SubjectIndex::valueCapacity);
        if (!isBadIndexNumber(value))
            return;
        add(P::IndexNumberInvalid, 0, kIndex, lineOf(section, key), [&] {
            return QStringLiteral("%1=%2: не число от 0 до 32767, читатель читает 0: %3")
                .arg(key, excerpt(value), effect);
        }).key = QStringLiteral("[%1] %2").arg(section, key);
    };
    bad(kRoot, QStringLiteral("ITEMS"), QStringLiteral("в указателе нет ни одного раздела"));
    // Read as the reader reads it, with "0" when ITEMS is absent.
    const int items = SubjectIndex::readNumber(ini.value(
        kRoot, QStringLiteral("ITEMS"), QStringLiteral("0"), SubjectIndex::valueCapacity));
    if (items > SubjectIndex::maxSections)
        add(P::IndexNumberInvalid, 0, kIndex, lineOf(kRoot, QStringLiteral("ITEMS")), [&] {
            return QStringLiteral("ITEMS=%1: больше %2, читатель покажет только первые %2 "
                                  "разделов")
                .arg(items)
                .arg(SubjectIndex::maxSections);
        }).key = QStringLiteral("[%1] ITEMS").arg(kRoot);
    // Only the sections the reader shows are tested, up to maxSections. The section names come
    // from ITEMn values, with "0" when a value is absent.
    for (int i = 1; i <= std::min(items, SubjectIndex::maxSections); ++i) {
        const QString name = ini.value(kRoot, QStringLiteral("ITEM%1").arg(i), QStringLiteral("0"),
                                       SubjectIndex::valueCapacity);
        bad(name, QStringLiteral("COUNT"), QStringLiteral("список раздела «%1» пуст").arg(name));
    }
}

void Checker::checkIndexSection(const SubjectIndex& index, int i, const IniDocument& ini)
{
    const SubjectIndex::Section& s = index.sections()[i];
    QHash<QString, int> lineOf;
    for (const IniDocument::KeyLine& k : ini.keysOf(s.name))
        lineOf.insert(k.key.toCaseFolded(), k.line);
    const QString section = QStringLiteral("[%1]").arg(s.name);

    const QString list = SubjectIndex::listFilePath(m_folder, s.name);
    const QString listName = QStringLiteral("RES\\%1.qvx").arg(s.name);
    const RegularFile::Status status = RegularFile::check(list, BookLimits::kDescriptionBytes);
    // The order of tests picks one problem per section: outside the folder, then missing, then
    // unreadable, then COUNT over the list's rows. The key uses i + 1 because sections are 0-based
    // here and ITEMn is 1-based.
    if (!isPlainFileName(s.name)) {
        add(P::PathOutside, 0, kIndex, 0, [&] {
            return QStringLiteral("раздел «%1»: файл списка %2 лежит вне папки книги")
                .arg(s.name, listName);
        }).key = QStringLiteral("[ROOT] ITEM%1").arg(i + 1);
    } else if (status == RegularFile::Missing) {
        add(P::IndexListMissing, 0, listName, 0, [&] {
            return QStringLiteral("раздел «%1»: файла списка нет, список пуст").arg(s.name);
        }).key = section;
    } else if (status != RegularFile::Ok) {
        add(P::FileUnreadable, 0, listName, 0, [&] {
            QString words = RegularFile::problem(list, status).trimmed();
            if (words.endsWith('.'))
                words.chop(1);
            return words + QStringLiteral(": список раздела «%1» пуст").arg(s.name);
        }).key = section;
    } else if (s.rows.size() < s.count) {
        add(P::IndexCountTooLarge, 0, kIndex, lineOf.value(QStringLiteral("count")), [&] {
            return QStringLiteral(
                       "раздел «%1»: COUNT=%2, а в списке %3 строк: указатель покажет %3")
                .arg(s.name)
                .arg(s.count)
                .arg(s.rows.size());
        }).key = section + QStringLiteral(" COUNT");
    }

    // Runs up to COUNT even past the rows the list has. For those rows s.rows.value gives an empty
    // excerpt.
    for (int r = 1; r <= s.count; ++r) {
        const QString value = index.target(i, r);
        if (value == QLatin1String("0"))
            continue; // a row without a target, as the letters' rows
        const IndexTarget t = IndexTarget::parse(value, m_mediaFolder, m_folder);
        const QString key = QString::number(r) + QStringLiteral("LINK");
        QString fault;
        P::Kind kind = P::IndexTargetMissing;
        if (t.kind() == IndexTarget::None) {
            // A None target with nothing after its first character names nothing. A longer one was
            // refused as leaving the media folder.
            if (value.mid(1).isEmpty()) {
                fault = QStringLiteral("значение ничего не называет, переход ничего не откроет");
            } else {
                kind = P::PathOutside;
                fault = QStringLiteral("путь выходит за папку мультимедиа, переход ничего не "
                                       "откроет");
            }
        } else {
            // Counted for every target that parsed, whether or not its file exists.
            ++m_report.indexRowCount;
            if (t.kind() != IndexTarget::Article)
                useMediaKey(t.path());
            if (t.kind() == IndexTarget::Article) {
                if (articleOf(t.number()) == 0)
                    fault = QStringLiteral("такого раздела нет, переход ничего не откроет");
            } else {
                QString file = t.path();
                // A program path is cut just after ".exe" so its arguments are not part of the
                // file name: "RUN.EXE /x" becomes "RUN.EXE".
                if (t.kind() == IndexTarget::Program)
                    file =
                        file.left(file.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive) + 4);
                const QString native = nativeFile(file);
                if (!fileExists(native))
                    fault =
                        QStringLiteral("файла нет в папке мультимедиа, переход ничего не откроет");
                else if (t.kind() == IndexTarget::Picture && !pictureDecodes(native)) {
                    kind = P::PictureUndecodable;
                    fault = QStringLiteral("рисунок не читается, переход ничего не покажет");
                }
            }
        }
        // fault stays empty when the row is fine; kind defaults to IndexTargetMissing unless set
        // above.
        if (!fault.isEmpty())
            add(kind, 0, kIndex, lineOf.value(key.toCaseFolded()), [&] {
                return QStringLiteral("раздел «%1», строка %2 «%3» → %4: %5")
                    .arg(s.name)
                    .arg(r)
                    .arg(excerpt(s.rows.value(r - 1)), value, fault);
            }).key = section + ' ' + key;
    }
}

// ---- Descriptions -------------------------------------------------------------------

void Checker::checkDescriptions()
{
    // The keys as the reader finds them.
    const auto check = [&](const QString& name, bool articles) {
        const BookIniIndex& info = articles ? m_book.articleInfo() : m_book.mediaInfo();
        for (const BookIniIndex::Key& k : info.keys(BookStore::descriptionCapacity)) {
            const QString key = QStringLiteral("[%1] %2").arg(kGeneralInfo, k.key);
            const bool unused =
                articles ? articleOf(k.key) == 0 : !m_describedMedia.value(k.key.toCaseFolded());
            if (unused)
                add(P::DescriptionUnused, 0, name, k.line, [&] {
                    return articles ? QStringLiteral("описание раздела «%1», которого нет в "
                                                     "содержании")
                                          .arg(k.key)
                                    : QStringLiteral("описание файла «%1», которого не называет "
                                                     "ни одна ссылка")
                                          .arg(k.key);
                }).key = key;
            const QString& value = k.value;
            // The position is shown 1-based, with the code point as four hex digits.
            if (const qsizetype bad = firstBadChar(value); bad >= 0)
                add(P::DescriptionBadByte, 0, name, k.line, [&] {
                    return QStringLiteral("символ U+%1 в позиции %2 описания не является "
                                          "символом Windows-1251: в строке состояния на его "
                                          "месте будет пустой знак")
                        .arg(value[bad].unicode(), 4, 16, QChar('0'))
                        .arg(bad + 1);
                }).key = key;
        }
    };
    check(kArts, true);
    check(kPictures, false);
}

// ---- Articles -----------------------------------------------------------------------

void Checker::checkArticle(int n)
{
    // Pair and range come first, then the text as the store gives it. Markers and links both use
    // the markup made from the decoded text.
    checkPair(n);
    checkRange(n);
    const QByteArrayView bytes = m_texts.bytes(n);
    checkBytes(n, bytes);
    ArticleState a;
    a.article = n;
    a.storedLength = int(bytes.size());
    a.markup = ArticleMarkup::apply(Cp1251::decode(bytes));
    a.markers = storedMarkers(a.markup);
    checkMarkers(a);
    checkLinks(a);
}

// The tree adds nodes in pair order; a pair without a node was dropped, for a
// number that a node has already or for a missing parent.
void Checker::checkPair(int k)
{
    // An odd line count leaves the last pair without a title line. It is reported on the last
    // pair, at the last line of the file.
    const bool odd = m_contentsLines % 2 == 1;
    if (odd && k == m_book.pairCount())
        add(P::ContentsOddLines, k, kContents, int(m_contentsLines), [&] {
            return QStringLiteral("в файле содержания нечётное число строк (%1): у последнего "
                                  "раздела нет заголовка")
                .arg(m_contentsLines);
        });
    const QString number = m_book.outlineNumber(k);
    // Tree nodes are in pair order, so each pair either matches the next unmatched node or was
    // dropped by the tree.
    if (m_nextNode < m_tree.nodes.size() && m_tree.nodes[m_nextNode].pair == k) {
        ++m_nextNode;
        m_numbersAdded.insert(number);
    } else {
        const bool duplicate = m_numbersAdded.contains(number);
        add(duplicate ? P::ContentsDuplicate : P::ContentsNoParent, k, kContents, 2 * k - 1, [&] {
            QString message =
                duplicate
                    ? QStringLiteral("номер #%1 уже есть у статьи %2: раздела нет в содержании, "
                                     "ссылки на #%1 ведут к статье %2")
                          .arg(number)
                          .arg(articleOf(number))
                    : QStringLiteral("нет раздела-родителя #%1: раздела нет в содержании")
                          .arg(ContentsTree::parentNumber(number));
            if (k < m_book.pairCount())
                message +=
                    QStringLiteral("; узлы после него сдвинуты и показывают тексты других статей");
            return message;
        });
    }
    const QString title = m_book.pairTitle(k);
    // The missing title of an odd last pair is already reported above.
    if (title.trimmed().isEmpty() && !(odd && k == m_book.pairCount()))
        add(P::ContentsEmptyTitle, k, kContents, 2 * k,
            QStringLiteral("пустой заголовок: узел содержания без названия"));
    if (const qsizetype bad = firstBadChar(title); bad >= 0)
        add(P::TitleBadByte, k, kContents, 2 * k, [&] {
            return QStringLiteral("символ U+%1 в позиции %2 заголовка не является символом "
                                  "Windows-1251: в содержании на его месте будет пустой знак")
                .arg(title[bad].unicode(), 4, 16, QChar('0'))
                .arg(bad + 1);
        });
}

// first is a 0-based byte offset within the article; the byte is shown as two hex digits.
void Checker::checkBytes(int n, QByteArrayView bytes)
{
    const auto [first, count] = findBadBytes(bytes);
    if (count == 0)
        return;
    add(P::TextBadByte, n, kTexts, 0, [&] {
        return QStringLiteral("байт 0x%1 в позиции %2 (всего таких байтов %3) не "
                              "является символом Windows-1251: на экране на его месте "
                              "будет пустой знак")
            .arg(int(static_cast<unsigned char>(bytes[first])), 2, 16, QChar('0'))
            .arg(first)
            .arg(count);
    });
}

void Checker::checkMarkers(const ArticleState& a)
{
    const ArticleMarkup& markup = a.markup;
    const int n = a.article;
    const auto report = [&](const QList<qsizetype>& positions, const char* marker) {
        if (positions.size() > kMaxMarkers)
            add(P::LimitMarkers, n, kTexts, 0, [&] {
                return QStringLiteral("меток %1: %2 (больше %3): читатели с пределом %3 не "
                                      "оформят остальные строки")
                    .arg(QLatin1String(marker))
                    .arg(positions.size())
                    .arg(kMaxMarkers);
            });
        // Positions are in the shown text, after markers are removed. Only the first one past the
        // limit is reported.
        for (qsizetype p : positions) {
            if (p > kMaxOffset) {
                add(P::LimitOffset, n, kTexts, 0, [&] {
                    return QStringLiteral("метка %1 в позиции %2 (больше %3): читатели с "
                                          "16-битными позициями не оформят её строку")
                        .arg(QLatin1String(marker))
                        .arg(p)
                        .arg(kMaxOffset);
                });
                break;
            }
        }
    };
    report(markup.headerPositions, "<HEADER>");
    report(markup.bulletPositions, "<BULLET>");

    // A marker the passes did not take stays in the text as it is written:
    // a bullet above a later header, a second marker on one line.
    for (const QString& marker : {QStringLiteral("<HEADER>"), QStringLiteral("<BULLET>")}) {
        // Each search resumes after the found marker, so a marker is never found twice.
        for (qsizetype p = ArticleMarkup::findMarker(markup.text, marker, 0); p >= 0;
             p = ArticleMarkup::findMarker(markup.text, marker, p + marker.size())) {
            BookProblem& problem = add(P::MarkerAsText, n, kTexts, 0, [&] {
                // The line is counted only for a kept problem: newlines before p, plus one.
                const qsizetype line = markup.text.left(p).count('\n') + 1;
                return QStringLiteral("метка %1 в строке %2 статьи осталась в тексте: читатель "
                                      "покажет её как есть, строка не оформлена")
                    .arg(markup.text.mid(p, marker.size()))
                    .arg(line);
            });
            // viewStart and viewLength are in the shown text, where the marker still stands.
            problem.viewStart = int(p);
            problem.viewLength = int(marker.size());
        }
    }
}

// Rows that the reader reads are the first ones of the article in file order;
// the rest stand after a row of a later article and are never read. Each row
// is read and checked on its own (the link pass places each row by itself),
// so an article of a million rows holds only their places.
void Checker::checkLinks(const ArticleState& a)
{
    // m_rows is sorted by article, so lower_bound finds the article's first row. The loop stops at
    // the first row of another article.
    const auto first = std::lower_bound(m_rows.begin(), m_rows.end(), a.article,
                                        [](const RowLine& r, int n) { return r.article < n; });
    std::vector<Place> places;
    int articleLinks = 0, mediaLinks = 0;
    for (auto it = first; it != m_rows.end() && it->article == a.article && !cancelled(); ++it) {
        const RowLine& r = *it;
        if (r.state != RowLine::Read) {
            checkRowLine(a, r);
            continue;
        }
        Link l;
        // Counts only read rows, so unread rows leave no gap in link numbers.
        l.index = int(places.size());
        l.line = r.line;
        // The result is ignored: a Read row already parsed during the scan.
        LinkRow::parse(Cp1251::decode(QByteArrayView(m_linkBytes).sliced(r.offset, r.length)),
                       &l.row);
        // Where the view colours it, as the link pass places each row.
        int start = l.row.start, end = l.row.end;
        // Maps stored positions to the shown text. The span's length may come out zero or
        // negative; addLink and linkName clamp it.
        a.markup.adjustLink(&start, &end);
        l.span = {start, end - start, LinkTables::colorOf(l.row)};
        // M and P are file links. Every other kind is counted as an article link, unknown kinds
        // too, since they are read as such.
        if (l.row.kind == 'M' || l.row.kind == 'P')
            ++mediaLinks;
        else
            ++articleLinks;
        checkRow(a, l);
        // Empty rows are kept too; checkOverlaps skips them.
        places.push_back({l.row.start, l.row.end, l.line, l.span, l.row.kind});
    }
    m_report.linkCount += int(places.size());
    m_report.articleLinkCount += articleLinks;
    m_report.mediaLinkCount += mediaLinks;
    checkOverlaps(a, places);

    const auto limit = [&](P::Kind kind, const char* what, int count, int max) {
        if (count > max)
            add(kind, a.article, kLinks, 0, [&] {
                return QStringLiteral("ссылок на %1 %2 (больше %3): читатели с пределом %3 не "
                                      "откроют остальные")
                    .arg(QString::fromUtf8(what))
                    .arg(count)
                    .arg(max);
            });
    };
    limit(P::LimitArticleLinks, "статьи", articleLinks, kMaxArticleLinks);
    limit(P::LimitMediaLinks, "файлы", mediaLinks, kMaxMediaLinks);
}

// A row of the article that the reader does not read.
void Checker::checkRowLine(const ArticleState& a, const RowLine& r)
{
    // Decodes again on each call, but only when a problem needs the text.
    const auto text = [&] {
        return Cp1251::decode(QByteArrayView(m_linkBytes).sliced(r.offset, r.length));
    };
    if (r.state == RowLine::OutOfOrder) {
        add(P::LinkOutOfOrder, a.article, kLinks, r.line, [&] {
            LinkRow row;
            LinkRow::parse(text(), &row);
            return QStringLiteral("строка стоит после строки %1 статьи %2: читатель её не "
                                  "читает, ссылки «%3» нет")
                .arg(r.aheadLine)
                .arg(r.aheadArticle)
                .arg(excerpt(row.target));
        });
    } else if (hasWideNumber(text())) {
        add(P::LinkWideNumber, a.article, kLinks, r.line, [&] {
            return QStringLiteral("строка «%1»: число больше %2 не помещается в 16 бит: ссылки "
                                  "нет")
                .arg(excerpt(text()))
                .arg(kMaxOffset);
        });
    } else {
        add(P::LinkMalformed, a.article, kLinks, r.line, [&] {
            return QStringLiteral("строка «%1» не разобрана: ссылки нет").arg(excerpt(text()));
        });
    }
}

// mid is given non-negative start and length, so a span past the text yields an empty excerpt.
QString Checker::linkName(const ArticleState& a, const Link& l) const
{
    const QString shown = a.markup.text.mid(std::max(0, l.span.start), std::max(0, l.span.length));
    return QStringLiteral("ссылка %1 «%2»").arg(l.index + 1).arg(excerpt(shown));
}

// The link number is 1-based. The view span is clamped to the shown text: with 100 characters, a
// span of 95 and 10 becomes 95 and 5, and a start of -3 becomes 0.
template <class Message>
BookProblem& Checker::addLink(P::Kind kind, const ArticleState& a, const Link& l, Message&& message)
{
    BookProblem& p = add(kind, a.article, kLinks, l.line, std::forward<Message>(message));
    p.link = l.index + 1;
    p.viewStart = std::clamp(l.span.start, 0, int(a.markup.text.size()));
    p.viewLength = std::clamp(l.span.length, 0, int(a.markup.text.size()) - p.viewStart);
    return p;
}

void Checker::checkRow(const ArticleState& a, const Link& l)
{
    const LinkRow& row = l.row;
    const int length = a.storedLength;
    // Tested in this order, so a row both empty and outside is reported as empty. The target is
    // checked in every case.
    if (row.end <= row.start) {
        addLink(P::LinkEmpty, a, l, [&] {
            return QStringLiteral("ссылка %1: конец %2 не больше начала %3: ссылку не видно")
                .arg(l.index + 1)
                .arg(row.end)
                .arg(row.start);
        });
    } else if (row.start < 0 || row.end > length) {
        addLink(P::LinkOutsideText, a, l, [&] {
            return QStringLiteral("ссылка %1: позиции %2–%3 выходят за текст статьи (%4 "
                                  "символов): %5")
                .arg(l.index + 1)
                .arg(row.start)
                .arg(row.end)
                .arg(length)
                .arg(row.start >= length || row.end <= 0
                         ? QStringLiteral("ссылку не видно")
                         : QStringLiteral("часть ссылки за текстом не видна"));
        });
    } else {
        for (const MarkerSpan& m : a.markers) {
            // Only a start inside a marker is reported, and only for the first such marker.
            if (row.start >= m.start && row.start < m.start + ArticleMarkup::markerLength) {
                addLink(P::LinkInMarker, a, l, [&] {
                    return QStringLiteral("%1 начинается внутри метки %2 (позиция %3): ссылка "
                                          "выделена со сдвигом")
                        .arg(linkName(a, l), QLatin1String(m.name))
                        .arg(m.start);
                });
                break;
            }
        }
    }
    checkTarget(a, l);
}

void Checker::checkOverlaps(const ArticleState& a, const std::vector<Place>& places)
{
    // Rows with no length take no part, so an empty row never overlaps.
    std::vector<int> order;
    for (int i = 0; i < int(places.size()); ++i) {
        if (places[i].end > places[i].start)
            order.push_back(i);
    }
    // Sorted by stored start; stable, so rows with the same start keep their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return places[x].start < places[y].start; });
    const auto isArticle = [&](int r) { return places[r].kind != 'M' && places[r].kind != 'P'; };
    int widest = -1;
    for (int i : order) {
        // Compared against the row reaching furthest so far, so a row that overlaps several is
        // told once, against that one.
        if (widest >= 0 && places[i].start < places[widest].end) {
            // Reported on the later row. A click in the common part follows
            // the article link first, and of two of one sort the earlier row.
            const int later = std::max(i, widest), earlier = std::min(i, widest);
            int wins = earlier;
            // An article link wins over a file link; of two of one sort the earlier row wins. Row
            // 0 M 10–30 and row 1 A 20–25 give later 1, and the article link wins: link 2.
            if (isArticle(later) != isArticle(earlier))
                wins = isArticle(later) ? later : earlier;
            // Only index, line and span are set: addLink and linkName read no more of it.
            Link l;
            l.index = later;
            l.line = places[later].line;
            l.span = places[later].span;
            addLink(P::LinkOverlap, a, l, [&] {
                return QStringLiteral("%1 перекрывается со ссылкой %2: в общей части щелчок "
                                      "откроет ссылку %3")
                    .arg(linkName(a, l))
                    .arg(earlier + 1)
                    .arg(wins + 1);
            });
        }
        if (widest < 0 || places[i].end > places[widest].end)
            widest = i;
    }
}

// ---- Targets ------------------------------------------------------------------------

void Checker::checkTarget(const ArticleState& a, const Link& l)
{
    const LinkRow& row = l.row;
    if (row.kind == 'M' || row.kind == 'P') {
        checkFileTarget(a, l);
        return;
    }
    // An unknown kind is still checked as an article link below.
    if (row.kind != 'A')
        addLink(P::TargetUnknownKind, a, l, [&] {
            return QStringLiteral("%1 вида «%2»: читается как ссылка на статью, но не выделена "
                                  "цветом")
                .arg(linkName(a, l), row.kind.isNull() ? QString() : QString(row.kind));
        });
    checkArticleTarget(a, l);
}

void Checker::checkArticleTarget(const ArticleState& a, const Link& l)
{
    const LinkRow& row = l.row;
    // A target must start with '#' followed by an outline number: "#2.1" looks up "2.1". Anything
    // else counts as no article.
    const int target = row.target.startsWith('#') ? articleOf(row.target.mid(1)) : 0;
    if (target == 0) {
        addLink(P::TargetNoArticle, a, l, [&] {
            return QStringLiteral("%1 → %2: такого раздела нет, ссылка не откроется")
                .arg(linkName(a, l), excerpt(row.target));
        });
        return;
    }
    checkDescribed(a, l, kArts, articleDescribed(target));
}

bool Checker::articleDescribed(int article)
{
    // -1 means the store was not yet asked; 0 and 1 are the cached answer.
    if (m_articleDescribed.empty())
        m_articleDescribed.assign(size_t(m_book.pairCount()) + 1, -1);
    signed char& known = m_articleDescribed[size_t(article)];
    if (known < 0)
        known =
            m_book.articleDescription(m_book.outlineNumber(article)) != BookStore::noDescription();
    return known == 1;
}

void Checker::checkDescribed(const ArticleState& a, const Link& l, const QString& file,
                             bool described)
{
    if (!described)
        addLink(P::DescriptionMissing, a, l, [&] {
            return QStringLiteral("%1 → %2: в %3 нет описания, в строке состояния будет «%4»")
                .arg(linkName(a, l), excerpt(l.row.target), file, BookStore::noDescription());
        });
}

void Checker::checkFileTarget(const ArticleState& a, const Link& l)
{
    const LinkRow& row = l.row;
    const QString resolved = resolvedTarget(row.kind, row.target);
    const bool document = LinkKind::isDocument(resolved);
    // Only a P link that is not a document is run as a command line.
    const bool command = row.kind == 'P' && !document;
    // An M target of no known kind can be neither coloured nor opened, so nothing more is checked.
    // P links are not tested here.
    if (row.kind == 'M' && !LinkKind::isPicture(row.target) && !LinkKind::isVideo(row.target) &&
        !LinkKind::isAudio(row.target) && !LinkKind::isProgram(row.target)) {
        addLink(P::TargetUnknownKind, a, l, [&] {
            return QStringLiteral("%1 → %2: вид файла не распознан (.BMP .JPG .GIF .AVI .WAV "
                                  ".EXE), ссылка не выделена цветом и не откроется")
                .arg(linkName(a, l), excerpt(row.target));
        });
        return;
    }
    if (resolved.isEmpty()) {
        addLink(P::PathOutside, a, l, [&] {
            return QStringLiteral("%1 → %2: путь выходит за папку мультимедиа и папку книги, "
                                  "ссылка не откроется")
                .arg(linkName(a, l), excerpt(row.target));
        });
        return;
    }
    // A description is checked only when the file was found.
    if (!(command ? commandFileFound(a, l, resolved) : mediaFileFound(a, l, resolved)))
        return;
    // A document's link shows no description.
    if (!document)
        checkDescribed(a, l, kPictures,
                       m_book.mediaDescription(lastPathComponent(row.target)) !=
                           BookStore::noDescription());
}

bool Checker::mediaFileFound(const ArticleState& a, const Link& l, const QString& resolved)
{
    const LinkRow& row = l.row;
    const bool document = LinkKind::isDocument(resolved);
    // For a document, the first character of the resolved path is dropped before it is looked up
    // on disk.
    QString file = document ? resolved.mid(1) : resolved;
    // A program path is cut just after ".exe" so its arguments are left off.
    if (LinkKind::isProgram(file) && !LinkKind::isPicture(file))
        file = file.left(file.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive) + 4);
    const QString native = nativeFile(file);
    if (!fileExists(native)) {
        addLink(P::TargetNoFile, a, l, [&] {
            return QStringLiteral("%1 → %2: файла нет в папке мультимедиа, %3")
                .arg(linkName(a, l), excerpt(row.target), missingFileEffect(row.target, document));
        });
        return false;
    }
    // Only M pictures that are shown as pictures are decoded.
    if (!document && row.kind == 'M' && isShownPicture(row.target) && !pictureDecodes(native)) {
        addLink(P::PictureUndecodable, a, l, [&] {
            return QStringLiteral("%1 → %2: рисунок не читается, он не покажется, миниатюра "
                                  "пуста")
                .arg(linkName(a, l), excerpt(row.target));
        });
        return false;
    }
    return true;
}

// A command line runs as it stands; only a program that the book names by
// a path (or an ".EXE") is its own file and can be looked for.
bool Checker::commandFileFound(const ArticleState& a, const Link& l, const QString& commandLine)
{
    const ProgramCommand command = ProgramCommand::resolve(commandLine, m_folder, m_mediaFolder);
    if (command.place == ProgramCommand::Refused) {
        addLink(P::PathOutside, a, l, [&] {
            return QStringLiteral("%1 → %2: программа вне папки книги, читатель её не запустит")
                .arg(linkName(a, l), excerpt(commandLine));
        });
        return false;
    }
    const QString written = ProgramCommand::split(commandLine).program;
    // A bare name that is not a program file is run by the system, so there is no file to look
    // for.
    if (!LinkKind::isProgram(written) && !written.contains('\\') && !written.contains('/'))
        return true; // a command of the system
    if (fileExists(nativeFile(command.program)))
        return true;
    addLink(P::TargetNoFile, a, l, [&] {
        return QStringLiteral("%1 → %2: программы нет, ссылка ничего не запустит")
            .arg(linkName(a, l), excerpt(commandLine));
    });
    return false;
}

QString Checker::nativeFile(const QString& file)
{
    // Cached by the name given; cleared past 65536 entries, like the other caches.
    if (const auto known = m_nativeFiles.constFind(file); known != m_nativeFiles.cend())
        return *known;
    if (m_nativeFiles.size() > 65536)
        m_nativeFiles.clear();
    const QString native = resolveNativePath(file);
    m_nativeFiles.insert(file, native);
    return native;
}

bool Checker::fileExists(const QString& native)
{
    // Held as hashes: a book may name millions of files.
    m_files.push_back(qHash(native));
    // Amortised deduplication. From empty, the first one runs at 4096 hashes; if 1000 distinct
    // remain, the next runs at 6096.
    if (m_files.size() >= m_filesSorted * 2 + 4096) {
        std::sort(m_files.begin(), m_files.end());
        m_files.erase(std::unique(m_files.begin(), m_files.end()), m_files.end());
        m_filesSorted = m_files.size();
    }
    // The file is counted before this test, so mediaFileCount is made even without a media folder.
    if (!m_checkFiles)
        return true;
    if (const auto known = m_existing.constFind(native); known != m_existing.cend())
        return *known;
    if (m_existing.size() > 65536)
        m_existing.clear();
    // Only a regular file counts; a folder of that name does not.
    const bool exists = QFileInfo(native).isFile();
    m_existing.insert(native, exists);
    return exists;
}

bool Checker::pictureDecodes(const QString& native)
{
    if (!m_checkFiles)
        return true;
    const auto known = m_pictures.constFind(native);
    if (known != m_pictures.cend())
        return *known;
    // A null picture from the decoder means the file does not decode. The answer is cached per
    // path.
    const bool decodes = !PictureDecoder::read(native).isNull();
    m_pictures.insert(native, decodes);
    return decodes;
}

} // namespace

namespace BookCheck {

BookCheckReport run(const QString& programFolder, const QString& mediaFolder,
                    const Options& options)
{
    // The Checker lives only for this call, so its caches and state start empty each run.
    return Checker(programFolder, mediaFolder, options).run();
}

} // namespace BookCheck
