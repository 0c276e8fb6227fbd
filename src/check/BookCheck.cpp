#include "check/BookCheck.h"

#include "book/BookStore.h"
#include "book/ContentsTree.h"
#include "book/LinkRow.h"
#include "book/ProgramCommand.h"
#include "book/RangeLine.h"
#include "formats/BookLimits.h"
#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"
#include "formats/RegularFile.h"
#include "search/IndexTarget.h"
#include "search/SubjectIndex.h"
#include "viewer/ArticleMarkup.h"
#include "viewer/LinkTables.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace {

using P = BookProblem;

const QString kTexts = QStringLiteral("RES\\Resource01.Dat");
const QString kRanges = QStringLiteral("RES\\Resource02.Dat");
const QString kContents = QStringLiteral("RES\\Resource03.Dat");
const QString kLinks = QStringLiteral("RES\\Resource04.Dat");
const QString kArts = QStringLiteral("RES\\arts.dat");
const QString kPictures = QStringLiteral("Pictures.Txt");
const QString kIndex = QStringLiteral("Index.Txt");
const QString kGeneralInfo = QStringLiteral("General Info");

// The design's limits (per article); the reader goes beyond them.
constexpr int kMaxMarkers = 128;
constexpr int kMaxArticleLinks = 500;
constexpr int kMaxMediaLinks = 255;
constexpr int kMaxOffset = LinkRow::maxField; // 16-bit positions

// A row whose numbers are whole numbers but one of them lies outside the
// file's 16-bit fields: the reader refuses it as damage.
bool hasWideNumber(const QString& row)
{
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
    const QString t = text.simplified();
    return t.size() > 40 ? t.left(39) + QChar(0x2026) : t;
}

bool isInside(const QString& path, const QString& folder)
{
    const QString f = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return p == f || p.startsWith(f.endsWith('/') ? f : f + '/');
}

// A byte that Windows-1251 does not turn into a character a reader can see:
// 0x98 has no character, and control characters other than CR, LF and tab.
bool isBadByte(unsigned char b)
{
    return b == 0x98 || b == 0x7F || (b < 0x20 && b != '\r' && b != '\n' && b != '\t');
}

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

class Checker {
public:
    Checker(const QString& folder, const QString& mediaFolder, const std::atomic_bool* cancel)
        : m_folder(QDir(folder).absolutePath()), m_mediaFolder(mediaFolder), m_cancel(cancel)
    {
    }

    BookCheckReport run();

private:
    struct RawRow {
        int line = 0;
        LinkRow row;
        int aheadArticle = 0; // the greatest article of the rows before it
        int aheadLine = 0;
    };
    struct ArticleLinks {
        int article = 0;
        int storedLength = 0; // the text as stored, markers included
        const QList<LinkRow>* rows = nullptr;
        QList<RawRow> raw;
        ArticleMarkup markup;
        LinkTables tables;
    };

    bool cancelled() const { return m_cancel && m_cancel->load(); }
    QString path(const QString& name) const { return resolveBookPath(m_folder, '\\' + name); }
    BookProblem& add(P::Kind kind, int article, const QString& file, int line,
                     const QString& message);

    void checkContents();
    void dropped(int k, bool duplicate);
    void checkRanges();
    void readLinkRows();
    void checkArticle(int n);
    void checkBytes(int n, QByteArrayView bytes);
    void checkMarkers(int n, const ArticleMarkup& markup);
    void checkRowPlaces(const ArticleLinks& a);
    void checkRow(const ArticleLinks& a, int i, const QList<MarkerSpan>& markers);
    void checkOverlaps(const ArticleLinks& a);
    void checkTarget(const ArticleLinks& a, int i);
    void checkArticleTarget(const ArticleLinks& a, int i);
    void checkFileTarget(const ArticleLinks& a, int i);
    void checkDescribed(const ArticleLinks& a, int i, const QString& file,
                        const QString& description);
    // False (and the problem reported) when the link's file is missing.
    bool mediaFileFound(const ArticleLinks& a, int i, const QString& resolved);
    bool commandFileFound(const ArticleLinks& a, int i, const QString& commandLine);
    // Counts the file; false when it is missing.
    bool fileExists(const QString& resolved);
    bool outsideMedia(const QString& resolved) const;
    void checkLimits(const ArticleLinks& a);
    void checkUnusedDescriptions();
    void checkIndex();
    void checkIndexSection(const SubjectIndex& index, int i, const IniDocument& ini);

