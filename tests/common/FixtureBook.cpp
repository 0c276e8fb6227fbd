/*
 * Collects a book's articles, link rows, descriptions, media files and configuration in memory,
 * and writes them into its temporary folder only when write() runs. Every text file goes through
 * writeRaw, which creates parent folders and encodes with Cp1251. Article texts are joined into
 * Resource01, their ranges go into Resource02, and numbers with titles go into Resource03.
 */
#include "FixtureBook.h"

#include "formats/Cp1251.h"

#include <QDir>
#include <QFile>

FixtureBook::FixtureBook()
{
    // The folder and everything written into it are removed when the fixture is destroyed.
    m_dir.setAutoRemove(true);
}

FixtureBook::FixtureBook(const QString& folderPrefix)
    : m_dir(QDir::tempPath() + '/' + folderPrefix + "-XXXXXX")
{
    m_dir.setAutoRemove(true);
}

QString FixtureBook::mediaFolder() const
{
    return m_dir.path() + "/media";
}

void FixtureBook::addArticle(const QString& number, const QString& title, const QString& text)
{
    m_numbers << number;
    m_titles << title;
    m_texts << text;
}

void FixtureBook::addLink(const QString& row)
{
    m_links << row;
}

void FixtureBook::setArticleDescription(const QString& number, const QString& text)
{
    m_artInfo << number + '=' + text;
}

void FixtureBook::setMediaDescription(const QString& fileName, const QString& text)
{
    m_mediaInfo << fileName + '=' + text;
}

QString FixtureBook::wholeConfig(const QString& mediaFolder)
{
    return "[Config]\r\nMediaDir=" + mediaFolder +
           "\r\nColor Scheme=0,16777215,4483060,718125,13529137\r\nFontName=Arial\r\n"
           "FontSize=12\r\n";
}

void FixtureBook::setConfig(const QString& text)
{
    m_config = text;
    m_hasConfig = true;
}

void FixtureBook::addMediaFile(const QString& name, const QByteArray& bytes)
{
    m_media.append({name, bytes});
}

void FixtureBook::writeRaw(const QString& relativePath, const QString& text)
{
    const QString path = m_dir.path() + '/' + relativePath;
    // The parent folder is created first, so paths such as "RES/..." work before any folder
    // exists.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (f.open(QIODevice::WriteOnly))
        f.write(Cp1251::encode(text));
}

void FixtureBook::write()
{
    QString texts, contents;
    QStringList ranges;
    // Ranges start at 1, each is "start,end" with end = start + length, and the next range starts
    // at that end. For example, texts of lengths 5 and 3 give "1,6" and "6,9".
    qint64 pos = 1;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        texts += m_texts[i];
        ranges << QStringLiteral("%1,%2").arg(pos).arg(pos + m_texts[i].size());
        pos += m_texts[i].size();
        contents += m_numbers[i] + "\r\n" + m_titles[i] + "\r\n";
    }
    // Lines set by a test before write() are kept, so malformed ranges can be written on purpose.
    if (rangeLines.isEmpty())
        rangeLines = ranges;
    writeRaw("RES/Resource01.Dat", texts);
    writeRaw("RES/Resource02.Dat", rangeLines.join("\r\n") + "\r\n");
    writeRaw("RES/Resource03.Dat", contents);
    // With no links, Resource04 is written empty rather than as a lone CR LF.
    writeRaw("RES/Resource04.Dat", m_links.isEmpty() ? QString() : m_links.join("\r\n") + "\r\n");
    if (!m_artInfo.isEmpty())
        writeRaw("RES/arts.dat", "[General Info]\r\n" + m_artInfo.join("\r\n") + "\r\n");
    if (!m_mediaInfo.isEmpty())
        writeRaw("Pictures.Txt", "[General Info]\r\n" + m_mediaInfo.join("\r\n") + "\r\n");
    // The media folder is created even when no media files were added.
    QDir().mkpath(mediaFolder());
    for (const auto& [name, bytes] : m_media) {
        QFile f(mediaFolder() + '/' + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // Without setConfig, write() leaves Quillet.cfg out, and a test may write it itself with
    // writeRaw.
    if (m_hasConfig)
        writeRaw("Quillet.cfg", m_config);
}
