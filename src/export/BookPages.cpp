/*
 * Renders a checked book as XHTML pages that every export format shares. open runs the book
 * checker first and records the link rows and index rows whose targets it reports missing. It then
 * loads the book, maps each outline number to its first contents pair and reads the subject index.
 * An article page passes the display markup through placeLinks, which turns each link row into a
 * Placed range with tags and adds the named files to m_resources. blocks then splits the text into
 * lines and writes paragraphs, headings and lists, cutting links at line ends. open must succeed
 * before any page is asked for, and the link, picture and media counts and the resources grow only
 * as pages are rendered.
 */
#include "export/BookPages.h"

#include "book/ContentsTree.h"
#include "book/LinkRow.h"
#include "check/BookCheck.h"
#include "formats/BookLimits.h"
#include "formats/BookPaths.h"
#include "formats/ConfigFile.h"
#include "formats/RegularFile.h"
#include "search/IndexLetters.h"
#include "search/IndexTarget.h"
#include "search/SubjectIndex.h"
#include "viewer/ArticleDisplay.h"

#include <QFileInfo>

#include <algorithm>

using XhtmlText::escape;

// A link as it lands in the page: its range in the displayed text, the tags
// around its text, and what the page shows for it after the line it is on.
struct BookPages::Placed {
    // start and end are offsets into markup.text after adjustLink, clamped to the text's length,
    // with end greater than start for every kept link.
    int start = 0;
    int end = 0;
    QString open;
    QString close;
    // Set only by fileLink for a picture, sound or video shown in the page; blocks writes it once,
    // after the first line the link touches.
    QString shown; // a figure with the picture, sound or video
};

namespace {

// What the export does differently for these: the link or index entry is plain text.
bool leavesOut(BookProblem::Kind kind)
{
    // Only these kinds change the output, and open puts only these kinds' messages into
    // problems(); every other kind the checker reports is passed over here.
    switch (kind) {
    case BookProblem::TargetNoArticle:
    case BookProblem::TargetNoFile:
    case BookProblem::TargetUnknownKind:
    case BookProblem::PathOutside:
    case BookProblem::IndexTargetMissing:
    case BookProblem::IndexListMissing:
    case BookProblem::FileUnreadable:
    case BookProblem::MediaFolderMissing:
        return true;
    default:
        return false;
    }
}

// A half-open range [start, end) of a line's characters, without its break characters.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
};

// Lines as the display makes blocks: CR LF, a lone CR or a lone LF ends one.
QList<Line> linesOf(const QString& text)
{
    // Example: "a\r\nb\rc" gives {0,1}, {3,4} and {5,6}. A trailing break adds a final empty line,
    // and empty text gives one empty line.
    QList<Line> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append({from, i});
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    lines.append({from, text.size()});
    return lines;
}

// A run belongs to a line when it starts inside it, or exactly at its start even if the line is
// empty: a run at 5 counts for line {5,5}.
bool startsIn(const QList<ArticleMarkup::Run>& runs, const Line& line)
{
    return std::any_of(runs.begin(), runs.end(), [&](const ArticleMarkup::Run& r) {
        return r.start >= line.start && (r.start < line.end || r.start == line.start);
    });
}

// The leading space lets callers append the result straight after a tag name; an empty value still
// writes the attribute, as title="".
QString attribute(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + escape(value) +
           QLatin1Char('"');
}

} // namespace

BookPages::BookPages(XhtmlText::Flavour flavour) : m_flavour(flavour) {}