    // "ссылка 3 «в никуда»", and the link's place in the view for a double click.
    QString linkName(const ArticleLinks& a, int i) const;
    BookProblem& addLink(P::Kind kind, const ArticleLinks& a, int i, const QString& message);

    QString m_folder;
    QString m_mediaFolder;
    const std::atomic_bool* m_cancel;
    BookStore m_book;
    BookCheckReport m_report;
    bool m_checkFiles = true;
    QHash<int, QList<RawRow>> m_rawRows;
    // The first article of each section number, as the book store finds it
    // (which it does by a scan: too slow for every link of a large book).
    QHash<QString, int> m_firstOfNumber;
    int articleOf(const QString& number) const { return m_firstOfNumber.value(number); }
    QSet<QString> m_files;         // resolved paths of the files named
    QSet<QString> m_usedMediaKeys; // folded file names that links and the index name
};

BookProblem& Checker::add(P::Kind kind, int article, const QString& file, int line,
                          const QString& message)
{
    BookProblem p;
    p.kind = kind;
    p.article = article;
    p.file = file;
    p.line = line;
    p.message = message;
    m_report.problems.append(p);
    return m_report.problems.last();
}

BookCheckReport Checker::run()
{
    m_report.folder = m_folder;
    m_report.mediaFolder = m_mediaFolder;
    if (!QFileInfo(m_folder).isDir()) {
        m_report.failure = QStringLiteral("папки %1 нет").arg(m_folder);
        return m_report;
    }
    const bool opened = m_book.open(m_folder);
    const QStringList unreadable = m_book.takeProblems();
    if (!opened || m_book.pairCount() == 0) {
        m_report.failure = QStringLiteral("нет файла содержания %1 или в нём нет ни одного "
                                          "раздела: читатель не откроет книгу")
                               .arg(kContents);
        if (!unreadable.isEmpty())
            m_report.failure += QStringLiteral(" (") + unreadable.join(' ') + ')';
        return m_report;
    }
    m_report.readable = true;
    // The files the reader reads beside the store's, by the same rule.
    for (const QString& name : {kIndex, QStringLiteral("Quillet.cfg")}) {
        const QString file = path(name);
        const QString problem =
            RegularFile::problem(file, RegularFile::check(file, BookLimits::kIniBytes));
        if (!problem.isEmpty())
            add(P::FileUnreadable, 0, name, 0, problem);
    }
    for (const QString& problem : unreadable)
        add(P::FileUnreadable, 0, QString(), 0, problem);
    for (const ContentsPair& p : m_book.contents()) {
        m_report.articles.append({p.number, p.title});
        if (!m_firstOfNumber.contains(p.number))
            m_firstOfNumber.insert(p.number, int(m_report.articles.size()));
    }

    const QString media = resolveNativePath(m_mediaFolder);
    if (!QFileInfo(media).isDir()) {
        m_checkFiles = false;
        add(P::MediaFolderMissing, 0, QString(), 0,
            QStringLiteral("папки мультимедиа «%1» нет: читатель спросит её при запуске; "
                           "файлы не проверены")
                .arg(m_mediaFolder));
    }
    checkContents();
    checkRanges();
    readLinkRows();
    for (int n = 1; n <= m_book.pairCount() && !cancelled(); ++n)
        checkArticle(n);
    checkIndex();
    checkUnusedDescriptions();
    m_report.mediaFileCount = int(m_files.size());
    // Grouped by article in book order, the book as a whole first; within an
    // article file by file, line by line.
    const QStringList files{kContents, kRanges, kTexts, kLinks};
    const auto order = [&](const BookProblem& p) {
        return std::make_tuple(p.article, files.indexOf(p.file), p.line);
    };
    std::stable_sort(
        m_report.problems.begin(), m_report.problems.end(),
        [&](const BookProblem& a, const BookProblem& b) { return order(a) < order(b); });
    return m_report;
}

