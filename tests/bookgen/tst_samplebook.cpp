/*
 * Builds the sample book once in initTestCase and opens it with BookStore. It gathers every link
 * row, plus a map from outline number to index, into members that the later tests only read. The
 * tests check the contents tree, the stored texts and their markers, where links lie and which
 * kinds occur, and that media files exist, are described and decode. They also check that each
 * index section's list file agrees with Index.Txt. QtTest runs slots in declared order, so
 * rewriteKeepsConfig, which edits the config and rewrites the book in place, comes last.
 */
#include "TestFiles.h"
#include "book/ArticleMarkup.h"
#include "book/BookStore.h"
#include "bookgen/IndexSection.h"
#include "bookgen/SampleBook.h"
#include "formats/BookPaths.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Offsets of every occurrence of a marker; each must open a line.
bool markersOpenLines(const QString& text, const QString& marker)
{
    // Searching from one past each hit finds every occurrence; a marker away from the start must
    // follow CR LF.
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        if (at != 0 && text.mid(at - 2, 2) != "\r\n")
            return false;
    }
    return true;
}

} // namespace

class TestSampleBook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contentsHasThreeLevels();
    void articleTextsAreWellFormed();
    void markersAreAllFormatted();
    void linksLieInsideTheirArticles();
    void linksOfEveryKind();
    void mediaFilesExistAndAreDescribed();
    void mediaFilesAreReadable();
    void indexSectionsAreConsistent();
    void rewriteKeepsConfig();

private:
    QTemporaryDir m_dir;
    BookStore m_book;
    QString m_media;
    // Link rows of all articles, in article order.
    QList<LinkRow> m_rows;
    QHash<QString, int> m_nodeOf; // outline number -> NodeIndex
};

void TestSampleBook::initTestCase()
{
    QString error;
    QVERIFY2(SampleBook::write(m_dir.path(), &error), qPrintable(error));
    QVERIFY(m_book.open(m_dir.path()));
    // The generator must record the absolute media folder in the config.
    m_media = IniFile(m_dir.filePath("Quillet.cfg")).read("Config", "MediaDir", "[]", 128);
    QCOMPARE(m_media, m_dir.filePath("media"));
    for (int n = 1; n <= m_book.pairCount(); ++n) {
        m_rows += m_book.linkRows(n);
        m_nodeOf.insert(m_book.outlineNumber(n), n);
    }
}

void TestSampleBook::contentsHasThreeLevels()
{
    QVERIFY(m_book.pairCount() >= 40);
    QCOMPARE(m_book.articleCount(), m_book.pairCount());
    QSet<int> levels;
    QSet<QString> seen;
    for (const ContentsPair& p : m_book.contents()) {
        // The level is the dot count: "1.2.3." is level 3.
        const int level = int(p.number.count('.'));
        levels.insert(level);
        QVERIFY2(!seen.contains(p.number), qPrintable(p.number));
        // A parent comes before its children.
        if (level > 1) {
            // Searching back from the second-to-last character skips the final dot: for "1.2.3."
            // the dot at index 3 is found, giving parent "1.2.".
            const QString parent = p.number.left(p.number.lastIndexOf('.', -2) + 1);
            QVERIFY2(seen.contains(parent), qPrintable(p.number));
        }
        seen.insert(p.number);
        QVERIFY(!p.title.isEmpty());
        // Every article needs its own description.
        QVERIFY(m_book.articleDescription(p.number) != BookStore::noDescription());
    }
    QCOMPARE(levels, QSet<int>({1, 2, 3}));
}

void TestSampleBook::articleTextsAreWellFormed()
{
    qint64 total = 0;
    for (int n = 1; n <= m_book.articleCount(); ++n) {
        const QString text = m_book.articleText(n);
        QVERIFY2(text.startsWith("<HEADER>"), qPrintable(m_book.outlineNumber(n)));
        QVERIFY(markersOpenLines(text, "<HEADER>"));
        QVERIFY(markersOpenLines(text, "<BULLET>"));
        QVERIFY2(!text.contains("[[") && !text.contains("]]"), qPrintable(m_book.outlineNumber(n)));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // Every line feed belongs to a CR LF.
        QCOMPARE(text.count('\n'), text.count("\r\n"));
        // Every character survives the single-byte code page (a lost one turns into "?").
        QCOMPARE(Cp1251::decode(Cp1251::encode(text)), text);
        total += text.size();
    }
    QVERIFY(total > 20000);
}