// The checker runs before the book is loaded, so its problems are kept even when m_book.open then
// fails.
bool BookPages::open(const QString& folder, const QString& mediaFolder,
                     const std::atomic_bool* cancel)
{
    m_folder = folder;
    m_mediaFolder = mediaFolder;
    // The checker's rules decide what is missing; the export adds none of its own.
    const BookCheckReport report = BookCheck::run(folder, mediaFolder, cancel);
    if (!report.readable) {
        m_failure = report.failure;
        return false;
    }
    for (const BookProblem& p : report.problems) {
        if (!leavesOut(p.kind))
            continue;
        // Keyed by 1-based article and 1-based link row, the same pair placeLinks builds with i +
        // 1; a problem without both numbers marks no link.
        if (p.article > 0 && p.link > 0)
            m_missingLinks.insert({p.article, p.link});
        m_problems.append(report.articleCaption(p.article) + QStringLiteral(": ") + p.message);
    }
    if (!m_book.open(folder)) {
        m_failure = QStringLiteral("книгу в папке %1 не удалось прочитать").arg(folder);
        return false;
    }
    const QList<ContentsPair>& pairs = m_book.contents();
    // Outline number to 1-based pair index; a number that repeats keeps its first pair. value()
    // gives 0 for an unknown number, which placeLinks and indexEntry read as no article.
    for (qsizetype k = 0; k < pairs.size(); ++k) {
        if (!m_firstOfNumber.contains(pairs[k].number))
            m_firstOfNumber.insert(pairs[k].number, int(k + 1));
    }
    // The index problems name their row by key: "[Рыбы] 12LINK".
    QSet<QString> missingIndexKeys;
    for (const BookProblem& p : report.problems) {
        if (leavesOut(p.kind) && p.file == BookFiles::index)
            missingIndexKeys.insert(p.key);
    }
    readIndex();
    // Runs after readIndex has filled the sections; rows are numbered from 1, so the third row of
    // "Рыбы" is looked up as "[Рыбы] 3LINK".
    for (IndexSection& s : m_indexSections) {
        for (qsizetype r = 0; r < s.rows.size(); ++r)
            s.rows[r].missing =
                missingIndexKeys.contains(QStringLiteral("[%1] %2LINK").arg(s.name).arg(r + 1));
    }
    return true;
}

QString BookPages::bookTitle() const
{
    // The book's own words for itself: the first contents title.
    const QString first = m_book.pairCount() > 0 ? m_book.pairTitle(1).trimmed() : QString();
    // A book whose first contents title is blank or that has no pairs is named after its folder.
    return first.isEmpty() ? QFileInfo(m_folder).fileName() : first;
}

QString BookPages::articleFile(int n) const
{
    // Article 7 is "a7.xhtml" in an EPUB and "a7.html" otherwise; articleHref uses the same name,
    // so links are relative within one folder.
    return QStringLiteral("a%1%2").arg(n).arg(m_flavour == XhtmlText::Epub ? ".xhtml" : ".html");
}

QString BookPages::contentsFile() const
{
    return m_flavour == XhtmlText::Epub ? QStringLiteral("contents.xhtml")
                                        : QStringLiteral("index.html");
}

QString BookPages::indexFile() const
{
    return m_flavour == XhtmlText::Epub ? QStringLiteral("subjects.xhtml")
                                        : QStringLiteral("subjects.html");
}

QByteArray BookPages::contentsBytes() const
{
    // The read is capped at BookLimits::kContentsBytes.
    return RegularFile::read(resolveBookPath(m_folder, BookFiles::contents),
                             BookLimits::kContentsBytes)
        .bytes;
}

QString BookPages::describedTitle(const QString& description) const
{
    // The store's placeholder for a missing description becomes empty, so no title or caption
    // shows it.
    return description == BookStore::noDescription() ? QString() : description;
}

// ---- Articles ---------------------------------------------------------------------

QByteArray BookPages::articlePage(int n)
{
    // Footnote asides collected while placing links go after all the blocks, at the end of the
    // page.
    const ArticleMarkup markup = ArticleMarkup::apply(m_book.articleText(n));
    QString notes;
    const QList<Placed> links = placeLinks(n, markup, &notes);
    const QString title = articleTitle(n);
    QString body = QLatin1String("<h1>") + escape(title) + QLatin1String("</h1>\n");
    body += blocks(markup, links);
    body += notes;
    return XhtmlText::page(title, body, m_flavour, styleFile());
}

QString BookPages::articleTitle(int n) const
{
    QString title = m_book.pairTitle(n).trimmed();
    if (title.isEmpty())
        title = m_book.outlineNumber(n).trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Статья %1").arg(n);
    return title;
}

