/*
 * Reads and rewrites the book's bookmark file as a list of raw lines, each paired with the
 * bookmark parsed from it when it parses. Every edit loads that list, changes it and hands all of
 * it to store, which writes the bytes through AtomicFile, so unparsed lines go back unchanged. The
 * read-only calls go through read, which treats an unreadable file as having no bookmarks. The
 * edits check writable and load first, and leave the reason in m_error when they return false.
 */
#include "tools/BookmarkFile.h"

#include "formats/AtomicFile.h"
#include "formats/BookLimits.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/RegularFile.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {

// A field of digits only: the file is ours, anything else was damaged.
std::optional<int> number(QStringView field)
{
    // Digits only, so a sign, a space or an empty field fails: "12" gives 12, while "-3" and "1 2"
    // give nothing.
    if (field.isEmpty() ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int n = field.toInt(&ok);
    // A run of digits too long for int makes toInt fail, which also gives nothing.
    return ok ? std::optional<int>(n) : std::nullopt;
}

QByteArray withoutLineEnd(QByteArray raw)
{
    // LF is stripped before CR, so CR LF, a lone LF and a lone CR are all removed.
    if (raw.endsWith('\n'))
        raw.chop(1);
    if (raw.endsWith('\r'))
        raw.chop(1);
    return raw;
}

bool hasLineEnd(const QByteArray& raw)
{
    return raw.endsWith('\n') || raw.endsWith('\r');
}

// The end of the line that starts at start, past its line end: CR LF, LF or
// a lone CR, as the platform's line reading takes them.
qsizetype lineEndAfter(const QByteArray& bytes, qsizetype start)
{
    // For "a\r\nb" from 0 this returns 3, the start of "b"; a last line with no line end runs to
    // the end of the file.
    for (qsizetype i = start; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return i + 1;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return bytes.size();
}

} // namespace

BookmarkFile::BookmarkFile(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString BookmarkFile::path() const
{
    return resolveBookPath(m_programFolder, BookFiles::bookmarks);
}

bool BookmarkFile::exists() const
{
    return QFile::exists(path());
}

std::optional<Bookmark> BookmarkFile::parseLine(const QString& line)
{
    const qsizetype first = line.indexOf(u'~');
    if (first < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u'~', first + 1);
    if (second < 0)
        return std::nullopt;
    const auto article = number(QStringView(line).mid(first + 1, second - first - 1));
    // The position runs to the end of the line, so a third "~" makes it non-numeric and the line
    // is no bookmark.
    const auto position = number(QStringView(line).mid(second + 1));
    // An article below 1 is rejected while position 0 is allowed: "x~0~5" gives nothing, and
    // "x~1~0" gives a bookmark.
    if (!article || !position || *article < 1)
        return std::nullopt;
    return Bookmark{line.left(first), *article, *position};
}

QString BookmarkFile::lineText(const Bookmark& b)
{
    return b.name + u'~' + QString::number(b.article) + u'~' + QString::number(b.position);
}

bool BookmarkFile::isValidName(const QString& name)
{
    return !name.contains(u'~') && !name.contains(u'\r') && !name.contains(u'\n');
}

bool BookmarkFile::load(QList<Line>* lines) const
{
    lines->clear();
    const RegularFile::Read r = RegularFile::read(path(), BookLimits::kIniBytes);
    // A missing file gives an empty list and counts as success; reading is capped at
    // BookLimits::kIniBytes.
    if (r.status == RegularFile::Missing)
        return true;
    if (!r.ok()) {
        m_error = RegularFile::problem(path(), r.status, r.reason);
        return false;
    }
    const QByteArray& bytes = r.bytes;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = lineEndAfter(bytes, start);
        const QByteArray raw = bytes.mid(start, end - start);
        // Each line keeps its bytes, line end included, for rewriting, and is parsed from its
        // decoded text without the line end.
        lines->append({raw, parseLine(Cp1251::decode(withoutLineEnd(raw)))});
        start = end;
    }
    return true;
}

bool BookmarkFile::store(const QList<Line>& lines) const
{
    AtomicFile f(path());
    bool ok = f.open();
    // Each step runs only if the earlier ones succeeded, so the file is committed only after every
    // line was written.
    for (const Line& l : lines)
        ok = ok && f.write(l.raw);
    ok = ok && f.commit();
    if (!ok)
        m_error = f.errorString();
    return ok;
}

QString BookmarkFile::notSavedReason()
{
    return QStringLiteral("Закладки этой книги не сохраняются: книгу нельзя изменять, а папку "
                          "для её настроек создать не удалось.");
}

bool BookmarkFile::writable() const
{
    // Cleared here so that a later false carries only this call's reason.
    m_error.clear();
    if (!m_saving)
        m_error = notSavedReason();
    return m_saving;
}

QList<Bookmark> BookmarkFile::read() const
{
    QList<Line> lines;
    // A load failure is ignored here; load clears lines first, so the result is empty.
    load(&lines);
    QList<Bookmark> out;
    for (const Line& l : lines) {
        if (l.bookmark)
            out.append(*l.bookmark);
    }
    return out;
}

QStringList BookmarkFile::names() const
{
    QStringList out;
    for (const Bookmark& b : read())
        out << b.name;
    // The common order of the desktop's sorted lists: Latin before Cyrillic, Ё beside Е.
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps names that the collator finds equal in file order.
    std::stable_sort(out.begin(), out.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return out;
}

std::optional<Bookmark> BookmarkFile::find(const QString& name) const
{
    for (const Bookmark& b : read()) {
        if (b.name == name)
            return b;
    }
    return std::nullopt;
}

bool BookmarkFile::hasName(const QString& name) const
{
    // Both sides are upper-cased, so "щука" matches "Щука".
    const QString upper = name.toUpper();
    const QList<Bookmark> all = read();
    return std::any_of(all.begin(), all.end(),
                       [&upper](const Bookmark& b) { return b.name.toUpper() == upper; });
}

bool BookmarkFile::append(const Bookmark& bookmark)
{
    QList<Line> lines;
    if (!writable() || !load(&lines))
        return false;
    // A last line without its line end must not run into the new one.
    if (!lines.isEmpty() && !hasLineEnd(lines.last().raw))
        lines.last().raw += "\r\n";
    // The new line is written in Windows-1251 with CR LF, and its bookmark is kept alongside the
    // raw bytes.
    lines.append({Cp1251::encode(lineText(bookmark)) + "\r\n", bookmark});
    return store(lines);
}

bool BookmarkFile::remove(const QString& name)
{
    QList<Line> lines;
    if (!writable() || !load(&lines))
        return false;
    const auto it = std::find_if(lines.begin(), lines.end(), [&name](const Line& l) {
        return l.bookmark && l.bookmark->name == name;
    });
    // When no name matches, nothing is written and the call succeeds.
    if (it == lines.end())
        return true;
    lines.erase(it);
    return store(lines);
}

bool BookmarkFile::removeAll()
{
    QList<Line> lines;
    if (!writable() || !load(&lines))
        return false;
    lines.removeIf(
        [](const Line& l) { return l.bookmark || withoutLineEnd(l.raw).trimmed().isEmpty(); });
    if (!lines.isEmpty())
        return store(lines);
    QFile f(path());
    // A file that is already gone counts as removed.
    if (!f.exists() || f.remove())
        return true;
    m_error = f.errorString();
    return false;
}
