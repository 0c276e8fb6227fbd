#pragma once

#include "book/LinkRow.h"
#include "bookgen/IndexSection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

// Writes a compiled book into a program folder: the article texts, their
// ranges, the contents, the link table, the article and media descriptions,
// the subject index, the media files, and a "Quillet.cfg" whose MediaDir names
// the media folder (only when the folder has no configuration yet, so a
// reader's settings survive a rewrite). Every file is Windows-1251 with CR LF
// and is replaced atomically. Article texts go to disk as they are added, so a
// book of any size needs little memory.
//   BookWriter w(folder);
//   w.begin();
//   int n = w.addArticle("1.", "Введение", "<HEADER>Введение\r\nТекст");
//   w.addLink({n, 'A', 25, 30, "#1."});
//   w.finish();
class BookWriter {
public:
    // mediaFolder defaults to <folder>/media.
    explicit BookWriter(QString folder, QString mediaFolder = {});
    ~BookWriter();
    BookWriter(const BookWriter&) = delete;
    BookWriter& operator=(const BookWriter&) = delete;

    QString folder() const { return m_folder; }
    QString mediaFolder() const { return m_mediaFolder; }

    // Creates the folders and starts the text file; false when it cannot.
    bool begin();

    // Adds the next article (its NodeIndex is returned, counting from 1).
    // The text is stored as given: lines separated by CR LF, markers included.
    int addArticle(const QString& number, const QString& title, QStringView text);
    int addArticleBytes(const QString& number, const QString& title, QByteArrayView cp1251Text);
    int articleCount() const { return int(m_numbers.size()); }

    // Rows may come in any order of articles; they are written sorted by
    // article, keeping the order of each article's rows.
    void addLink(const LinkRow& row);
    void setArticleDescription(const QString& number, const QString& text);
    // A "\Pictures.Txt" description for a target that is no file of the book
    // (a program that the system provides), keyed by its file name.
    void setMediaDescription(const QString& target, const QString& text);

    // Writes a file under the media folder at once. The target is the path
    // that links use ("VIDEO\\clip.avi"); the description is keyed by its
    // file name in "\Pictures.Txt".
    bool addMediaFile(const QString& target, const QByteArray& bytes,
                      const QString& description = {});
    // A document or other file that is not described in "\Pictures.Txt".
    bool addMediaFileWithoutDescription(const QString& target, const QByteArray& bytes);

    void addIndexSection(const IndexSection& section);

    // Writes everything that is still in memory; false on the first failure.
    bool finish();
    QString errorString() const { return m_error; }

    // The configuration written for a new book: MediaDir, then the defaults.
    static QByteArray defaultConfig(const QString& mediaDir);

private:
    bool fail(const QString& message);
    bool flushText();
    bool writeFile(const QString& relativePath, const QByteArray& bytes);
    QByteArray rangesFile() const;
    QByteArray contentsFile() const;
    QByteArray linksFile() const;
    QByteArray indexFile() const;
    static QByteArray listFile(const IndexSection& section);
    static QByteArray generalInfo(const QStringList& lines);

    QString m_folder;
    QString m_mediaFolder;
    QString m_error;
    std::unique_ptr<QSaveFile> m_text;
    QByteArray m_textBuffer;
    qint64 m_textSize = 0;
    QList<qint64> m_starts; // 0-based start of each article's text; size + 1 entries
    QStringList m_numbers;
    QStringList m_titles;
    QList<LinkRow> m_links;
    QStringList m_articleInfo;
    QStringList m_mediaInfo;
    QList<IndexSection> m_index;
};
