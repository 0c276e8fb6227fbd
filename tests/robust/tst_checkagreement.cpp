#include "TestFiles.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "book/LinkRow.h"
#include "book/LinkTables.h"
#include "book/TextFinder.h"
#include "bookgen/BookMutator.h"
#include "bookgen/LargeBook.h"
#include "bookgen/SampleBook.h"
#include "check/BookCheck.h"
#include "check/CheckReportFormat.h"
#include "formats/BookLimits.h"
#include "formats/BookLines.h"
#include "formats/BookPaths.h"
#include "formats/IniFile.h"
#include "formats/RegularFile.h"
#include "media/PictureDecoder.h"
#include "search/IndexTarget.h"
#include "search/SubjectIndex.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// The checker against the reader: over damaged copies of the sample book,
// every fault that the reader's own classes show (a link row the book store
// drops, a link that the link pass places nowhere or whose target the reader
// cannot open, a marker the display leaves as text, an index row or section
// that the subject index reads as nothing, a file that is never read) must be
// reported by the checker under the same article and link, or index key; on
// the sample and a large book, every problem reported must be one of those.
// More books: ORVANTA_AGREEMENT_BOOKS=1000 (scripts/sanitize.sh runs that).
class TestCheckAgreement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mutatedBooksAgree();
    void soundBooksHaveNoFalseAlarms_data();
    void soundBooksHaveNoFalseAlarms();

private:
    QTemporaryDir m_dir;
    QString m_sample;
    QString m_media; // the sample's media with a picture cut short and a sound gone
};

namespace {

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// What the reader does wrong with a book, found with the reader's classes,
// each fault named as the checker names its place.
struct ReaderFaults {
    int droppedRows = 0;
    int readRows = 0;
    QSet<QPair<int, int>> links;  // article, link (1-based) that cannot be followed
    QHash<int, int> markers;      // article -> markers left as text
    QSet<QString> indexKeys;      // "[Рыбы] 3LINK", "[ROOT] ITEMS"
    QSet<QString> unreadableFiles; // "RES\\Resource04.Dat"
    QStringList why;               // for a failure's message
};

// A number of the index that is written as something other than a zero.
bool writtenAsNonZero(const QString& value)
{
    static const QRegularExpression zero(QStringLiteral("^\\s*[+-]?0+(\\D.*)?$"));
    return !zero.match(value).hasMatch();
}

QString toFollow(const LinkRow& row, const LinkTables::Entry& entry)
{
    if (row.kind != 'M' && row.kind != 'P')
        return QString();
    return entry.target;
}

void findLinkFaults(const BookStore& book, const QString& folder, const QString& media,
                    ReaderFaults* f)
{
    for (int n = 1; n <= book.pairCount(); ++n) {
        const QList<LinkRow>& rows = book.linkRows(n);
        f->readRows += int(rows.size());
        const ArticleMarkup markup = ArticleMarkup::apply(book.articleText(n));
        for (const QString& marker : {QStringLiteral("<HEADER>"), QStringLiteral("<BULLET>")}) {
            for (qsizetype p = TextFinder::find(markup.text, marker, 0, -1, 0); p >= 0;
                 p = TextFinder::find(markup.text, marker, p + 1, -1, 0))
                ++f->markers[n];
        }
        const LinkTables tables = LinkTables::build(rows, markup, media, folder);
        qsizetype articleEntry = 0, mediaEntry = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const LinkRow& row = rows[i];
            const LinkTables::Span& span = tables.spans[i];
            const bool media = row.kind == 'M' || row.kind == 'P';
            const LinkTables::Entry& entry = media ? tables.mediaLinks[mediaEntry++]
                                                   : tables.articleLinks[articleEntry++];
            QString fault;
            if (span.length <= 0 || span.start < 0 || span.start + span.length > markup.text.size())
                fault = "placed nowhere";
            else if (!media && book.articleOfKey(row.target) == 0)
                fault = "no such article";
            else if (media && entry.target.isEmpty())
                fault = "target leaves the book";
            else if (row.kind == 'M') {
                const QString target = toFollow(row, entry);
                QString file = target;
                if (LinkKind::isProgram(file) && !LinkKind::isPicture(file))
                    file = file.left(file.indexOf(".exe", 0, Qt::CaseInsensitive) + 4);
                const bool known = LinkKind::isPicture(target) || LinkKind::isVideo(target) ||
                                   LinkKind::isAudio(target) || LinkKind::isProgram(target);
                if (!known)
                    fault = "no kind";
                else if (!QFileInfo(resolveNativePath(file)).isFile())
                    fault = "no file";
                else if (LinkKind::isPicture(target) && !LinkKind::isVideo(target) &&
                         !LinkKind::isAudio(target) && !LinkKind::isProgram(target) &&
                         PictureDecoder::read(target).isNull())
                    fault = "picture does not decode";
            }
            if (!fault.isEmpty()) {
                f->links.insert({n, i + 1});
                f->why << QStringLiteral("article %1 link %2 (%3): %4")
                              .arg(n)
                              .arg(i + 1)
                              .arg(row.target, fault);
            }
        }
    }
    // Every row of the file that no article shows was dropped.
    const RegularFile::Read links =
        RegularFile::read(resolveBookPath(folder, "\\RES\\Resource04.Dat"), BookLimits::kLinksBytes);
    int written = 0;
    for (const QByteArray& line : links.bytes.split('\n'))
        written += line.trimmed().isEmpty() ? 0 : 1;
    f->droppedRows = written - f->readRows;
}