// ---- Contents -------------------------------------------------------------------

void Checker::checkContents()
{
    const qsizetype lines = readBookLines(path(kContents)).size();
    const QList<ContentsPair>& pairs = m_book.contents();
    const bool odd = lines % 2 == 1;
    if (odd)
        add(P::ContentsOddLines, int(pairs.size()), kContents, int(lines),
            QStringLiteral("в файле содержания нечётное число строк (%1): у последнего раздела "
                           "нет заголовка")
                .arg(lines));

    // The tree adds nodes in pair order; a pair without a node was dropped,
    // for a number that a node has already or for a missing parent.
    const ContentsTree tree = ContentsTree::build(m_book);
    QSet<QString> added;
    qsizetype next = 0;
    for (int k = 1; k <= pairs.size(); ++k) {
        const ContentsPair& p = pairs[k - 1];
        if (next < tree.nodes.size() && tree.nodes[next].pair == k) {
            ++next;
            added.insert(p.number);
        } else {
            dropped(k, added.contains(p.number));
        }
        if (p.title.trimmed().isEmpty() && !(odd && k == pairs.size()))
            add(P::ContentsEmptyTitle, k, kContents, 2 * k,
                QStringLiteral("пустой заголовок: узел содержания без названия"));
    }
}

void Checker::dropped(int k, bool duplicate)
{
    const QString number = m_book.outlineNumber(k);
    QString message;
    if (duplicate)
        message = QStringLiteral("номер #%1 уже есть у статьи %2: раздела нет в содержании, "
                                 "ссылки на #%1 ведут к статье %2")
                      .arg(number)
                      .arg(articleOf(number));
    else
        message = QStringLiteral("нет раздела-родителя #%1: раздела нет в содержании")
                      .arg(ContentsTree::parentNumber(number));
    if (k < m_book.pairCount())
        message += QStringLiteral("; узлы после него сдвинуты и показывают тексты других статей");
    add(duplicate ? P::ContentsDuplicate : P::ContentsNoParent, k, kContents, 2 * k - 1, message);
}

// ---- Ranges ---------------------------------------------------------------------

void Checker::checkRanges()
{
    const QString rangesPath = path(kRanges);
    if (!QFileInfo(rangesPath).isFile()) {
        add(P::RangeMissing, 0, kRanges, 0, QStringLiteral("файла нет: все статьи пусты"));
        return;
    }
    const QFileInfo texts(path(kTexts));
    if (!texts.isFile())
        add(P::RangeOutsideText, 0, kTexts, 0, QStringLiteral("файла нет: все статьи пусты"));
    const qint64 size = texts.isFile() ? texts.size() : -1;

    struct Span {
        qint64 start = 0;
        qint64 end = 0;
        int article = 0;
    };
    QList<Span> spans;
    const QList<QByteArray> lines = readBookLines(rangesPath);
    for (int k = 1; k <= m_book.pairCount(); ++k) {
        if (k > lines.size()) {
            add(P::RangeMissing, k, kRanges, 0,
                QStringLiteral("нет строки %1: статья пуста").arg(k));
            continue;
        }
        RangeLine r;
        const RangeLine::Form form = RangeLine::parse(lines[k - 1], &r);
        if (form == RangeLine::Malformed) {
            add(P::RangeMalformed, k, kRanges, k,
                QStringLiteral("строка «%1» не разобрана: статья пуста")
                    .arg(excerpt(Cp1251::decode(lines[k - 1]))));
            continue;
        }
        if (form == RangeLine::Reversed) {
            add(P::RangeReversed, k, kRanges, k,
                QStringLiteral("конец %1 раньше начала %2: статья пуста").arg(r.end).arg(r.start));
            continue;
        }
        if (size >= 0 && r.end - 1 > size) {
            const qsizetype shown = m_book.articleBytes(k).size();
            add(P::RangeOutsideText, k, kRanges, k,
                QStringLiteral("байты %1–%2 выходят за конец %3 (%4 байт): %5")
                    .arg(r.start)
                    .arg(r.end - 1)
                    .arg(kTexts)
                    .arg(size)
                    .arg(shown == 0 ? QStringLiteral("статья пуста")
                                    : QStringLiteral("статья обрезана до %1 символов").arg(shown)));
        }
        if (r.length() > 0)
            spans.append({r.start, size >= 0 ? std::min(r.end, size + 1) : r.end, k});
    }

    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.start < b.start; });
    Span widest;
    for (const Span& s : spans) {
        if (widest.article && s.start < widest.end)
            add(P::RangeOverlap, s.article, kRanges, s.article,
                QStringLiteral("текст (байты %1–%2) пересекается с текстом статьи %3: общая часть "
                               "показывается в обеих статьях")
                    .arg(s.start)
                    .arg(s.end - 1)
                    .arg(widest.article));
        if (s.end > widest.end)
            widest = s;
    }
}

