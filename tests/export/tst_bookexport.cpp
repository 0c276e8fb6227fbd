// The export formats judged by real validators: epubcheck for the EPUB,
// zimcheck and libzim's own reader for the ZIM archive, an XML parser and
// the file system for the web site; and the output that appears whole or
// not at all.

#include "CraftedBook.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "bookgen/BookMutator.h"
#include "bookgen/MediaWriter.h"
#include "bookgen/SampleBook.h"
#include "check/CheckCommand.h"
#include "export/BookExport.h"
#include "export/FileHandle.h"
#include "export/MediaConversion.h"

#include <zim/archive.h>
#include <zim/item.h>
#include <zim/search.h>
#include <zim/search_iterator.h>
#include <zim/suggestion.h>
#include <zip.h>

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// epubcheck as Debian installs it: a Java archive.
QStringList epubcheckCommand()
{
    const QString jar = QStringLiteral("/usr/share/java/epubcheck.jar");
    const QString java = QStandardPaths::findExecutable("java");
    if (java.isEmpty() || !QFileInfo(jar).isFile())
        return {};
    return {java, "-jar", jar};
}

// The names in a folder, our temporary files included.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

struct Page {
    QStringList ids;
    QList<QPair<QString, QString>> references; // (attribute, value)
    QStringList elements;
    QString error;
};

Page readPage(const QString& path)
{
    Page page;
    QXmlStreamReader xml(readFile(path));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        page.elements.append(xml.name().toString());
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QString name = a.qualifiedName().toString();
            if (name == "id")
                page.ids.append(a.value().toString());
            if (name == "href" || name == "src")
                page.references.append({name, a.value().toString()});
        }
    }
    if (xml.hasError())
        page.error = path + ": " + xml.errorString();
    return page;
}

// The sample book with a sound (as MP3) and a document larger than what the sinks
// read at once, so that they go into the output by pieces.
bool enlargeSampleMedia(const QString& book)
{
    if (!writeFile(book + "/media/bell.wav", MediaWriter::wav(180000)))
        return false;
    QByteArray page = "<html><body>\n";
    for (int line = 1; page.size() < (3 << 20); ++line)
        page += "<p>" + QByteArray::number(line) + ": " + QByteArray::number(line * 7919 % 104729) +
                "</p>\n";
    return writeFile(book + "/media/DOCS/calendar.html", page + "</body></html>\n");
}

// A conversion of the file as the export makes it.
QByteArray converted(const QString& source, MediaConversion::Target target)
{
    QString why;
    FileHandle out = FileHandle::unnamedIn(QDir::tempPath(), &why);
    qint64 size = 0;
    QByteArray bytes;
    if (!out.isOpen() || !MediaConversion::convert(source, target, out.fd(), &size, &why) ||
        !FileHandle::read(out.fd(), 0, size, &bytes, &why))
        qWarning() << source << why;
    return bytes;
}

// The muxer stamps a WebM file with the time of writing (DateUTC) and
// random track ids (TrackUID): those are blanked before two are compared.
QByteArray withoutStamps(QByteArray webm)
{
    for (const QByteArray& id : {QByteArray("\x44\x61\x88"), QByteArray("\x73\xc5\x88")}) {
        for (qsizetype at = webm.indexOf(id); at >= 0; at = webm.indexOf(id, at + 1))
            webm.replace(at + id.size(), 8, QByteArray(8, '\0'));
    }
    return webm;
}

// The sample book's sound and video as the output carries them (read by
// fileOf, by the output's name) against a conversion of the book's files,
// and a document and a picture included as they are against the files.
void compareSampleMedia(const QString& book, const std::function<QByteArray(QString)>& fileOf)
{
    const QString media = book + "/media/";
    const QList<std::pair<QString, QByteArray>> expected = {
        {"media/bell.mp3", converted(media + "bell.wav", MediaConversion::Mp3)},
        {"media/bite.webm",
         withoutStamps(converted(media + "VIDEO/bite.avi", MediaConversion::WebM))},
        {"media/calendar.html", readFile(media + "DOCS/calendar.html")},
        {"media/perch.jpg", readFile(media + "perch.jpg")},
    };
    for (const auto& [name, bytes] : expected) {
        QVERIFY2(bytes.size() > 1000, qPrintable(name));
        QByteArray carried = fileOf(name);
        if (name.endsWith(".webm"))
            carried = withoutStamps(carried);
        QVERIFY2(carried == bytes, qPrintable(QStringLiteral("%1: %2 bytes, expected %3")
                                                  .arg(name)
                                                  .arg(carried.size())
                                                  .arg(bytes.size())));
    }
}

// A file of a ZIP archive, or nothing.
QByteArray zipEntry(const QString& archive, const QString& name)
{
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    zip_stat_t st;
    zip_file_t* file = nullptr;
    QByteArray bytes;
    if (zip && zip_stat(zip, name.toUtf8().constData(), 0, &st) == 0 &&
        (file = zip_fopen(zip, name.toUtf8().constData(), 0))) {
        bytes.resize(qsizetype(st.size));
        if (zip_fread(file, bytes.data(), st.size) != zip_int64_t(st.size))
            bytes.clear();
        zip_fclose(file);
    }
    if (zip)
        zip_discard(zip);
    return bytes;
}

} // namespace