// Every marker of every article is one the display removes and formats: the
// reader's own markup passes are the judge (a bullet above a later header, for
// one, stays in the text as it stands). A mistyped marker ("<BULET>") would be
// shown as it stands too.
void TestSampleBook::markersAreAllFormatted()
{
    // A tag still present after the display's passes is a marker the reader does not format.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z]+>"));
    for (int n = 1; n <= m_book.articleCount(); ++n) {
        const QString stored = m_book.articleText(n);
        const ArticleMarkup m = ArticleMarkup::apply(stored);
        const QRegularExpressionMatch left = tag.match(m.text);
        if (left.hasMatch()) {
            // Cuts out the whole display line holding the tag for the failure message.
            const qsizetype from = m.text.lastIndexOf('\n', left.capturedStart()) + 1;
            const QString line = m.text.mid(from).section(QStringLiteral("\r\n"), 0, 0);
            QFAIL(qPrintable(QStringLiteral("article %1 (%2) shows %3 as text: %4")
                                 .arg(n)
                                 .arg(m_book.outlineNumber(n), left.captured(), line)));
        }
        // Each stored marker, in either case, must yield exactly one formatted run.
        QCOMPARE(m.headerRuns.size(), stored.count("<HEADER>", Qt::CaseInsensitive));
        QCOMPARE(m.bulletRuns.size(), stored.count("<BULLET>", Qt::CaseInsensitive));
    }
}

void TestSampleBook::linksLieInsideTheirArticles()
{
    QVERIFY(m_rows.size() > 100);
    for (const LinkRow& r : m_rows) {
        const QString text = m_book.articleText(r.article);
        const QString where = QStringLiteral("%1,%2,%3").arg(r.article).arg(r.start).arg(r.end);
        QVERIFY2(r.start >= 0 && r.start < r.end && r.end <= text.size(), qPrintable(where));
        const QString shown = text.mid(r.start, r.end - r.start);
        // The linked span has no edge whitespace and no CR, so it cannot straddle a line end.
        QVERIFY2(shown.trimmed() == shown && !shown.contains('\r'), qPrintable(where));
        QVERIFY2(!shown.startsWith('<'), qPrintable(where));
    }
}

void TestSampleBook::linksOfEveryKind()
{
    bool toNote = false, toArticle = false, document = false, command = false;
    QSet<QString> mediaTypes;
    for (const LinkRow& r : m_rows) {
        if (r.kind == 'A') {
            // value() gives 0 for an unknown number and indices start at 1, so target > 0 means
            // the '#' target names a real article.
            const int target = m_nodeOf.value(r.target.mid(1));
            // A target with links of its own counts as an article, one without as a note.
            QVERIFY2(r.target.startsWith('#') && target > 0, qPrintable(r.target));
            (m_book.articleHasLinks(target) ? toArticle : toNote) = true;
        } else if (r.kind == 'M') {
            // Media kinds are told apart by the suffix of the last path component.
            mediaTypes.insert(QFileInfo(lastPathComponent(r.target)).suffix().toLower());
        } else if (r.kind == 'P') {
            (r.target.startsWith("^<MEDIADIR>") ? document : command) = true;
        } else {
            QFAIL("a kind the sample does not mean to have");
        }
    }
    QVERIFY(toNote && toArticle && document && command);
    QCOMPARE(mediaTypes, QSet<QString>({"bmp", "jpg", "gif", "wav", "avi"}));
}

void TestSampleBook::mediaFilesExistAndAreDescribed()
{
    // Targets are resolved against the media folder given with a trailing backslash, then turned
    // into a native path.
    const QString folder = m_media + '\\';
    for (const LinkRow& r : m_rows) {
        if (r.kind == 'M') {
            const QString path = resolveNativePath(BookStore::resolveTarget('M', r.target, folder));
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QVERIFY2(m_book.mediaDescription(lastPathComponent(r.target)) !=
                         BookStore::noDescription(),
                     qPrintable(r.target));
        } else if (r.kind == 'P' && r.target.contains("^<MEDIADIR>")) {
            // A document target resolves to a path still prefixed by '^', which is stripped before
            // the file check.
            const QString resolved = BookStore::resolveTarget('P', r.target, folder);
            QVERIFY(resolved.startsWith('^'));
            QVERIFY2(QFileInfo(resolveNativePath(resolved.mid(1))).isFile(), qPrintable(resolved));
        }
    }
}