void findIndexFaults(const BookStore& book, const QString& folder, const QString& media,
                     ReaderFaults* f)
{
    const QString path = resolveBookPath(folder, "\\Index.Txt");
    if (RegularFile::check(path, BookLimits::kIniBytes) != RegularFile::Ok)
        return;
    const IniDocument ini = IniFile(path).load();
    SubjectIndex index;
    index.load(folder);
    const auto number = [&](const QString& section, const QString& key) {
        if (!ini.contains(section, key))
            return;
        const QString value = ini.value(section, key, "0", SubjectIndex::valueCapacity);
        if (SubjectIndex::readNumber(value) == 0 && writtenAsNonZero(value))
            f->indexKeys.insert(QStringLiteral("[%1] %2").arg(section, key));
    };
    number("ROOT", "ITEMS");
    for (int i = 0; i < index.sections().size(); ++i) {
        const SubjectIndex::Section& s = index.sections()[i];
        number(s.name, "COUNT");
        const QString section = QStringLiteral("[%1]").arg(s.name);
        // The list is short, missing or unreadable: told for the section.
        if (s.rows.size() < s.count)
            f->indexKeys.insert(section);
        for (int r = 1; r <= s.count; ++r) {
            const QString value = index.target(i, r);
            if (value == "0")
                continue;
            const IndexTarget t = IndexTarget::parse(value, media, folder);
            bool skipped = t.kind() == IndexTarget::None;
            if (t.kind() == IndexTarget::Article)
                skipped = IndexTarget::nodeOfNumber(book, t.number()) == 0;
            else if (t.kind() != IndexTarget::None) {
                QString file = t.path();
                if (t.kind() == IndexTarget::Program)
                    file = file.left(file.indexOf(".exe", 0, Qt::CaseInsensitive) + 4);
                skipped = !QFileInfo(resolveNativePath(file)).isFile() ||
                          (t.kind() == IndexTarget::Picture && PictureDecoder::read(file).isNull());
            }
            if (skipped) {
                f->indexKeys.insert(QStringLiteral("%1 %2LINK").arg(section).arg(r));
                f->why << QStringLiteral("index %1 row %2 → %3").arg(section).arg(r).arg(value);
            }
        }
    }
}

