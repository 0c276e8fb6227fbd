/*
 * Writes a compiled book to disk in one pass. begin() creates the RES and media folders and opens
 * the article text file as a QSaveFile. Each added article's Windows-1251 bytes go into a buffer
 * that is flushed to that file in chunks, while the article's start offset, number and title are
 * kept in parallel lists. Links, descriptions and index sections stay in memory until finish(),
 * which commits the text file and then derives the ranges, contents, links, description, index and
 * list files from those lists. fail() keeps the first error, and errorString() returns it.
 */
#include "bookgen/BookWriter.h"

#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// 4 MiB: addArticleBytes flushes the buffer once it reaches this size, so memory holds about one
// chunk plus the last article.
constexpr qsizetype kTextChunk = 4 << 20;

// Files are built as text and encoded once: one converter per file, not per line.
void appendLine(QString* out, QStringView line)
{
    // Every line ends with CR LF, the last one included, so each file ends with a line break.
    out->append(line);
    out->append(QLatin1String("\r\n"));
}

} // namespace

// m_folder is declared before m_mediaFolder, so it is already set when the default <folder>/media
// is built from it.
BookWriter::BookWriter(QString folder, QString mediaFolder)
    : m_folder(QDir(folder).absolutePath()),
      m_mediaFolder(mediaFolder.isEmpty() ? m_folder + "/media" : QDir(mediaFolder).absolutePath())
{
}

BookWriter::~BookWriter() = default;

// Keeps only the first message, so a later failure cannot hide the cause; it returns false so that
// callers can write return fail(...).
bool BookWriter::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool BookWriter::begin()
{
    if (!QDir().mkpath(m_folder + "/RES") || !QDir().mkpath(m_mediaFolder))
        return fail(QStringLiteral("cannot create the folders under %1").arg(m_folder));
    m_text = std::make_unique<QSaveFile>(resolveBookPath(m_folder, "\\RES\\Resource01.Dat"));
    if (!m_text->open(QIODevice::WriteOnly))
        return fail(m_text->fileName() + ": " + m_text->errorString());
    // Room for a full chunk plus 64 KiB, so the append that crosses the flush threshold usually
    // needs no reallocation.
    m_textBuffer.reserve(kTextChunk + (64 << 10));
    // From here on m_starts holds one entry more than there are articles: the start of each
    // article and the end of the last.
    m_starts = {0};
    return true;
}

int BookWriter::addArticle(const QString& number, const QString& title, QStringView text)
{
    return addArticleBytes(number, title, Cp1251::encode(text));
}

int BookWriter::addArticleBytes(const QString& number, const QString& title,
                                QByteArrayView cp1251Text)
{
    m_numbers.append(number);
    m_titles.append(title);
    // Articles are appended with no separator between them; for example, articles of 120 and 180
    // bytes give m_starts {0, 120, 300}.
    m_textBuffer.append(cp1251Text);
    m_textSize += cp1251Text.size();
    m_starts.append(m_textSize);
    if (m_textBuffer.size() >= kTextChunk)
        flushText();
    return int(m_numbers.size());
}

// The buffer is cleared only after all of it was written; a short write leaves it in place and
// records the error.
bool BookWriter::flushText()
{
    if (!m_text)
        return fail(QStringLiteral("begin() was not called"));
    if (m_text->write(m_textBuffer) != m_textBuffer.size())
        return fail(m_text->fileName() + ": " + m_text->errorString());
    m_textBuffer.clear();
    return true;
}

void BookWriter::addLink(const LinkRow& row)
{
    m_links.append(row);
}

void BookWriter::setArticleDescription(const QString& number, const QString& text)
{
    m_articleInfo.append(number + '=' + text);
}

void BookWriter::setMediaDescription(const QString& target, const QString& text)
{
    m_mediaInfo.append(lastPathComponent(target) + '=' + text);
}

bool BookWriter::addMediaFile(const QString& target, const QByteArray& bytes,
                              const QString& description)
{
    if (!description.isEmpty())
        setMediaDescription(target, description);
    return addMediaFileWithoutDescription(target, bytes);
}

bool BookWriter::addMediaFileWithoutDescription(const QString& target, const QByteArray& bytes)
{
    QString relative = target;
    // Link targets use backslashes, so "VIDEO\\clip.avi" becomes <media>/VIDEO/clip.avi, and its
    // parent folders are made first.
    relative.replace('\\', '/');
    const QString path = m_mediaFolder + '/' + relative;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any older file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return fail(path + ": " + f.errorString());
    return true;
}

void BookWriter::addIndexSection(const IndexSection& section)
{
    m_index.append(section);
}

bool BookWriter::writeFile(const QString& relativePath, const QByteArray& bytes)
{
    QSaveFile f(resolveBookPath(m_folder, relativePath));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return fail(f.fileName() + ": " + f.errorString());
    return true;
}

QByteArray BookWriter::rangesFile() const
{
    QByteArray out;
    out.reserve(m_numbers.size() * 20);
    // Traced: m_starts {0, 120, 300} gives the lines "1,121" and "121,301", one per article.
    for (qsizetype i = 0; i + 1 < m_starts.size(); ++i) {
        // Positions in the text file count from 1; the end lies just past the text.
        out.append(QByteArray::number(m_starts[i] + 1));
        out.append(',');
        out.append(QByteArray::number(m_starts[i + 1] + 1));
        out.append("\r\n", 2);
    }
    return out;
}