void TestSampleBook::mediaFilesAreReadable()
{
    const QByteArray wav = readFile(m_media + "/bell.wav");
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    const quint32 rate = qFromLittleEndian<quint32>(wav.constData() + 24);
    // Integer seconds of 16-bit mono, e.g. 132300 data bytes at 22050 Hz give 3.
    QCOMPARE((wav.size() - 44) / 2 / rate, 3u); // seconds of 16-bit mono

    for (const char* name :
         {"bream.gif", "crucian.gif", "anatomy.gif", "pike.bmp", "perch.jpg", "river.jpg"}) {
        QImage img(m_media + '/' + name);
        QVERIFY2(!img.isNull(), name);
        QVERIFY(img.width() >= 200 && img.height() >= 100);
    }
    const QByteArray avi = readFile(m_media + "/VIDEO/bite.avi");
    QCOMPARE(avi.left(4), QByteArray("RIFF"));
    QCOMPARE(avi.mid(8, 4), QByteArray("AVI "));
    QVERIFY(avi.contains("MJPG"));
    QVERIFY(avi.contains("idx1"));
}

void TestSampleBook::indexSectionsAreConsistent()
{
    const IniDocument index = IniFile(m_dir.filePath("Index.Txt")).load();
    const int sections = index.value("ROOT", "ITEMS", "0", 100).toInt();
    QVERIFY(sections >= 6);
    for (int i = 1; i <= sections; ++i) {
        const QString name = index.value("ROOT", "ITEM" + QString::number(i), "0", 100);
        const int count = index.value(name, "COUNT", "0", 100).toInt();
        const QString list =
            Cp1251::decode(readFile(resolveBookPath(m_dir.path(), "\\RES\\" + name + ".qvx")));
        // The list ends with CR LF, leaving an empty last item; the first line holds the group
        // letters and the rest one line per row.
        QStringList lines = list.split("\r\n");
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), count + 1);
        const QString letters = lines.takeFirst();
        QSet<QChar> separators;
        for (int r = 1; r <= count; ++r) {
            const QString row = lines[r - 1];
            const QString value = index.value(name, QString::number(r) + "LINK", "0", 100);
            // A three-character "-X-" row is a separator, stored with LINK 0.
            if (row.size() == 3 && row.startsWith('-') && row.endsWith('-')) {
                QCOMPARE(value, QString("0"));
                separators.insert(row.at(1));
                continue;
            }
            QVERIFY2(value.size() > 1 && value.size() < 100, qPrintable(row));
            // '^' targets are media paths; the others are '#' plus an outline number.
            if (value.contains('^')) {
                QVERIFY2(QFileInfo(resolveNativePath(m_media + '\\' + value.mid(1))).isFile(),
                         qPrintable(value));
            } else {
                QVERIFY2(m_nodeOf.contains(value.mid(1)), qPrintable(value));
            }
        }
        // The letter tabs that the index window enables are exactly the groups.
        QSet<QChar> enabled;
        // The letters line must be runs that follow the tab order. Each tab consumes matching
        // letters at the cursor, with the inner loop running count times, enough for all of them.
        // The cursor must then end at the line's end.
        qsizetype cursor = 0;
        for (QChar tab : IndexSection::tabLetters()) {
            for (int k = 0; k < count; ++k) {
                if (cursor < letters.size() && letters.at(cursor).toUpper() == tab) {
                    enabled.insert(tab);
                    ++cursor;
                }
            }
        }
        QCOMPARE(enabled, separators);
        QCOMPARE(cursor, letters.size());
    }
}

void TestSampleBook::rewriteKeepsConfig()
{
    // Edits the config written in initTestCase, then writes the book again over the same folder.
    IniFile cfg(m_dir.filePath("Quillet.cfg"));
    QVERIFY(cfg.write("Config", "FontName", "Liberation Serif"));
    QVERIFY(SampleBook::write(m_dir.path()));
    QCOMPARE(cfg.read("Config", "FontName", "0", 100), QString("Liberation Serif"));
    QCOMPARE(cfg.read("Config", "MediaDir", "[]", 128), m_media);
    BookStore again;
    QVERIFY(again.open(m_dir.path()));
    // Article 7 from a freshly opened store must match the text read before the rewrite.
    QCOMPARE(again.articleText(7), m_book.articleText(7));
}

QTEST_MAIN(TestSampleBook)
#include "tst_samplebook.moc"