QList<BookPages::Placed> BookPages::placeLinks(int n, const ArticleMarkup& markup, QString* notes)
{
    const QList<LinkRow>& rows = m_book.linkRows(n);
    const int length = int(markup.text.size());
    QList<Placed> placed;
    QSet<int> notesShown;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const LinkRow& row = rows[i];
        int s = row.start;
        int e = row.end;
        // adjustLink maps the row's offsets onto the text left after markup is applied; clamping
        // keeps them inside it, and a range that ends up empty is skipped.
        markup.adjustLink(&s, &e);
        s = std::clamp(s, 0, length);
        e = std::clamp(e, 0, length);
        if (e <= s || m_missingLinks.contains({n, int(i + 1)}))
            continue;
        // Counted before the article check below, so an internal row whose number has no article
        // is counted and then left as plain text.
        ++m_links;
        Placed link;
        // 'M' and 'P' rows name files; any other row is read as "#" followed by an outline number.
        if (row.kind == 'M' || row.kind == 'P') {
            const QString resolved =
                BookStore::resolveTarget(row.kind, row.target, m_mediaFolder, m_folder);
            link = fileLink(resolved, row.target, row.kind, int(i + 1));
        } else {
            const int target = m_firstOfNumber.value(row.target.mid(1));
            if (!row.target.startsWith('#') || target == 0)
                continue;
            const QString title = attribute(
                "title", describedTitle(m_book.articleDescription(m_book.outlineNumber(target))));
            // A note is an article without links. In an EPUB it becomes a noteref to an aside in
            // the same page, and notesShown keeps each note's aside to one per page however many
            // rows point at it.
            if (!m_book.articleHasLinks(target) && m_flavour == XhtmlText::Epub) {
                link.open = QStringLiteral("<a epub:type=\"noteref\" href=\"#note%1\"%2>")
                                .arg(target)
                                .arg(title);
                if (!notesShown.contains(target)) {
                    notesShown.insert(target);
                    *notes += noteAside(target);
                }
            } else {
                const bool note = !m_book.articleHasLinks(target);
                link.open = QStringLiteral("<a href=\"%1\"%2%3>")
                                .arg(articleHref(target), note ? " class=\"note\"" : "", title);
            }
            link.close = QStringLiteral("</a>");
        }
        link.start = s;
        link.end = e;
        placed.append(link);
    }
    // Overlapping rows (which the checker reports) keep the first one.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.start < b.start; });
    QList<Placed> kept;
    for (const Placed& p : placed) {
        if (kept.isEmpty() || p.start >= kept.last().end)
            kept.append(p);
    }
    return kept;
}

BookPages::Placed BookPages::fileLink(const QString& resolved, const QString& target, QChar kind,
                                      int id)
{
    Placed link;
    const QString description = describedTitle(m_book.mediaDescription(lastPathComponent(target)));
    // The order in which the reader follows a file link.
    if (LinkKind::isDocument(resolved)) {
        // The first character of resolved is dropped before the native path is made.
        const QString file = resolveNativePath(resolved.mid(1));
        const QString name = m_resources.add(file, ExportResources::Document);
        m_resources.markLinked(file);
        link.open = QStringLiteral("<a class=\"document\" href=\"%1\">").arg(escape(name));
        link.close = QStringLiteral("</a>");
        return link;
    }
    // Video and audio are tested first, so a 'P' row naming a video or sound file is still shown
    // as media; 'P' matters only for other files.
    const bool program = kind == 'P' || LinkKind::isProgram(resolved);
    ExportResources::Kind media = ExportResources::Picture;
    if (LinkKind::isVideo(resolved))
        media = ExportResources::Video;
    else if (LinkKind::isAudio(resolved))
        media = ExportResources::Audio;
    else if (program || !LinkKind::isPicture(resolved)) {
        link.open =
            QStringLiteral("<span class=\"program\"%1>")
                .arg(attribute("title", QStringLiteral("Программа: ") +
                                            (description.isEmpty() ? target : description)));
        link.close = QStringLiteral("</span>");
        return link;
    }
    const QString file = resolveNativePath(resolved);
    m_resources.add(file, media);
    const ExportResources::Resource* r = m_resources.find(file);
    const QString title = attribute("title", description);
    // Whether a picture is shown is read from its resource; one that is not shown is linked to its
    // file and not counted in m_pictures.
    if (media == ExportResources::Picture && !r->shown) {
        m_resources.markLinked(file);
        link.open =
            QStringLiteral("<a class=\"picture\" href=\"%1\"%2>").arg(escape(r->name), title);
        link.close = QStringLiteral("</a>");
        return link;
    }
    const char* cls = media == ExportResources::Picture ? "picture"
                      : media == ExportResources::Audio ? "audio"
                                                        : "video";
    (media == ExportResources::Picture ? m_pictures : m_media) += 1;
    // Article rows pass their 1-based row number, giving "r3"; index entries pass a negative id,
    // giving "r-3".
    const QString anchor = QStringLiteral("r%1").arg(id);
    link.open = QStringLiteral("<a class=\"%1\" href=\"#%2\"%3>").arg(cls, anchor, title);
    link.close = QStringLiteral("</a>");
    link.shown = figure(anchor, file, description);
    return link;
}