// ---- Link rows ------------------------------------------------------------------

void Checker::readLinkRows()
{
    const QList<QByteArray> lines = readBookLines(path(kLinks));
    int ahead = 0, aheadLine = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = Cp1251::decode(lines[i]);
        LinkRow row;
        if (!LinkRow::parse(text, &row)) {
            if (text.trimmed().isEmpty())
                continue;
            bool known = false;
            const int article = text.section(',', 0, 0).trimmed().toInt(&known);
            known = known && article >= 1 && article <= m_book.pairCount();
            if (hasWideNumber(text))
                add(P::LimitOffset, known ? article : 0, kLinks, i + 1,
                    QStringLiteral("строка «%1»: число больше %2 не помещается в 16 бит: ссылки "
                                   "нет")
                        .arg(excerpt(text))
                        .arg(kMaxOffset));
            else
                add(P::LinkMalformed, known ? article : 0, kLinks, i + 1,
                    QStringLiteral("строка «%1» не разобрана: ссылки нет").arg(excerpt(text)));
            continue;
        }
        if (row.article < 1 || row.article > m_book.pairCount())
            add(P::LinkNoArticle, 0, kLinks, i + 1,
                QStringLiteral("строка для статьи %1, которой нет в содержании: ссылка нигде не "
                               "показывается")
                    .arg(row.article));
        else
            m_rawRows[row.article].append({i + 1, row, ahead, aheadLine});
        if (row.article > ahead) {
            ahead = row.article;
            aheadLine = i + 1;
        }
    }
}

void Checker::checkArticle(int n)
{
    const auto stored = m_book.articleBytes(n);
    const QByteArray bytes(stored.data(), stored.size());
    checkBytes(n, bytes);
    ArticleLinks a;
    a.article = n;
    a.storedLength = int(bytes.size());
    a.rows = &m_book.linkRows(n);
    a.raw = m_rawRows.value(n);
    a.markup = ArticleMarkup::apply(Cp1251::decode(bytes));
    checkMarkers(n, a.markup);
    a.tables = LinkTables::build(*a.rows, a.markup, m_mediaFolder);
    m_report.linkCount += int(a.rows->size());
    m_report.articleLinkCount += int(a.tables.articleLinks.size());
    m_report.mediaLinkCount += int(a.tables.mediaLinks.size());

    checkRowPlaces(a);
    const QList<MarkerSpan> markers = storedMarkers(a.markup);
    for (int i = 0; i < a.rows->size(); ++i)
        checkRow(a, i, markers);
    checkOverlaps(a);
    checkLimits(a);
}

