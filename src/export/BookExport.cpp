/*
 * Writes an opened book as an EPUB archive, a folder of site pages or a ZIM archive. run() opens
 * the book as BookPages, picks the matching ExportSink, and adds the article pages, the contents,
 * the style, the index and, for EPUB, the nav document. It then adds every resource, with fallback
 * pages for EPUB. The EPUB package document comes last because it lists the fallbacks made along
 * the way, and a ZIM gets a library picture. Nothing is final until commit(); a cancel or a
 * failure returns an ExportSummary holding the reason instead of the counts.
 */
#include "export/BookExport.h"

#include "export/BookPages.h"
#include "export/EpubSink.h"
#include "export/ExportLeftovers.h"
#include "export/SiteSink.h"
#include "export/ZimSink.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace {

// Every EPUB path is put under this folder, which matches the package path named in container.xml.
const QString kPageFolder = QStringLiteral("EPUB/");

QString escaped(const QString& text)
{
    return XhtmlText::escape(text);
}

QByteArray containerXml()
{
    // Points readers to EPUB/package.opf, which run() adds after everything else.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
           "<rootfiles>\n<rootfile full-path=\"EPUB/package.opf\" "
           "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n</container>\n";
}

// A name that is the same for every export of the same book: from the
// contents file, which holds every title and number.
QString identifier(const BookPages& pages)
{
    // A fixed namespace with the contents bytes as the name gives a version 5 UUID, so equal
    // contents always give the same identifier.
    static const QUuid space(QStringLiteral("{6f1e6a52-3c1b-4f3e-9a57-0b7e0c0a2d11}"));
    return QStringLiteral("urn:uuid:") +
           QUuid::createUuidV5(space, pages.contentsBytes()).toString(QUuid::WithoutBraces);
}

// One entry of fallbacks per resource, empty where the resource has none; value() gives an empty
// string past the end, so a shorter list only means fewer fallbacks.
QByteArray packageDocument(const BookPages& pages, const QStringList& fallbacks)
{
    QString opf;
    opf += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
                          "unique-identifier=\"book-id\" xml:lang=\"ru\">\n"
                          "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n");
    opf +=
        QStringLiteral("<dc:identifier id=\"book-id\">%1</dc:identifier>\n").arg(identifier(pages));
    opf += QStringLiteral("<dc:title>%1</dc:title>\n<dc:language>ru</dc:language>\n")
               .arg(escaped(pages.bookTitle()));
    // The modification time is the moment of this export, in UTC.
    opf +=
        QStringLiteral("<meta property=\"dcterms:modified\">%1</meta>\n</metadata>\n<manifest>\n")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ")));
    // extra is inserted raw inside the tag, so it must already be attribute text that starts with
    // a space.
    const auto item = [&](const QString& id, const QString& href, const QString& type,
                          const QString& extra = QString()) {
        opf += QStringLiteral("<item id=\"%1\" href=\"%2\" media-type=\"%3\"%4/>\n")
                   .arg(id, escaped(href), escaped(type), extra);
    };
    const QString xhtml = QStringLiteral("application/xhtml+xml");
    item(QStringLiteral("nav"), pages.navFile(), xhtml, QStringLiteral(" properties=\"nav\""));
    item(QStringLiteral("style"), pages.styleFile(), QStringLiteral("text/css"));
    item(QStringLiteral("contents"), pages.contentsFile(), xhtml);
    if (pages.hasIndex())
        item(QStringLiteral("subjects"), pages.indexFile(), xhtml);
    for (int n = 1; n <= pages.articleCount(); ++n)
        item(QStringLiteral("a%1").arg(n), pages.articleFile(n), xhtml);
    const QList<ExportResources::Resource>& all = pages.resources().all();
    // Ids count resources from 0, while run() names the fallback files from 1: resource 0 has the
    // id r0, the fallback id f0 and the file file1.xhtml.
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString fallback = fallbacks.value(k);
        if (!fallback.isEmpty())
            item(QStringLiteral("f%1").arg(k), fallback, xhtml);
        item(QStringLiteral("r%1").arg(k), all[k].name, all[k].mediaType,
             fallback.isEmpty() ? QString() : QStringLiteral(" fallback=\"f%1\"").arg(k));
    }
    opf += QStringLiteral("</manifest>\n<spine>\n<itemref idref=\"contents\"/>\n");
    for (int n = 1; n <= pages.articleCount(); ++n)
        opf += QStringLiteral("<itemref idref=\"a%1\"/>\n").arg(n);
    if (pages.hasIndex())
        opf += QStringLiteral("<itemref idref=\"subjects\"/>\n");
    // A file that a page links to is an item of the spine, shown through
    // its fallback page by readers that cannot show it.
    for (qsizetype k = 0; k < all.size(); ++k) {
        if (!fallbacks.value(k).isEmpty())
            opf += QStringLiteral("<itemref idref=\"r%1\" linear=\"no\"/>\n").arg(k);
    }
    opf += QStringLiteral("</spine>\n</package>\n");
    return opf.toUtf8();
}