QString BookPages::figure(const QString& id, const QString& source,
                          const QString& description) const
{
    // Expects source already added to m_resources, which fileLink does before calling.
    const ExportResources::Resource* r = m_resources.find(source);
    const QString src = escape(r->name);
    QString element;
    switch (r->kind) {
    case ExportResources::Audio:
        // Sound and video elements hold the file name as fallback text; a picture's alt is its
        // description, which may be empty.
        element = QStringLiteral("<audio controls=\"controls\" src=\"%1\">%2</audio>")
                      .arg(src, escape(lastPathComponent(source)));
        break;
    case ExportResources::Video:
        element = QStringLiteral("<video controls=\"controls\" src=\"%1\">%2</video>")
                      .arg(src, escape(lastPathComponent(source)));
        break;
    default:
        element = QStringLiteral("<img src=\"%1\" alt=\"%2\"/>").arg(src, escape(description));
    }
    QString out = QStringLiteral("<figure id=\"%1\">").arg(id) + element;
    if (!description.isEmpty())
        out += QLatin1String("<figcaption>") + escape(description) + QLatin1String("</figcaption>");
    return out + QLatin1String("</figure>\n");
}

QString BookPages::noteAside(int note) const
{
    // The note's text is rendered with no links, as a block of paragraphs, headings and lists.
    const ArticleMarkup markup = ArticleMarkup::apply(m_book.articleText(note));
    return QStringLiteral("<aside epub:type=\"footnote\" id=\"note%1\">\n").arg(note) +
           blocks(markup, {}) + QLatin1String("</aside>\n");
}

QString BookPages::blocks(const ArticleMarkup& markup, const QList<Placed>& links) const
{
    const QString& text = markup.text;
    QString out;
    bool inList = false;
    // Links arrive sorted and non-overlapping; nextLink is the first one that may still reach the
    // current line.
    qsizetype nextLink = 0;
    QList<bool> figureDone(links.size(), false);
    for (const Line& line : linesOf(text)) {
        QString inline_;
        QString shown;
        qsizetype pos = line.start;
        // A link over several lines gets its own open and close tags on each line: [3,12) over
        // lines {0,5} and {6,15} wraps 3..5 and then 6..12.
        for (qsizetype k = nextLink; k < links.size() && links[k].start < line.end; ++k) {
            const Placed& l = links[k];
            if (l.end <= line.start)
                continue;
            const qsizetype from = std::max<qsizetype>(l.start, line.start);
            const qsizetype to = std::min<qsizetype>(l.end, line.end);
            inline_ += escape(QStringView(text).mid(pos, from - pos));
            inline_ += l.open + escape(QStringView(text).mid(from, to - from)) + l.close;
            pos = to;
            if (!figureDone[k]) // after the first line of the link
                shown += l.shown;
            figureDone[k] = true;
        }
        // Links ending within this line are passed; one that runs on stays for the next line.
        while (nextLink < links.size() && links[nextLink].end <= line.end)
            ++nextLink;
        inline_ += escape(QStringView(text).mid(pos, line.end - pos));

        const bool bullet = startsIn(markup.bulletRuns, line);
        const bool header = startsIn(markup.headerRuns, line);
        // A non-bullet line or a header closes an open list, and this happens before the
        // blank-line test, so a blank line also ends a list.
        if (inList && (!bullet || header)) {
            out += QLatin1String("</ul>\n");
            inList = false;
        }
        // A blank line with no figure writes nothing.
        if (inline_.trimmed().isEmpty() && shown.isEmpty())
            continue;
        if (header) {
            out += QLatin1String("<h2>") + inline_ + QLatin1String("</h2>\n") + shown;
        } else if (bullet) {
            if (!inList)
                out += QLatin1String("<ul>\n");
            inList = true;
            out += QLatin1String("<li>") + inline_ + shown + QLatin1String("</li>\n");
        } else {
            out += QLatin1String("<p>") + inline_ + QLatin1String("</p>\n") + shown;
        }
    }
    if (inList)
        out += QLatin1String("</ul>\n");
    return out;
}

// ---- Contents, index, navigation, style --------------------------------------------------