void Checker::checkBytes(int n, QByteArrayView bytes)
{
    qsizetype first = -1, count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isBadByte(static_cast<unsigned char>(bytes[i])))
            continue;
        if (first < 0)
            first = i;
        ++count;
    }
    if (count == 0)
        return;
    add(P::TextBadByte, n, kTexts, 0,
        QStringLiteral("байт 0x%1 в позиции %2 (всего таких байтов %3) не "
                       "является символом Windows-1251: на экране на его месте "
                       "будет пустой знак")
            .arg(int(static_cast<unsigned char>(bytes[first])), 2, 16, QChar('0'))
            .arg(first)
            .arg(count));
}

void Checker::checkMarkers(int n, const ArticleMarkup& markup)
{
    const auto report = [&](const QList<qsizetype>& positions, const char* marker) {
        if (positions.size() > kMaxMarkers)
            add(P::LimitMarkers, n, kTexts, 0,
                QStringLiteral("меток %1: %2 (больше %3): читатели с пределом %3 не оформят "
                               "остальные строки")
                    .arg(QLatin1String(marker))
                    .arg(positions.size())
                    .arg(kMaxMarkers));
        for (qsizetype p : positions) {
            if (p > kMaxOffset) {
                add(P::LimitOffset, n, kTexts, 0,
                    QStringLiteral("метка %1 в позиции %2 (больше %3): читатели с 16-битными "
                                   "позициями не оформят её строку")
                        .arg(QLatin1String(marker))
                        .arg(p)
                        .arg(kMaxOffset));
                break;
            }
        }
    };
    report(markup.headerPositions, "<HEADER>");
    report(markup.bulletPositions, "<BULLET>");
}

// Rows that the reader reads are the first ones of the article in file order;
// the rest stand after a row of a later article and are never read.
void Checker::checkRowPlaces(const ArticleLinks& a)
{
    for (qsizetype i = a.rows->size(); i < a.raw.size(); ++i) {
        const RawRow& r = a.raw[i];
        add(P::LinkOutOfOrder, a.article, kLinks, r.line,
            QStringLiteral("строка стоит после строки %1 статьи %2: читатель её не читает, "
                           "ссылки «%3» нет")
                .arg(r.aheadLine)
                .arg(r.aheadArticle)
                .arg(r.row.target));
    }
}

QString Checker::linkName(const ArticleLinks& a, int i) const
{
    const LinkTables::Span& s = a.tables.spans[i];
    const QString shown = a.markup.text.mid(std::max(0, s.start), std::max(0, s.length));
    return QStringLiteral("ссылка %1 «%2»").arg(i + 1).arg(excerpt(shown));
}

BookProblem& Checker::addLink(P::Kind kind, const ArticleLinks& a, int i, const QString& message)
{
    const int line = i < a.raw.size() ? a.raw[i].line : 0;
    BookProblem& p = add(kind, a.article, kLinks, line, message);
    p.link = i + 1;
    const LinkTables::Span& s = a.tables.spans[i];
    p.viewStart = std::clamp(s.start, 0, int(a.markup.text.size()));
    p.viewLength = std::clamp(s.length, 0, int(a.markup.text.size()) - p.viewStart);
    return p;
}

void Checker::checkRow(const ArticleLinks& a, int i, const QList<MarkerSpan>& markers)
{
    const LinkRow& row = (*a.rows)[i];
    const int length = a.storedLength;
    if (row.end <= row.start) {
        addLink(P::LinkEmpty, a, i,
                QStringLiteral("ссылка %1: конец %2 не больше начала %3: ссылку не видно")
                    .arg(i + 1)
                    .arg(row.end)
                    .arg(row.start));
    } else if (row.start < 0 || row.end > length) {
        addLink(P::LinkOutsideText, a, i,
                QStringLiteral("ссылка %1: позиции %2–%3 выходят за текст статьи (%4 символов): %5")
                    .arg(i + 1)
                    .arg(row.start)
                    .arg(row.end)
                    .arg(length)
                    .arg(row.start >= length || row.end <= 0
                             ? QStringLiteral("ссылку не видно")
                             : QStringLiteral("часть ссылки за текстом не видна")));
    } else {
        for (const MarkerSpan& m : markers) {
            if (row.start >= m.start && row.start < m.start + ArticleMarkup::markerLength) {
                addLink(P::LinkInMarker, a, i,
                        QStringLiteral("%1 начинается внутри метки %2 (позиция %3): ссылка "
                                       "выделена со сдвигом")
                            .arg(linkName(a, i), QLatin1String(m.name))
                            .arg(m.start));
                break;
            }
        }
    }
    checkTarget(a, i);
}