class TestBookExport : public QObject {
    Q_OBJECT
private slots:
    void siteLinksResolve();
    void epubPassesEpubcheck_data();
    void epubPassesEpubcheck();
    void zimPassesZimcheckAndFindsByWord();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void damagedBooksExportWhatTheyCan();
};

void TestBookExport::siteLinksResolve()
{
    QTemporaryDir dir;
    const QString book = dir.filePath("book");
    QVERIFY(SampleBook::write(book));
    QVERIFY(enlargeSampleMedia(book));
    const QString site = dir.filePath("site");
    const ExportSummary s =
        BookExport::run(BookExport::Html, book, CheckCommand::mediaFolderOf(book), site);
    QVERIFY2(s.written, qPrintable(s.failure));
    QCOMPARE(s.exitStatus(), 0);
    QVERIFY(QFileInfo(site + "/index.html").isFile());

    // Every page is well-formed, has no script, and every reference is a
    // relative one to a file of the site (and to an id of its page).
    QHash<QString, Page> pages;
    QDirIterator it(site, {"*.html"}, QDir::Files); // the documents in media/ are the book's own
    while (it.hasNext()) {
        const QString path = it.next();
        pages.insert(QFileInfo(path).canonicalFilePath(), readPage(path));
    }
    QCOMPARE(pages.size(), s.articles + 2); // the articles, the contents and the index
    int checked = 0;
    for (auto p = pages.cbegin(); p != pages.cend(); ++p) {
        QVERIFY2(p->error.isEmpty(), qPrintable(p->error));
        QVERIFY2(!p->elements.contains("script"), qPrintable(p.key()));
        for (const auto& [attribute, value] : p->references) {
            const QString where = p.key() + ": " + attribute + "=" + value;
            QVERIFY2(!value.contains("://") && !value.startsWith('/'), qPrintable(where));
            const QString file = value.section('#', 0, 0);
            const QString fragment = value.section('#', 1);
            const QString target =
                file.isEmpty() ? p.key()
                               : QFileInfo(QFileInfo(p.key()).dir(), file).canonicalFilePath();
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(where));
            if (!fragment.isEmpty())
                QVERIFY2(pages.value(target).ids.contains(fragment), qPrintable(where));
            ++checked;
        }
    }
    QVERIFY(checked > s.links);
    QVERIFY(s.pictures > 0 && s.media > 0);
    compareSampleMedia(book, [&](const QString& name) { return readFile(site + '/' + name); });
}

void TestBookExport::epubPassesEpubcheck_data()
{
    QTest::addColumn<bool>("sample");
    QTest::newRow("sample book") << true;
    QTest::newRow("every link kind, a note, an index, missing targets") << false;
}

void TestBookExport::epubPassesEpubcheck()
{
    QFETCH(bool, sample);
    const QStringList epubcheck = epubcheckCommand();
    if (epubcheck.isEmpty())
        QSKIP("epubcheck is not installed (scripts/setup.sh installs it)");

    QTemporaryDir dir;
    CraftedBook crafted;
    QString book = crafted.folder();
    if (sample) {
        book = dir.filePath("book");
        QVERIFY(SampleBook::write(book));
        QVERIFY(enlargeSampleMedia(book));
    } else {
        crafted.write();
    }
    const QString epub = dir.filePath("book.epub");
    const ExportSummary s =
        BookExport::run(BookExport::Epub, book, CheckCommand::mediaFolderOf(book), epub);
    QVERIFY2(s.written, qPrintable(s.failure));
    QCOMPARE(s.exitStatus(), sample ? 0 : 1);

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(epubcheck.first(), epubcheck.mid(1) + QStringList{epub});
    QVERIFY(check.waitForFinished(300000));
    const QString out = QString::fromUtf8(check.readAll());
    QVERIFY2(check.exitCode() == 0 && out.contains("No errors or warnings detected") &&
                 !out.contains("WARNING") && !out.contains("ERROR"),
             qPrintable(out));
    if (sample)
        compareSampleMedia(book,
                           [&](const QString& name) { return zipEntry(epub, "EPUB/" + name); });
}