QString BookPages::contentsList() const
{
    const ContentsTree tree = ContentsTree::build(m_book);
    const int roots = int(tree.nodes.size());
    // children[roots] holds the top level: any node whose parent is outside 0..roots-1, such as
    // -1, is placed there.
    QList<QList<int>> children(roots + 1);
    for (int i = 0; i < roots; ++i) {
        const int parent = tree.nodes[i].parent;
        children[parent >= 0 && parent < roots ? parent : roots].append(i);
    }
    // Depth first without recursion: a damaged book may nest thousands deep.
    struct Level {
        int parent;
        qsizetype next;
    };
    QString out;
    QList<Level> stack{{roots, 0}};
    if (!children[roots].isEmpty())
        out += QLatin1String("<ol>\n");
    // Each exhausted level closes its <ol>; a nested level also closes the <li> of the node that
    // opened it.
    while (!stack.isEmpty()) {
        Level& level = stack.last();
        const QList<int>& mine = children[level.parent];
        if (level.next == mine.size()) {
            stack.removeLast();
            out += stack.isEmpty() ? QLatin1String("</ol>\n") : QLatin1String("</ol>\n</li>\n");
            continue;
        }
        const int node = mine[level.next++];
        const int pair = tree.nodes[node].pair;
        QString text = ContentsTree::nodeText(m_book, pair, true).trimmed();
        if (text.isEmpty())
            text = QStringLiteral("Статья %1").arg(pair);
        out += QStringLiteral("<li><a href=\"%1\">%2</a>").arg(articleHref(pair), escape(text));
        if (children[node].isEmpty()) {
            out += QLatin1String("</li>\n");
        } else {
            out += QLatin1String("\n<ol>\n");
            stack.append({node, 0});
        }
    }
    // With no top-level nodes the loop still writes a closing </ol>, so the result is cleared to
    // empty.
    if (children[roots].isEmpty())
        out.clear();
    return out;
}

QByteArray BookPages::contentsPage() const
{
    QString body = QLatin1String("<h1>") + escape(bookTitle()) + QLatin1String("</h1>\n");
    body +=
        QLatin1String("<nav class=\"contents\">\n") + contentsList() + QLatin1String("</nav>\n");
    // The index link appears only when the index has at least one section.
    if (hasIndex())
        body += QStringLiteral("<p><a href=\"%1\">Предметный указатель</a></p>\n").arg(indexFile());
    return XhtmlText::page(bookTitle(), body, m_flavour, styleFile());
}

QByteArray BookPages::navDocument() const
{
    QString body = QLatin1String("<nav epub:type=\"toc\" id=\"toc\">\n<h1>Содержание</h1>\n");
    QString list = contentsList();
    // A book with no contents still gets one toc entry, pointing to the contents page under the
    // book's title.
    if (list.isEmpty())
        list = QStringLiteral("<ol>\n<li><a href=\"%1\">%2</a></li>\n</ol>\n")
                   .arg(contentsFile(), escape(bookTitle()));
    body += list + QLatin1String("</nav>\n");
    // The landmarks list is hidden; it names the contents page and, when there is one, the index
    // page.
    body += QStringLiteral("<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\">\n"
                           "<h2>Ориентиры</h2>\n<ol>\n"
                           "<li><a epub:type=\"toc\" href=\"%1\">Содержание</a></li>\n")
                .arg(contentsFile());
    if (hasIndex())
        body +=
            QStringLiteral("<li><a epub:type=\"index\" href=\"%1\">Предметный указатель</a></li>\n")
                .arg(indexFile());
    body += QLatin1String("</ol>\n</nav>\n");
    return XhtmlText::page(bookTitle(), body, m_flavour, styleFile());
}

void BookPages::readIndex()
{
    SubjectIndex index;
    index.load(m_folder);
    for (qsizetype i = 0; i < index.sections().size(); ++i) {
        const SubjectIndex::Section& s = index.sections()[i];
        IndexSection section{s.name, {}};
        // A section gives at most its stated count of rows, and no more than it has; each row's
        // target is read by section index and 1-based row. missing is set later by open.
        for (int r = 1; r <= std::min<int>(s.count, int(s.rows.size())); ++r)
            section.rows.append({s.rows[r - 1], index.target(int(i), r), false});
        m_indexSections.append(section);
    }
}