void Checker::checkOverlaps(const ArticleLinks& a)
{
    QList<int> order;
    for (int i = 0; i < a.rows->size(); ++i) {
        if ((*a.rows)[i].end > (*a.rows)[i].start)
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return (*a.rows)[x].start < (*a.rows)[y].start; });
    int widest = -1;
    for (int i : order) {
        const LinkRow& row = (*a.rows)[i];
        if (widest >= 0 && row.start < (*a.rows)[widest].end) {
            // Reported on the later row. A click in the common part follows
            // the article link first, and of two of one sort the earlier row.
            const int later = std::max(i, widest), earlier = std::min(i, widest);
            const auto isArticle = [&](int r) {
                return (*a.rows)[r].kind != 'M' && (*a.rows)[r].kind != 'P';
            };
            int wins = earlier;
            if (isArticle(later) != isArticle(earlier))
                wins = isArticle(later) ? later : earlier;
            addLink(P::LinkOverlap, a, later,
                    QStringLiteral("%1 перекрывается со ссылкой %2: в общей части щелчок откроет "
                                   "ссылку %3")
                        .arg(linkName(a, later))
                        .arg(earlier + 1)
                        .arg(wins + 1));
        }
        if (widest < 0 || row.end > (*a.rows)[widest].end)
            widest = i;
    }
}

// ---- Targets ------------------------------------------------------------------------

void Checker::checkTarget(const ArticleLinks& a, int i)
{
    const LinkRow& row = (*a.rows)[i];
    if (row.kind == 'M' || row.kind == 'P') {
        checkFileTarget(a, i);
        return;
    }
    if (row.kind != 'A')
        addLink(P::TargetUnknownKind, a, i,
                QStringLiteral("%1 вида «%2»: читается как ссылка на статью, но не выделена "
                               "цветом")
                    .arg(linkName(a, i), row.kind.isNull() ? QString() : QString(row.kind)));
    checkArticleTarget(a, i);
}

void Checker::checkArticleTarget(const ArticleLinks& a, int i)
{
    const LinkRow& row = (*a.rows)[i];
    const int target = row.target.startsWith('#') ? articleOf(row.target.mid(1)) : 0;
    if (target == 0) {
        addLink(P::TargetNoArticle, a, i,
                QStringLiteral("%1 → %2: такого раздела нет, ссылка не откроется")
                    .arg(linkName(a, i), row.target));
        return;
    }
    checkDescribed(a, i, kArts, m_book.articleDescription(m_book.outlineNumber(target)));
}

void Checker::checkDescribed(const ArticleLinks& a, int i, const QString& file,
                             const QString& description)
{
    if (description == BookStore::noDescription())
        addLink(P::DescriptionMissing, a, i,
                QStringLiteral("%1 → %2: в %3 нет описания, в строке состояния будет «%4»")
                    .arg(linkName(a, i), (*a.rows)[i].target, file, BookStore::noDescription()));
}

