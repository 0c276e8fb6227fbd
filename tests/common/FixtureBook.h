#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small book written into a temporary program folder, file by file, in
// Windows-1251 with CR LF. Articles are given as texts; their ranges are
// computed. Rows and lines are written as given, so a test can write
// malformed ones.
//   FixtureBook b;
//   b.addArticle("1.", "Первая", "<HEADER>Заголовок\r\nТекст");
//   b.addLink("1,A,10,15,#1.");
//   b.write();
class FixtureBook {
public:
    FixtureBook();
    // The program folder's name begins with this ("b 4" gives "b 4-abc123").
    explicit FixtureBook(const QString& folderPrefix);

    QString folder() const { return m_dir.path(); }
    QString mediaFolder() const; // "<folder>/media", created by write()

    void addArticle(const QString& number, const QString& title, const QString& text);
    void addLink(const QString& row);
    void setArticleDescription(const QString& number, const QString& text);
    void setMediaDescription(const QString& fileName, const QString& text);
    void setConfig(const QString& text); // raw Quillet.cfg (UTF-16 in, cp1251 out)
    // A configuration that the reader loads as it is: the media folder,
    // the colours and the font (Arial, 12).
    static QString wholeConfig(const QString& mediaFolder);
    void addMediaFile(const QString& name, const QByteArray& bytes = "x");

    // Writes every file of the book. Resource02 lines may be overridden.
    void write();
    void writeRaw(const QString& relativePath, const QString& text);

    QStringList rangeLines; // filled by write() unless set before

private:
    QTemporaryDir m_dir;
    QStringList m_numbers, m_titles, m_texts, m_links;
    QStringList m_artInfo, m_mediaInfo;
    QString m_config;
    bool m_hasConfig = false;
    QList<QPair<QString, QByteArray>> m_media;
};
