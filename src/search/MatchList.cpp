/*
 * A table model of the articles in which a book-wide search found matches, filled in slices. start
 * builds a BookSearch over an article range. scanMore is then called until it returns false; each
 * call searches articles from m_next on until its deadline and appends a row for each article with
 * hits. step walks all the hits of all rows as one ring for next and previous. statusLine reports
 * progress, an interrupted search, or the totals.
 */
#include "search/MatchList.h"

#include "book/BookStore.h"

MatchList::MatchList(QObject* parent) : QAbstractTableModel(parent) {}

MatchList::~MatchList() = default;

// clear runs first so that views are reset and any earlier search is dropped. m_next is the next
// article to search, and m_last the last one, inclusive.
void MatchList::start(const BookStore& book, const QString& text, int options, int first, int last)
{
    clear();
    m_book = &book;
    m_search = std::make_unique<BookSearch>(book);
    m_search->setPattern(text, options);
    m_length = text.size();
    m_first = first;
    m_next = first;
    m_last = last;
}

void MatchList::clear()
{
    beginResetModel();
    m_rows.clear();
    m_search.reset();
    m_matchCount = 0;
    m_current = {};
    // With first 1 and last 0, the range to scan is empty.
    m_first = m_next = 1;
    m_last = 0;
    m_stopped = false;
    endResetModel();
}

QString MatchList::statusLine() const
{
    if (isRunning())
        return QStringLiteral("Найти все: статья %1 из %2, совпадений %3")
            .arg(searched())
            .arg(toSearch())
            .arg(m_matchCount);
    if (m_stopped) {
        // "в 1 статье", "в 21 статье", but "в 11 статьях", "в 3 статьях".
        const int n = searched();
        // 111 also takes the plural, since 111 % 100 is 11.
        const bool one = n % 10 == 1 && n % 100 != 11;
        return QStringLiteral("Поиск прерван: найдено %1 в %2 %3 из %4")
            .arg(m_matchCount)
            .arg(n)
            .arg(one ? QStringLiteral("статье") : QStringLiteral("статьях"))
            .arg(toSearch());
    }
    if (m_rows.isEmpty())
        return QString();
    return QStringLiteral("Найдено совпадений: %1, статей: %2")
        .arg(m_matchCount)
        .arg(m_rows.size());
}

bool MatchList::scanMore(QDeadlineTimer deadline)
{
    if (!isRunning())
        return false;
    QList<Row> found;
    // The body runs before the deadline is checked, so each call searches at least one article
    // even on an expired deadline. Rows are gathered first and then inserted as a single block.
    do {
        const int n = m_next++;
        BookSearch::Hits hits = m_search->matchesInArticle(n);
        if (!hits.offsets.isEmpty())
            found.append({n, std::move(hits.offsets), std::move(hits.first)});
    } while (m_next <= m_last && !deadline.hasExpired());
    if (!found.isEmpty()) {
        const int at = int(m_rows.size());
        beginInsertRows({}, at, at + int(found.size()) - 1);
        for (Row& r : found) {
            // m_matchCount counts every hit, while the number of rows counts articles.
            m_matchCount += r.offsets.size();
            m_rows.append(std::move(r));
        }
        endInsertRows();
    }
    return isRunning();
}

MatchList::Hit MatchList::step(bool forward)
{
    if (m_rows.isEmpty())
        return m_current = {};
    Hit h = m_current;
    // With no current hit, forward starts at the first hit of row 0 and backward at the last hit
    // of the last row. Each row holds at least one offset because scanMore adds only articles with
    // hits.
    if (!h.isValid()) {
        h = forward ? Hit{0, 0} : Hit{int(m_rows.size()) - 1, 0};
        if (!forward)
            h.index = int(m_rows[h.row].offsets.size()) - 1;
        return m_current = h;
    }
    if (forward) {
        // Past a row's last hit, forward goes to the next row's first hit and wraps from the last
        // row to row 0. With three rows, the end of row 2 leads to {0, 0}. Backward mirrors this.
        if (++h.index >= m_rows[h.row].offsets.size())
            h = {(h.row + 1) % int(m_rows.size()), 0};
    } else if (--h.index < 0) {
        h.row = (h.row + int(m_rows.size()) - 1) % int(m_rows.size());
        h.index = int(m_rows[h.row].offsets.size()) - 1;
    }
    return m_current = h;
}

int MatchList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MatchList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MatchList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    // The custom roles give a row's raw fields whatever the column. Display and tooltip fall
    // through to the column switch.
    switch (role) {
    case ArticleRole:
        return r.article;
    case BeforeRole:
        return r.excerpt.before;
    case MatchRole:
        return r.excerpt.match;
    case AfterRole:
        return r.excerpt.after;
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        break;
    default:
        return {};
    }
    switch (index.column()) {
    case NumberColumn:
        return r.article;
    case TitleColumn: {
        const QList<ContentsPair>& pairs = m_book->contents();
        // Article numbers are 1-based in the contents, so article 5 reads pairs[4]. An article
        // beyond the list has no title.
        if (r.article > pairs.size())
            return QString();
        const ContentsPair& p = pairs[r.article - 1];
        // The outer trim removes the joining space when the number is empty.
        return (p.number + ' ' + p.title.trimmed()).trimmed();
    }
    case CountColumn:
        return int(r.offsets.size());
    case ExcerptColumn:
        return r.excerpt.before + r.excerpt.match + r.excerpt.after;
    }
    return {};
}

QVariant MatchList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const names[] = {"№", "Статья", "Совпадений", "Фрагмент"};
    // names is indexed by section, so its order must follow the column numbers.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}