void Checker::checkFileTarget(const ArticleLinks& a, int i)
{
    const LinkRow& row = (*a.rows)[i];
    m_usedMediaKeys.insert(lastPathComponent(row.target).toCaseFolded());
    const QString resolved = BookStore::resolveTarget(row.kind, row.target, m_mediaFolder);
    const bool document = LinkKind::isDocument(resolved);
    const bool command = row.kind == 'P' && !document;
    if (row.kind == 'M' && !LinkKind::isPicture(row.target) && !LinkKind::isVideo(row.target) &&
        !LinkKind::isAudio(row.target) && !LinkKind::isProgram(row.target)) {
        addLink(P::TargetUnknownKind, a, i,
                QStringLiteral("%1 → %2: вид файла не распознан (.BMP .JPG .GIF .AVI .WAV .EXE), "
                               "ссылка не выделена цветом и не откроется")
                    .arg(linkName(a, i), row.target));
        return;
    }

    if (!(command ? commandFileFound(a, i, resolved) : mediaFileFound(a, i, resolved)))
        return;
    // A document's link shows no description.
    if (!document)
        checkDescribed(a, i, kPictures, m_book.mediaDescription(lastPathComponent(row.target)));
}

bool Checker::mediaFileFound(const ArticleLinks& a, int i, const QString& resolved)
{
    const LinkRow& row = (*a.rows)[i];
    const bool document = LinkKind::isDocument(resolved);
    QString file = document ? resolved.mid(1) : resolved;
    if (LinkKind::isProgram(file) && !LinkKind::isPicture(file))
        file = file.left(file.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive) + 4);
    const QString native = resolveNativePath(file);
    if (outsideMedia(native)) {
        addLink(P::PathOutside, a, i,
                QStringLiteral("%1 → %2: путь выходит за папку мультимедиа")
                    .arg(linkName(a, i), row.target));
        return false;
    }
    if (fileExists(native))
        return true;
    addLink(P::TargetNoFile, a, i,
            QStringLiteral("%1 → %2: файла нет в папке мультимедиа, %3")
                .arg(linkName(a, i), row.target, missingFileEffect(row.target, document)));
    return false;
}

// A command line runs as it stands; only a program that the book names by
// a path (or an ".EXE") is its own file and can be looked for.
bool Checker::commandFileFound(const ArticleLinks& a, int i, const QString& commandLine)
{
    const ProgramCommand command = ProgramCommand::resolve(commandLine, m_folder, m_mediaFolder);
    if (command.place == ProgramCommand::Refused) {
        addLink(P::PathOutside, a, i,
                QStringLiteral("%1 → %2: программа вне папки книги, читатель её не запустит")
                    .arg(linkName(a, i), commandLine));
        return false;
    }
    const QString written = ProgramCommand::split(commandLine).program;
    if (!LinkKind::isProgram(written) && !written.contains('\\') && !written.contains('/'))
        return true; // a command of the system
    if (fileExists(resolveNativePath(command.program)))
        return true;
    addLink(P::TargetNoFile, a, i,
            QStringLiteral("%1 → %2: программы нет, ссылка ничего не запустит")
                .arg(linkName(a, i), commandLine));
    return false;
}

bool Checker::outsideMedia(const QString& native) const
{
    return !isInside(native, resolveNativePath(m_mediaFolder));
}

bool Checker::fileExists(const QString& native)
{
    m_files.insert(native);
    return !m_checkFiles || QFileInfo(native).isFile();
}

void Checker::checkLimits(const ArticleLinks& a)
{
    const auto limit = [&](P::Kind kind, const char* what, qsizetype count, int max) {
        if (count > max)
            add(kind, a.article, kLinks, 0,
                QStringLiteral("ссылок на %1 %2 (больше %3): читатели с пределом %3 не откроют "
                               "остальные")
                    .arg(QString::fromUtf8(what))
                    .arg(count)
                    .arg(max));
    };
    limit(P::LimitArticleLinks, "статьи", a.tables.articleLinks.size(), kMaxArticleLinks);
    limit(P::LimitMediaLinks, "файлы", a.tables.mediaLinks.size(), kMaxMediaLinks);
}

// ---- Descriptions ---------------------------------------------------------------------