ReaderFaults readerFaults(const QString& folder, const QString& media)
{
    ReaderFaults f;
    BookStore book;
    book.open(folder);
    findLinkFaults(book, folder, media, &f);
    findIndexFaults(book, folder, media, &f);
    const QList<QPair<QString, qint64>> files{
        {"RES\\Resource01.Dat", -1},
        {"RES\\Resource02.Dat", BookLimits::kRangesBytes},
        {"RES\\Resource04.Dat", BookLimits::kLinksBytes},
        {"RES\\arts.dat", BookLimits::kDescriptionBytes},
        {"Pictures.Txt", BookLimits::kDescriptionBytes},
        {"Index.Txt", BookLimits::kIniBytes}};
    for (const auto& [name, limit] : files) {
        const RegularFile::Status s = RegularFile::check(resolveBookPath(folder, '\\' + name), limit);
        if (s != RegularFile::Ok && s != RegularFile::Missing)
            f.unreadableFiles.insert(name);
    }
    return f;
}

bool isDrop(BookProblem::Kind k)
{
    return k == BookProblem::LinkMalformed || k == BookProblem::LinkWideNumber ||
           k == BookProblem::LinkNoArticle || k == BookProblem::LinkOutOfOrder;
}

BookCheckReport checkAll(const QString& folder, const QString& media)
{
    BookCheck::Options o;
    o.shownPerKind = -1;
    return BookCheck::run(folder, media, o);
}

// Empty when the checker reports every fault the reader shows; else what it missed.
QStringList missed(const BookCheckReport& r, const ReaderFaults& f)
{
    QStringList out;
    int drops = 0;
    QSet<QPair<int, int>> links;
    QHash<int, int> markers;
    QSet<QString> keys, files;
    for (const BookProblem& p : r.problems) {
        drops += isDrop(p.kind) ? 1 : 0;
        if (p.link > 0)
            links.insert({p.article, p.link});
        if (p.kind == BookProblem::MarkerAsText)
            ++markers[p.article];
        if (!p.key.isEmpty()) {
            keys.insert(p.key);
            keys.insert(p.key.left(p.key.indexOf(']') + 1)); // the section
        }
        if (p.kind == BookProblem::FileUnreadable)
            files.insert(p.file);
    }
    if (drops != f.droppedRows)
        out << QStringLiteral("rows dropped by the reader %1, reported %2")
                   .arg(f.droppedRows)
                   .arg(drops);
    if (r.linkCount != f.readRows)
        out << QStringLiteral("rows read %1, counted %2").arg(f.readRows).arg(r.linkCount);
    for (const auto& l : f.links) {
        if (!links.contains(l))
            out << QStringLiteral("link %2 of article %1 not reported").arg(l.first).arg(l.second);
    }
    if (markers != f.markers)
        out << QStringLiteral("markers left as text differ");
    for (const QString& k : f.indexKeys) {
        if (!keys.contains(k))
            out << QStringLiteral("index %1 not reported").arg(k);
    }
    for (const QString& file : f.unreadableFiles) {
        if (!files.contains(file))
            out << QStringLiteral("unreadable %1 not reported").arg(file);
    }
    return out;
}

} // namespace

// A row of the link file moved to its end: it stands after the rows of later
// articles, which the reader does not read past. The mutator's damage rarely
// does that; a third of the books get it too.
void moveLinkRow(const QString& folder, quint32 seed)
{
    const QString path = folder + "/RES/Resource04.Dat";
    if (seed % 3 != 0 || !QFileInfo(path).isFile() || QFileInfo(path).isSymLink() ||
        QFileInfo(path).size() > (1 << 20))
        return;
    QList<QByteArray> lines = readFile(path).split('\n');
    if (lines.size() < 3)
        return;
    QRandomGenerator rng(seed);
    lines.move(rng.bounded(int(lines.size()) - 1), lines.size() - 1);
    writeFile(path, lines.join('\n'));
}

void TestCheckAgreement::initTestCase()
{
    m_sample = m_dir.path() + "/sample";
    QString error;
    QVERIFY2(SampleBook::write(m_sample, &error), qPrintable(error));
    m_media = m_dir.path() + "/media";
    QVERIFY(QDir().mkpath(m_media));
    for (const QFileInfo& file : QDir(m_sample + "/media").entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(file.filePath(), m_media + '/' + file.fileName()));
    for (const char* folder : {"VIDEO", "DOCS"}) {
        QVERIFY(QDir().mkpath(m_media + '/' + folder));
        for (const QFileInfo& file : QDir(m_sample + "/media/" + folder).entryInfoList(QDir::Files))
            QVERIFY(QFile::copy(file.filePath(), m_media + '/' + folder + '/' + file.fileName()));
    }
    QVERIFY(writeFile(m_media + "/perch.jpg", readFile(m_media + "/perch.jpg").left(23)));
    QVERIFY(QFile::remove(m_media + "/bell.wav"));
}