// A 48x48 picture for an archive's library: the book's first picture, cut
// square; a plain square for a book without one.
QByteArray illustration(const BookPages& pages)
{
    // Filled first, so a book without a usable picture still gets a square.
    QImage square(48, 48, QImage::Format_RGB32);
    square.fill(QColor(0x44, 0x67, 0xf4));
    for (const ExportResources::Resource& r : pages.resources().all()) {
        QByteArray bytes;
        QString why;
        QImage picture;
        // Skips anything that is not a shown picture or that fails to load or decode; the first
        // picture that works is used.
        if (r.kind != ExportResources::Picture || !r.shown ||
            !ExportResources::load(r, &bytes, &why) || !picture.loadFromData(bytes))
            continue;
        // Expanding keeps the aspect ratio and covers 48x48, then copy keeps the top-left square:
        // a 96x48 picture stays 96x48 and its left half is kept.
        square = picture.scaled(48, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                     .copy(0, 0, 48, 48);
        break;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return png;
}

ZimSink::Metadata zimMetadata(const BookPages& pages, const QString& folder)
{
    ZimSink::Metadata m;
    // The title is cut to 30 characters and the description to 80.
    m.title = pages.bookTitle().left(30);
    m.description =
        QStringLiteral("%1: статей %2").arg(pages.bookTitle()).arg(pages.articleCount()).left(80);
    m.creator = pages.bookTitle();
    m.publisher = QStringLiteral("Orvanta");
    QString name;
    // The folder's last name is lowercased, and each character other than a Latin letter or digit
    // becomes "-": "My Book" gives "orvanta_ru_my-book".
    for (const QChar c : QFileInfo(folder).fileName().toLower())
        name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : QChar('-');
    // An empty name, as from a folder path that ends in "/", becomes "book".
    m.name = QStringLiteral("orvanta_ru_") + (name.isEmpty() ? QStringLiteral("book") : name);
    m.mainPath = pages.contentsFile();
    // The same contents-based identifier as the EPUB package, so both formats name the book alike.
    m.uuidSource = identifier(pages);
    return m;
}

} // namespace

QString ExportSummary::countsText() const
{
    return QStringLiteral("статей %1, ссылок %2, рисунков %3, звука и видео %4, проблем %5, "
                          "файлов переведено в MP3 и WebM %6")
        .arg(articles)
        .arg(links)
        .arg(pictures)
        .arg(media)
        .arg(problems.size())
        .arg(converted);
}

QString ExportSummary::reportText(const QString& target) const
{
    if (!written)
        return QStringLiteral("Ничего не записано: %1").arg(failure);
    QString text = QStringLiteral("Записано «%1»: %2.").arg(target, countsText());
    // At most ten problems are listed: with 13 problems, ten lines are followed by "… и ещё 3".
    const qsizetype shown = std::min<qsizetype>(problems.size(), 10);
    for (qsizetype i = 0; i < shown; ++i)
        text += '\n' + problems[i];
    if (problems.size() > shown)
        text += QStringLiteral("\n… и ещё %1").arg(problems.size() - shown);
    return text;
}

namespace BookExport {

std::optional<Format> formatNamed(const QString& word)
{
    if (word == QLatin1String("epub"))
        return Epub;
    if (word == QLatin1String("html"))
        return Html;
    if (word == QLatin1String("zim"))
        return Zim;
    return std::nullopt;
}

ExportSummary run(Format format, const QString& folder, const QString& mediaFolder,
                  const QString& target, const Progress& progress, const std::atomic_bool* cancel,
                  const Finishing& finishing)
{
    ExportSummary summary;
    const bool epub = format == Epub;
    // A null cancel pointer means the export cannot be cancelled.
    const auto cancelled = [&] { return cancel && cancel->load(); };
    BookPages pages(epub ? XhtmlText::Epub : XhtmlText::Site);
    // An unreadable book ends here, before the target is noted or any sink is made.
    if (!pages.open(folder, mediaFolder, cancel)) {
        summary.failure = pages.failure();
        return summary;
    }
    // A kill from here on leaves temporary names that the next start removes.
    ExportLeftovers::note(target);
    std::unique_ptr<ExportSink> sink;
    // Kept beside the owning pointer, to reach the ZIM-only setIllustration later.
    ZimSink* zim = nullptr;
    if (epub) {
        sink = std::make_unique<EpubSink>(target);
    } else if (format == Zim) {
        auto archive = std::make_unique<ZimSink>(target, zimMetadata(pages, folder));
        zim = archive.get();
        sink = std::move(archive);
    } else {
        sink = std::make_unique<SiteSink>(target);
    }
    sink->setCancel(cancel);
    // Only EPUB puts its files under a folder; site and ZIM paths start at the root.
    const QString prefix = epub ? kPageFolder : QString();
    bool ok = sink->open();
    // Given to the pages whether or not open succeeded; a failed open only makes ok false, which
    // skips every write below.
    pages.setScratchFolder(sink->scratchFolder());
    // EPUB needs mimetype first and stored uncompressed, so it is added before anything else with
    // compression off.
    if (epub)
        ok = ok && sink->add(QStringLiteral("mimetype"), "application/epub+zip", false) &&
             sink->add(QStringLiteral("META-INF/container.xml"), containerXml());

    const int total = pages.articleCount();
    // Stops at the first failed write or at a cancel; progress is reported after each article is
    // tried, counting 1 to total.
    for (int n = 1; ok && n <= total && !cancelled(); ++n) {
        ok = sink->addPage(prefix + pages.articleFile(n), pages.articlePage(n),
                           pages.articleTitle(n), true);
        if (progress)
            progress(n, total);
    }
    // Each && skips the adds after the first failure.
    ok = ok &&
         sink->addPage(prefix + pages.contentsFile(), pages.contentsPage(), pages.bookTitle(),
                       true) &&
         sink->add(prefix + pages.styleFile(), pages.styleSheet());
    if (pages.hasIndex())
        ok = ok && sink->addPage(prefix + pages.indexFile(), pages.indexPage(),
                                 BookPages::indexTitle(), true);
    if (epub)
        ok = ok && sink->add(prefix + pages.navFile(), pages.navDocument());

    QStringList fallbacks;
    const QList<ExportResources::Resource>& all = pages.resources().all();
    // Resources are written in list order, and fallbacks gets one entry per resource handled, so
    // its positions match the indices packageDocument uses.
    for (qsizetype k = 0; ok && k < all.size() && !cancelled(); ++k) {
        const ExportResources::Resource& r = all[k];
        const QString name = prefix + r.name;
        const bool compress = ExportResources::compressible(r);
        // A problem noted on the resource is reported even when its bytes are written.
        if (!r.problem.isEmpty())
            pages.addProblem(r.problem);
        // A file that fails is still a file of the book: its place stays
        // empty, and the export says so.
        QString why;
        // A converted picture is written from memory; if it cannot be loaded, the bytes stay empty
        // and an empty file is still added.
        if (r.converted) { // a picture made here, small
            QByteArray bytes;
            if (!ExportResources::load(r, &bytes, &why))
                pages.addProblem(why);
            ok = sink->add(name, bytes, compress);
        } else if (ExportResources::Range range; pages.resources().open(r, &range, &why)) {
            ok = sink->addFile(name, range.fd, range.offset, range.size, compress);
        } else {
            pages.addProblem(why);
            // A resource that cannot be opened becomes an empty file under its own name, so links
            // to it still find a file.
            ok = sink->add(name, QByteArray(), compress);
        }
        QString fallback;
        // Only EPUB, and only for a resource that a page links to, gets a fallback page: resource
        // 0 gets file1.xhtml.
        if (epub && r.linked) {
            fallback = QStringLiteral("file%1.xhtml").arg(k + 1);
            ok = ok && sink->add(prefix + fallback, pages.fallbackPage(r));
        }
        fallbacks.append(fallback);
    }
    // Written last, because its manifest and spine need every fallback name collected above.
    if (epub)
        ok = ok &&
             sink->add(prefix + QStringLiteral("package.opf"), packageDocument(pages, fallbacks));
    if (zim)
        zim->setIllustration(illustration(pages));
    // A cancel returns before finishing and commit, so nothing is committed.
    if (cancelled()) {
        summary.failure = ExportSink::cancelledMessage();
        return summary;
    }
    // The finishing callback runs just before commit, and only when no cancel came.
    if (finishing)
        finishing();
    ok = ok && sink->commit();
    if (!ok) {
        // A cancel that arrived during the writes or commit is reported as a cancel, not as the
        // sink's error.
        summary.failure = cancelled() ? ExportSink::cancelledMessage() : sink->errorString();
        return summary;
    }
    summary.written = true;
    // The counts are filled only after a successful commit.
    summary.articles = total;
    summary.links = pages.linkCount();
    summary.pictures = pages.pictureCount();
    summary.media = pages.mediaCount();
    summary.converted = pages.resources().transcodedCount();
    summary.problems = pages.problems();
    return summary;
}

} // namespace BookExport
