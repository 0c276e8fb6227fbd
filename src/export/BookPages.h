#pragma once

#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "export/ExportResources.h"
#include "export/XhtmlText.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

// One rendering of a book as XHTML pages, the same for every export format:
// a page per article (its headers and bulleted lines as headings and lists,
// by the display's own markup rules and link offsets), a contents page from
// the contents tree, a subject index page, the navigation document of an
// EPUB and the style sheet in the book's colours. Links go by kind: to the
// article's page; to a note (an article without links, which the reader
// shows in a pop-up) as a footnote in an EPUB and to its page elsewhere; to
// a picture, sound or video shown in the page; to a document, included;
// a program is plain text, never run nor included. A link whose target the
// book checker finds missing is plain text, and the checker's words for it
// are among problems(). Pages name their files through resources().
//   BookPages pages(XhtmlText::Site);
//   if (!pages.open(folder, mediaFolder)) fail(pages.failure());
//   for (int n = 1; n <= pages.articleCount(); ++n) write(pages.articleFile(n),
//   pages.articlePage(n));
class BookPages {
public:
    explicit BookPages(XhtmlText::Flavour flavour);

    // Reads and checks the book (mediaFolder ends in "\" as the reader's
    // does); false, with failure(), when it cannot be read.
    bool open(const QString& folder, const QString& mediaFolder,
              const std::atomic_bool* cancel = nullptr);
    QString failure() const { return m_failure; }

    QString bookTitle() const;
    int articleCount() const { return m_book.pairCount(); }
    QString articleFile(int n) const;
    QString contentsFile() const;
    QString indexFile() const;
    QString navFile() const { return QStringLiteral("nav.xhtml"); }
    QString styleFile() const { return QStringLiteral("style.css"); }
    bool hasIndex() const { return !m_indexSections.isEmpty(); }

    QByteArray articlePage(int n);
    // The page's title: the article's, else its number, else "Статья n".
    QString articleTitle(int n) const;
    static QString indexTitle() { return QStringLiteral("Предметный указатель"); }
    QByteArray contentsPage() const;
    QByteArray indexPage();
    QByteArray navDocument() const;
    QByteArray styleSheet() const;
    // The page that an EPUB reader shows for a file it cannot show itself.
    QByteArray fallbackPage(const ExportResources::Resource& resource) const;

    // What the pages name: the book's files, added as pages are rendered.
    const ExportResources& resources() const { return m_resources; }
    // Where converted sound and video wait: set before the pages are rendered.
    void setScratchFolder(const QString& folder) { m_resources.setScratchFolder(folder); }
    // Words of the book checker for what the export leaves out (missing
    // targets, unreadable files), then the export's own.
    QStringList problems() const { return m_problems; }
    void addProblem(const QString& problem) { m_problems.append(problem); }
    // The book's contents file as read, for a stable identifier.
    QByteArray contentsBytes() const;

    int linkCount() const { return m_links; }
    int pictureCount() const { return m_pictures; }
    int mediaCount() const { return m_media; }

private:
    struct Placed;
    struct IndexRow {
        QString text;
        QString value; // the LINK value, "0" for none
        bool missing = false;
    };
    struct IndexSection {
        QString name;
        QList<IndexRow> rows;
    };

    QString blocks(const ArticleMarkup& markup, const QList<Placed>& links) const;
    QList<Placed> placeLinks(int n, const ArticleMarkup& markup, QString* notes);
    Placed fileLink(const QString& resolved, const QString& target, QChar kind, int id);
    QString figure(const QString& id, const QString& source, const QString& description) const;
    QString noteAside(int note) const;
    QString articleHref(int n) const { return articleFile(n); }
    QString describedTitle(const QString& description) const;
    QString contentsList() const;
    void readIndex();
    QString indexEntry(const IndexRow& row, int id);

    XhtmlText::Flavour m_flavour;
    QString m_folder;
    QString m_mediaFolder;
    BookStore m_book;
    QString m_failure;
    QStringList m_problems;
    QHash<QString, int> m_firstOfNumber;
    QSet<QPair<int, int>> m_missingLinks; // (article, link row 1-based)
    QList<IndexSection> m_indexSections;
    ExportResources m_resources;
    int m_links = 0;
    int m_pictures = 0;
    int m_media = 0;
};