QByteArray BookWriter::contentsFile() const
{
    QString out;
    out.reserve(m_numbers.size() * 40);
    // Two lines per article, its number and then its title, in the order the articles were added.
    for (qsizetype i = 0; i < m_numbers.size(); ++i) {
        appendLine(&out, m_numbers[i]);
        appendLine(&out, m_titles[i]);
    }
    return Cp1251::encode(out);
}

QByteArray BookWriter::linksFile() const
{
    QList<LinkRow> rows = m_links;
    // stable_sort keeps each article's rows in the order they were added; the row {3, 'A', 25, 30,
    // "#1."} is written as 3,A,25,30,#1.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LinkRow& a, const LinkRow& b) { return a.article < b.article; });
    QString out;
    out.reserve(rows.size() * 24);
    for (const LinkRow& r : rows) {
        out += QString::number(r.article) + ',' + r.kind + ',' + QString::number(r.start) + ',' +
               QString::number(r.end) + ',';
        appendLine(&out, r.target);
    }
    return Cp1251::encode(out);
}

QByteArray BookWriter::generalInfo(const QStringList& lines)
{
    QString out = QStringLiteral("[General Info]\r\n");
    for (const QString& l : lines)
        appendLine(&out, l);
    return Cp1251::encode(out);
}

QByteArray BookWriter::indexFile() const
{
    QString out = QStringLiteral("[ROOT]\r\n");
    // The [ROOT] section names the sections as ITEM1, ITEM2 and so on, in the order they were
    // added.
    appendLine(&out, QStringLiteral("ITEMS=%1").arg(m_index.size()));
    for (qsizetype i = 0; i < m_index.size(); ++i)
        appendLine(&out, QStringLiteral("ITEM%1=%2").arg(i + 1).arg(m_index[i].name));
    for (const IndexSection& s : m_index) {
        appendLine(&out, QString());
        appendLine(&out, '[' + s.name + ']');
        // COUNT includes the separator rows, and each nLINK uses the row's position among all
        // rows. So rows "-О-", "Окунь" give COUNT=2 and 2LINK=#3.2., and separators get no LINK
        // line.
        appendLine(&out, QStringLiteral("COUNT=%1").arg(s.rows.size()));
        for (qsizetype r = 0; r < s.rows.size(); ++r) {
            if (!s.rows[r].target.isEmpty())
                appendLine(&out, QStringLiteral("%1LINK=%2").arg(r + 1).arg(s.rows[r].target));
        }
    }
    return Cp1251::encode(out);
}

QByteArray BookWriter::listFile(const IndexSection& section)
{
    QString out;
    // The letters line comes first, then one line per row, separators included.
    appendLine(&out, section.letters);
    for (const IndexEntry& e : section.rows)
        appendLine(&out, e.text);
    return Cp1251::encode(out);
}

QByteArray BookWriter::defaultConfig(const QString& mediaDir)
{
    QString out = QStringLiteral("[Config]\r\n");
    appendLine(&out, "MediaDir=" + mediaDir);
    // The literals are UTF-8 source text; they are decoded here and then encoded to Windows-1251
    // with the rest of the file.
    for (const char* line : {"Color Scheme = 0, 16777215, 4483060, 718125, 13529137",
                             "Hyphenation = 0", "FontName=MS Sans Serif", "FontSize = 12", "",
                             "[FontFavors]", "FFCount=1", "Favor1=MS Sans Serif,12 пт"})
        appendLine(&out, QString::fromUtf8(line));
    return Cp1251::encode(out);
}

bool BookWriter::finish()
{
    if (!flushText())
        return false;
    // Only at this commit does the article text replace any older Resource01.Dat; reset() then
    // releases the file.
    if (!m_text->commit())
        return fail(m_text->fileName() + ": " + m_text->errorString());
    m_text.reset();
    // The && chain stops at the first failed write, whose message fail() has already kept.
    bool ok = writeFile("\\RES\\Resource02.Dat", rangesFile()) &&
              writeFile("\\RES\\Resource03.Dat", contentsFile()) &&
              writeFile("\\RES\\Resource04.Dat", linksFile()) &&
              writeFile("\\RES\\arts.dat", generalInfo(m_articleInfo)) &&
              writeFile("\\Pictures.Txt", generalInfo(m_mediaInfo));
    // \Index.Txt and the .qvx lists are written only when at least one index section was added.
    if (ok && !m_index.isEmpty()) {
        ok = writeFile("\\Index.Txt", indexFile());
        for (const IndexSection& s : m_index)
            ok = ok && writeFile("\\RES\\" + s.name + ".qvx", listFile(s));
    }
    const QString config = resolveBookPath(m_folder, "\\Quillet.cfg");
    // An existing Quillet.cfg is left untouched, so only a new book gets the default
    // configuration.
    if (ok && !QFileInfo::exists(config) &&
        !IniFile::writeBytes(config, defaultConfig(m_mediaFolder)))
        return fail(config + ": cannot be written");
    return ok;
}