QByteArray BookPages::indexPage()
{
    QString body = QLatin1String("<h1>") + indexTitle() + QLatin1String("</h1>\n");
    int id = 0;
    for (const IndexSection& s : m_indexSections) {
        body += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(escape(s.name));
        bool inList = false;
        for (const IndexRow& row : s.rows) {
            const QString trimmed = row.text.trimmed();
            // A trimmed row of three characters equal to the separator text for its middle
            // character is a letter heading: the heading shows that character and starts a new
            // list.
            if (trimmed.size() == 3 && trimmed == IndexLetters::separatorText(trimmed[1])) {
                if (inList)
                    body += QLatin1String("</ul>\n");
                body += QStringLiteral("<h3>%1</h3>\n<ul>\n").arg(escape(trimmed.mid(1, 1)));
                inList = true;
                continue;
            }
            if (!inList)
                body += QLatin1String("<ul>\n");
            inList = true;
            // id rises only for entries, not headings, so each file entry's anchor is unique
            // within the page.
            body += QLatin1String("<li>") + indexEntry(row, ++id) + QLatin1String("</li>\n");
        }
        if (inList)
            body += QLatin1String("</ul>\n");
        body += QLatin1String("</section>\n");
    }
    return XhtmlText::page(indexTitle(), body, m_flavour, styleFile());
}

QString BookPages::indexEntry(const IndexRow& row, int id)
{
    const QString text = escape(row.text);
    // A row whose key the checker reported stays plain text.
    if (row.missing)
        return text;
    const IndexTarget t = IndexTarget::parse(row.value, m_mediaFolder, m_folder);
    switch (t.kind()) {
    case IndexTarget::None:
        return text;
    case IndexTarget::Article: {
        const int target = m_firstOfNumber.value(t.number());
        if (target == 0)
            return text;
        return QStringLiteral("<a href=\"%1\"%2>%3</a>")
            .arg(articleHref(target),
                 attribute("title",
                           describedTitle(m_book.articleDescription(m_book.outlineNumber(target)))),
                 text);
    }
    case IndexTarget::Program:
        return QStringLiteral("<span class=\"program\">%1</span>").arg(text);
    default:
        break;
    }
    // Files reach fileLink as 'M' rows, with the last path component used to look up the
    // description, so documents, pictures and media are handled and counted as in articles.
    const Placed link = fileLink(t.path(), lastPathComponent(t.path()), 'M', -id);
    return link.open + text + link.close + link.shown;
}

QByteArray BookPages::styleSheet() const
{
    ColorScheme colors;
    // Without stored colours the default scheme is used; colours are held as BGR integers and
    // written as CSS colour names.
    if (!ConfigFile(m_folder).storedColors(&colors))
        colors = ColorScheme();
    const auto css = [](qint32 bgr) { return colorFromBgr(bgr).name(); };
    QString out;
    out += QStringLiteral("body { color: %1; background-color: %2; }\n")
               .arg(css(colors.textColor), css(colors.backgroundColor));
    out += QStringLiteral("p, li, h1, h2, figcaption, aside { hyphens: auto; }\n");
    out +=
        QStringLiteral("h2 { color: %1; font-size: 1em; }\n").arg(css(ArticleDisplay::headerColor));
    out += QStringLiteral("a, a.note { color: %1; }\n").arg(css(colors.articleLinkColor));
    out += QStringLiteral("a.picture { color: %1; }\n").arg(css(colors.pictureLinkColor));
    out += QStringLiteral("a.audio, a.video, a.document, span.program { color: %1; }\n")
               .arg(css(colors.mediaLinkColor));
    out += QStringLiteral("span.program { font-style: italic; }\n");
    out += QStringLiteral(
        "figure { margin: 1em 0; }\nfigure img, figure video { max-width: 100%; }\n");
    out += QStringLiteral("nav.contents ol { list-style: none; padding-left: 1.5em; }\n");
    out += QStringLiteral("aside { border-top: 1px solid %1; margin-top: 2em; }\n")
               .arg(css(colors.textColor));
    return out.toUtf8();
}

QByteArray BookPages::fallbackPage(const ExportResources::Resource& resource) const
{
    // The file name is both the page title and the heading, and the page states the file's media
    // type.
    const QString name = QFileInfo(resource.source).fileName();
    const QString body = QStringLiteral("<h1>%1</h1>\n<p>Файл книги «%1» (%2): программа для "
                                        "чтения не показывает файлы этого вида.</p>\n")
                             .arg(escape(name), escape(resource.mediaType));
    return XhtmlText::page(name, body, m_flavour, styleFile());
}