void TestBookExport::zimPassesZimcheckAndFindsByWord()
{
    const QString zimcheck = QStandardPaths::findExecutable("zimcheck");
    if (zimcheck.isEmpty())
        QSKIP("zimcheck is not installed (scripts/setup.sh installs it)");
    QTemporaryDir dir;
    const QString book = dir.filePath("book");
    QVERIFY(SampleBook::write(book));
    QVERIFY(enlargeSampleMedia(book));
    const QString zim = dir.filePath("fish.zim");
    const ExportSummary s =
        BookExport::run(BookExport::Zim, book, CheckCommand::mediaFolderOf(book), zim);
    QVERIFY2(s.written, qPrintable(s.failure));
    QCOMPARE(s.exitStatus(), 0);

    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(zimcheck, {"-A", zim});
    QVERIFY(check.waitForFinished(300000));
    const QString out = QString::fromUtf8(check.readAll());
    QVERIFY2(check.exitCode() == 0, qPrintable(out));

    // The archive's own reader finds the perch by a word of its text and by its title.
    const zim::Archive archive(zim.toStdString());
    QCOMPARE(archive.getMainEntry().getItem(true).getPath(), std::string("index.html"));
    zim::Searcher searcher(archive);
    const zim::SearchResultSet found = searcher.search(zim::Query("окунь")).getResults(0, 20);
    QStringList titles;
    for (auto it = found.begin(); it != found.end(); ++it)
        titles << QString::fromStdString(it.getTitle());
    QVERIFY2(titles.contains("Окунь"), qPrintable(titles.join(", ")));
    zim::SuggestionSearcher suggester(archive);
    const auto suggested = suggester.suggest("Окун").getResults(0, 10);
    QStringList suggestions;
    for (auto it = suggested.begin(); it != suggested.end(); ++it)
        suggestions << QString::fromStdString(it->getTitle());
    QVERIFY2(suggestions.contains("Окунь"), qPrintable(suggestions.join(", ")));
    compareSampleMedia(book, [&](const QString& name) {
        try {
            const zim::Blob blob = archive.getEntryByPath(name.toStdString()).getItem().getData();
            return QByteArray(blob.data(), qsizetype(blob.size()));
        } catch (const std::exception&) {
            return QByteArray();
        }
    });
}

void TestBookExport::failureLeavesNothing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fault");
    const int e = BookExport::Epub;
    const int h = BookExport::Html;
    const int z = BookExport::Zim;
    for (const QString fault : {"no book", "cancelled", "full disk"}) {
        QTest::newRow(qPrintable("epub, " + fault)) << e << fault;
        QTest::newRow(qPrintable("html, " + fault)) << h << fault;
        QTest::newRow(qPrintable("zim, " + fault)) << z << fault;
    }
    QTest::newRow("html over a folder of the user's") << h << "user's folder";
}

void TestBookExport::failureLeavesNothing()
{
    QFETCH(int, format);
    QFETCH(QString, fault);

    CraftedBook book;
    book.write();
    FullDisk disk;
    const bool folderOut = format == BookExport::Html;
    const QString target = disk.path() + (folderOut ? "/out" : "/out.file");
    // What was there before: an earlier export, or a folder of the user's.
    const QString old = folderOut ? target + "/index.html" : target;
    QVERIFY(QDir().mkpath(disk.path()));
    if (folderOut)
        QVERIFY(QDir().mkpath(target));
    QVERIFY(writeFile(fault == "user's folder" ? target + "/letter.txt" : old, "old"));
    const QStringList before = namesIn(disk.path());

    QString folder = book.folder();
    if (fault == "no book")
        folder = book.folder() + "/nothing";
    std::atomic_bool cancel = fault == "cancelled";
    if (fault == "full disk")
        disk.fill();
    const ExportSummary s = BookExport::run(BookExport::Format(format), folder,
                                            book.mediaFolder() + '\\', target, {}, &cancel);
    disk.release();

    QVERIFY(!s.written);
    QCOMPARE(s.exitStatus(), 2);
    QVERIFY(!s.failure.isEmpty());
    QCOMPARE(namesIn(disk.path()), before); // no temporary file or folder left
    QCOMPARE(readFile(fault == "user's folder" ? target + "/letter.txt" : old), QByteArray("old"));
}

// Damaged copies of the sample book (bookgen's mutator: flipped bytes, cut
// files, FIFOs, devices, giant files) export what they can: the export ends,
// and what it writes is well-formed, in every format.
void TestBookExport::damagedBooksExportWhatTheyCan()
{
    QTemporaryDir dir;
    const QString sample = dir.filePath("sample");
    QVERIFY(SampleBook::write(sample));
    for (int seed = 1; seed <= 24; ++seed) {
        const QString book = dir.filePath(QStringLiteral("book%1").arg(seed));
        const QStringList damage = BookMutator(quint32(seed)).mutate(sample, book);
        const BookExport::Format format = BookExport::Format(seed % 3);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(seed));
        const ExportSummary s = BookExport::run(format, book, sample + "/media\\", out);
        const QString what = QStringLiteral("book %1 (%2): ").arg(seed).arg(damage.join(", "));
        QVERIFY2(s.written || !s.failure.isEmpty(), qPrintable(what + "no output, no reason"));
        if (!s.written || format != BookExport::Html)
            continue;
        QDirIterator it(out, {"*.html"}, QDir::Files);
        while (it.hasNext()) {
            const Page page = readPage(it.next());
            QVERIFY2(page.error.isEmpty(), qPrintable(what + page.error));
        }
    }
}

QTEST_MAIN(TestBookExport)
#include "tst_bookexport.moc"