void Checker::checkUnusedDescriptions()
{
    const IniDocument arts = IniFile(path(kArts), BookLimits::kDescriptionBytes).load();
    for (const IniDocument::KeyLine& k : arts.keysOf(kGeneralInfo)) {
        if (articleOf(k.key) == 0)
            add(P::DescriptionUnused, 0, kArts, k.line,
                QStringLiteral("описание раздела «%1», которого нет в содержании").arg(k.key))
                .key = QStringLiteral("[%1] %2").arg(kGeneralInfo, k.key);
    }
    const IniDocument pictures = IniFile(path(kPictures), BookLimits::kDescriptionBytes).load();
    for (const IniDocument::KeyLine& k : pictures.keysOf(kGeneralInfo)) {
        if (!m_usedMediaKeys.contains(k.key.toCaseFolded()))
            add(P::DescriptionUnused, 0, kPictures, k.line,
                QStringLiteral("описание файла «%1», которого не называет ни одна ссылка")
                    .arg(k.key))
                .key = QStringLiteral("[%1] %2").arg(kGeneralInfo, k.key);
    }
}

// ---- Subject index --------------------------------------------------------------------

void Checker::checkIndex()
{
    SubjectIndex index;
    index.load(m_folder);
    const IniDocument ini = IniFile(path(kIndex)).load();
    for (int i = 0; i < index.sections().size() && !cancelled(); ++i)
        checkIndexSection(index, i, ini);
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
    if (!isInside(list, path(QStringLiteral("RES")))) {
        add(P::PathOutside, 0, kIndex, 0,
            QStringLiteral("раздел «%1»: файл списка %2 лежит вне папки книги")
                .arg(s.name, listName))
            .key = QStringLiteral("[ROOT] ITEM%1").arg(i + 1);
    } else if (!QFileInfo(list).isFile()) {
        add(P::IndexListMissing, 0, listName, 0,
            QStringLiteral("раздел «%1»: файла списка нет, список пуст").arg(s.name));
    } else if (s.rows.size() < s.count) {
        add(P::IndexCountTooLarge, 0, kIndex, lineOf.value(QStringLiteral("count")),
            QStringLiteral("раздел «%1»: COUNT=%2, а в списке %3 строк: указатель покажет %3")
                .arg(s.name)
                .arg(s.count)
                .arg(s.rows.size()))
            .key = section + QStringLiteral(" COUNT");
    }

    for (int r = 1; r <= s.count; ++r) {
        const QString value = index.target(i, r);
        const IndexTarget t = IndexTarget::parse(value, m_mediaFolder);
        if (t.kind() == IndexTarget::None)
            continue;
        ++m_report.indexRowCount;
        if (t.kind() != IndexTarget::Article)
            m_usedMediaKeys.insert(lastPathComponent(t.path()).toCaseFolded());
        const QString key = QString::number(r) + QStringLiteral("LINK");
        const QString entry = QStringLiteral("раздел «%1», строка %2 «%3» → %4")
                                  .arg(s.name)
                                  .arg(r)
                                  .arg(excerpt(s.rows.value(r - 1)), value);
        QString fault;
        P::Kind kind = P::IndexTargetMissing;
        if (t.kind() == IndexTarget::Article) {
            if (articleOf(t.number()) == 0)
                fault = QStringLiteral("такого раздела нет, переход ничего не откроет");
        } else {
            QString file = t.path();
            if (t.kind() == IndexTarget::Program)
                file = file.left(file.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive) + 4);
            const QString native = resolveNativePath(file);
            if (outsideMedia(native)) {
                kind = P::PathOutside;
                fault = QStringLiteral("путь выходит за папку мультимедиа");
            } else if (!fileExists(native)) {
                fault = QStringLiteral("файла нет в папке мультимедиа, переход ничего не откроет");
            }
        }
        if (!fault.isEmpty())
            add(kind, 0, kIndex, lineOf.value(key.toCaseFolded()), entry + ": " + fault).key =
                section + ' ' + key;
    }
}

} // namespace

namespace BookCheck {

BookCheckReport run(const QString& programFolder, const QString& mediaFolder,
                    const std::atomic_bool* cancel)
{
    return Checker(programFolder, mediaFolder, cancel).run();
}

} // namespace BookCheck