void TestCheckAgreement::mutatedBooksAgree()
{
    const int books = envNumber("ORVANTA_AGREEMENT_BOOKS", 200);
    const int firstSeed = envNumber("ORVANTA_MUTATION_SEED", 1);
    const QString media = m_media + '\\';
    int readable = 0, dropped = 0, links = 0, markers = 0, index = 0;
    for (int seed = firstSeed; seed < firstSeed + books; ++seed) {
        const QString folder = m_dir.path() + QStringLiteral("/book%1").arg(seed);
        const QStringList damage = BookMutator(quint32(seed)).mutate(m_sample, folder);
        moveLinkRow(folder, quint32(seed));
        const BookCheckReport r = checkAll(folder, media);
        if (r.readable) {
            ++readable;
            const ReaderFaults f = readerFaults(folder, media);
            dropped += f.droppedRows;
            links += int(f.links.size());
            index += int(f.indexKeys.size());
            for (int n : f.markers)
                markers += n;
            const QStringList gaps = missed(r, f);
            QVERIFY2(gaps.isEmpty(), qPrintable(QStringLiteral("book %1 (%2): %3\n%4")
                                                    .arg(seed)
                                                    .arg(damage.join(", "), gaps.join("; "),
                                                         f.why.join("\n"))));
        }
        QDir(folder).removeRecursively();
    }
    qInfo("%d books, %d readable; the reader drops %d rows, cannot follow %d links, leaves %d "
          "markers as text, skips %d index rows or sections",
          books, readable, dropped, links, markers, index);
    // Most damage leaves the contents readable, and each sort of fault shows.
    QVERIFY(readable > books / 2);
    QVERIFY(dropped > 0 && links > 0 && markers > 0 && index > 0);
}

void TestCheckAgreement::soundBooksHaveNoFalseAlarms_data()
{
    QTest::addColumn<QString>("book");
    QTest::newRow("sample") << "sample";
    QTest::newRow("large") << "large";
}

// Every problem reported is a fault the reader shows: on these books, only
// the markers that the display leaves as they are written.
void TestCheckAgreement::soundBooksHaveNoFalseAlarms()
{
    QFETCH(QString, book);
    QString folder = m_sample;
    if (book == "large") {
        folder = m_dir.path() + "/large";
        QString error;
        QVERIFY2(LargeBook::write(folder, {2000, 0, 7, {40, 200}}, &error), qPrintable(error));
    }
    const QString media = folder + "/media\\";
    const BookCheckReport r = checkAll(folder, media);
    QVERIFY(r.readable);
    const ReaderFaults f = readerFaults(folder, media);
    QVERIFY2(missed(r, f).isEmpty(), qPrintable(missed(r, f).join("; ")));
    int markers = 0;
    for (int n : f.markers)
        markers += n;
    // Warnings name the format's limits, which other readers keep; every
    // error is a marker that the reader leaves as text.
    QVERIFY2(r.count(BookProblem::Error) == markers &&
                 r.count(BookProblem::MarkerAsText) == markers,
             qPrintable(CheckReportFormat::text(r)));
    for (const BookProblem& p : r.problems) {
        if (p.severity() == BookProblem::Warning)
            QVERIFY2(p.kind == BookProblem::LimitOffset || p.kind == BookProblem::LimitMarkers ||
                         p.kind == BookProblem::LimitArticleLinks ||
                         p.kind == BookProblem::LimitMediaLinks,
                     qPrintable(CheckReportFormat::problemLine(p)));
    }
}

QTEST_MAIN(TestCheckAgreement)
#include "tst_checkagreement.moc"
