#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The install rules, run as a user runs them: `cmake --install` of this
// build into a fresh prefix, then each installed file checked by the
// desktop's own tools where they exist.
class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installsEveryFile_data();
    void installsEveryFile();
    void desktopEntry();
    void metainfoIsValid();
    void iconsAreDrawnAtTheirSizes_data();
    void iconsAreDrawnAtTheirSizes();
    void documentsAreGzippedForDebian_data();
    void documentsAreGzippedForDebian();
    void manPageNamesEveryOption();
    void changelogIsThisRelease();
    void copyrightIsMachineReadable();
    void debianPackageIsLintianClean();

private:
    static QString run(const QString& program, const QStringList& args, int* exitCode);
    QByteArray gunzip(const QString& path);
    // One install shared by all slots; QTemporaryDir deletes it when the test object is destroyed.
    QTemporaryDir m_prefix;
};

namespace {
// Base name of the desktop entry, metainfo and icon files, and the expected Icon value.
const QString kId = QStringLiteral("org.orvanta.Orvanta");
} // namespace

// Runs the program to the end with no timeout, stdout and stderr merged into the returned text. A
// crash is reported through exitCode as -1, so it can never pass as a zero exit.
QString TestInstall::run(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(-1);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

void TestInstall::initTestCase()
{
    int code = 0;
    // A failed QVERIFY2 in initTestCase stops the whole class, so no slot runs against a missing
    // or partial install; the tool's output becomes the failure message.
    const QString out = run(QStringLiteral(ORVANTA_CMAKE),
                            {"--install", ORVANTA_BUILD_DIR, "--prefix", m_prefix.path()}, &code);
    QVERIFY2(code == 0, qPrintable(out));
}

void TestInstall::installsEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("executable") << "bin/orvanta";
    QTest::newRow("desktop entry") << "share/applications/" + kId + ".desktop";
    QTest::newRow("metainfo") << "share/metainfo/" + kId + ".metainfo.xml";
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + kId + ".svg";
    QTest::newRow("48 px icon") << "share/icons/hicolor/48x48/apps/" + kId + ".png";
    QTest::newRow("256 px icon") << "share/icons/hicolor/256x256/apps/" + kId + ".png";
    QTest::newRow("man page") << "share/man/man1/orvanta.1.gz";
    QTest::newRow("copyright") << "share/doc/orvanta/copyright";
    QTest::newRow("changelog") << "share/doc/orvanta/changelog.gz";
}

void TestInstall::installsEveryFile()
{
    QFETCH(QString, path);
    const QFileInfo f(m_prefix.path() + '/' + path);
    // An empty file counts as missing, and only paths under bin/ must also be executable.
    QVERIFY2(f.isFile() && f.size() > 0, qPrintable(path));
    if (path.startsWith("bin/"))
        QVERIFY(f.isExecutable());
}

void TestInstall::desktopEntry()
{
    const QString path = m_prefix.path() + "/share/applications/" + kId + ".desktop";
    int code = 0;
    const QString out = run("desktop-file-validate", {path}, &code);
    QVERIFY2(code == 0, qPrintable(out));
    // Besides the exit code, any mention of error in the validator's output fails the check.
    QVERIFY2(!out.contains("error"), qPrintable(out));

    // key=value lines as the desktop reads them (UTF-8, commas are text).
    QHash<QString, QString> entry;
    // Only the first '=' splits a line, so values may contain more of them. Lines with no '=' or
    // one at the start, such as group headers and blanks, are skipped, and a repeated key keeps
    // its last value.
    for (const QString& line : QString::fromUtf8(readFile(path)).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            entry.insert(line.left(eq), line.mid(eq + 1));
    }
    // Ё and ё are listed apart because they lie outside the А-я range.
    const QRegularExpression cyrillic("[А-Яа-яЁё]");
    QVERIFY(entry.value("Name[ru]").contains(cyrillic));
    QVERIFY(entry.value("Comment[ru]").contains(cyrillic));
    // %F lets the desktop pass a list of files.
    QCOMPARE(entry.value("Exec"), "orvanta %F");
    QCOMPARE(entry.value("Icon"), kId);
    QVERIFY(entry.value("Categories").contains("Viewer"));
    // File managers offer the reader for a folder: a book is one.
    QVERIFY(entry.value("MimeType").split(';').contains("inode/directory"));
}

void TestInstall::metainfoIsValid()
{
    if (QStandardPaths::findExecutable("appstreamcli").isEmpty())
        QSKIP("appstreamcli is not installed");
    int code = 0;
    const QString out =
        run("appstreamcli",
            {"validate", "--no-net", m_prefix.path() + "/share/metainfo/" + kId + ".metainfo.xml"},
            &code);
    QVERIFY2(code == 0, qPrintable(out));
}

void TestInstall::iconsAreDrawnAtTheirSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("48") << 48;
    QTest::newRow("256") << 256;
}

void TestInstall::iconsAreDrawnAtTheirSizes()
{
    QFETCH(int, size);
    // Icons are looked up by their nominal size, for example 48x48 for 48.
    const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                          .arg(m_prefix.path())
                          .arg(size)
                          .arg(kId));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    // Drawn: the corners are clear, the middle is not.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

// Decompresses with the system gzip to stdout. A failed run gives an empty array, which callers
// treat as a failure, and stderr is kept out of the returned data.
QByteArray TestInstall::gunzip(const QString& path)
{
    QProcess p;
    p.start("gzip", {"-dc", path});
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? p.readAllStandardOutput()
                                                                       : QByteArray();
}

void TestInstall::documentsAreGzippedForDebian_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("man page") << "share/man/man1/orvanta.1.gz";
    QTest::newRow("changelog") << "share/doc/orvanta/changelog.gz";
}

// Compressed as Debian wants it: the best compression, and neither the file's
// name nor a time stamp in the header (the same bytes from every build).
void TestInstall::documentsAreGzippedForDebian()
{
    QFETCH(QString, path);
    const QString file = m_prefix.path() + '/' + path;
    const QByteArray bytes = readFile(file);
    // The header and trailer alone take 18 bytes, so a real stream must be longer.
    QVERIFY(bytes.size() > 18);
    // The gzip signature followed by deflate as the method.
    QCOMPARE(bytes.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(bytes.at(3) & 0x08, 0);              // FNAME: no name
    QCOMPARE(bytes.mid(4, 4), QByteArray(4, 0)); // MTIME: none
    QCOMPARE(int(quint8(bytes.at(8))), 2);        // XFL: slowest, best compression
    // The stream must also decompress to something, so a good header over broken data still fails.
    QVERIFY(!gunzip(file).isEmpty());
}

// The man page, rendered by man itself without a warning, names every
// option of the reader's own usage line.
void TestInstall::manPageNamesEveryOption()
{
    const QString page = m_prefix.path() + "/share/man/man1/orvanta.1.gz";
    int code = 0;
    // Run with --check and no book, the program must end with status 2, and its output is the
    // usage text whose options are collected.
    const QString usage = run(m_prefix.path() + "/bin/orvanta", {"--check"}, &code);
    QCOMPARE(code, 2);
    QStringList options;
    // Collects long options only. Requiring --check and --media guards against an empty or changed
    // usage text, which would leave nothing to check.
    const QRegularExpression option("--[a-z]+");
    for (auto it = option.globalMatch(usage); it.hasNext();)
        options.append(it.next().captured());
    QVERIFY2(options.contains("--check") && options.contains("--media"), qPrintable(usage));

    QString text;
    // Without man, roff writes a hyphen as \-, and undoing that lets each --option match plain
    // text.
    if (QStandardPaths::findExecutable("man").isEmpty()) {
        // The source without man: the options as roff writes them.
        text = QString::fromUtf8(gunzip(page)).replace("\\-", "-");
    } else {
        QProcess man;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width of 80 columns makes the rendering the same whatever the terminal.
        env.insert("MANWIDTH", "80");
        env.insert("MAN_KEEP_FORMATTING", "0");
        man.setProcessEnvironment(env);
        // --warnings sends roff problems to stderr, which must stay empty; -l reads the given file
        // rather than searching the manual path.
        man.start("man", {"--warnings", "-E", "UTF-8", "-l", page});
        man.waitForFinished(-1);
        const QString warnings = QString::fromUtf8(man.readAllStandardError());
        QCOMPARE(man.exitCode(), 0);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
        // Bold and underlining of a terminal page come as overstrikes.
        text = QString::fromUtf8(man.readAllStandardOutput())
                   .remove(QRegularExpression(".\\x08"))
                   .replace(QChar(0x2010), '-');
    }
    // After each character followed by a backspace is removed and U+2010 hyphens become '-',
    // headings and options compare as plain text.
    QVERIFY2(text.contains("SYNOPSIS") && text.contains("EXIT STATUS"), qPrintable(text));
    for (const QString& o : options)
        QVERIFY2(text.contains(o), qPrintable(o));
}

// The changelog as dpkg reads it, its newest entry the release the AppStream
// data announce.
void TestInstall::changelogIsThisRelease()
{
    // The changelog must decompress and open with the package's first entry line.
    const QByteArray changelog = gunzip(m_prefix.path() + "/share/doc/orvanta/changelog.gz");
    QVERIFY(changelog.startsWith("orvanta ("));
    const QString metainfo =
        QString::fromUtf8(readFile(m_prefix.path() + "/share/metainfo/" + kId + ".metainfo.xml"));
    const QRegularExpressionMatch release =
        QRegularExpression("<release version=\"([^\"]+)\"").match(metainfo);
    // The first release version in the metainfo is the one compared.
    QVERIFY(release.hasMatch());
    if (QStandardPaths::findExecutable("dpkg-parsechangelog").isEmpty())
        QSKIP("dpkg-parsechangelog (dpkg-dev) is not installed");
    QTemporaryDir dir;
    // dpkg-parsechangelog is given a decompressed copy written into a temporary directory.
    QVERIFY(writeFile(dir.filePath("changelog"), changelog));
    int code = 0;
    const QString version = run("dpkg-parsechangelog",
                                {"-l", dir.filePath("changelog"), "--show-field", "Version"}, &code);
    QVERIFY2(code == 0, qPrintable(version));
    // The trimmed version, without its trailing newline, must equal that release.
    QCOMPARE(version.trimmed(), release.captured(1));
    const QString maintainer = run("dpkg-parsechangelog",
                                   {"-l", dir.filePath("changelog"), "--show-field", "Maintainer"},
                                   &code);
    QVERIFY2(QRegularExpression("^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[a-z]+>$")
                 .match(maintainer.trimmed())
                 .hasMatch(),
             qPrintable(maintainer));
    QVERIFY(!maintainer.contains("localhost"));
}

// Debian's machine-readable format: a header paragraph, then a Files
// paragraph that covers everything, each License with its text.
void TestInstall::copyrightIsMachineReadable()
{
    const QString text =
        QString::fromUtf8(readFile(m_prefix.path() + "/share/doc/orvanta/copyright"));
    // Paragraphs split only on an exact empty line, and at least a header and one Files paragraph
    // must result.
    const QStringList paragraphs = text.trimmed().split("\n\n");
    QVERIFY(paragraphs.size() >= 2);
    QVERIFY(paragraphs[0].startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(paragraphs[0].contains("\nUpstream-Name: Orvanta"));
    QVERIFY(paragraphs[1].startsWith("Files: *\n"));
    for (const QString& p : paragraphs.mid(1)) {
        QVERIFY2(p.contains("\nCopyright: ") || p.startsWith("License: "), qPrintable(p));
        const QRegularExpressionMatch license =
            QRegularExpression("(^|\n)License: [^\n]+\n (\\S)").match(p);
        QVERIFY2(license.hasMatch(), qPrintable(p)); // the licence's text follows its name
    }
}

// The package as `cpack -G DEB` makes it, judged by Debian's own checker:
// no error and no warning.
void TestInstall::debianPackageIsLintianClean()
{
    if (QStandardPaths::findExecutable("lintian").isEmpty())
        QSKIP("lintian is not installed (apt-get install lintian)");
    QTemporaryDir out;
    int code = 0;
    // cpack builds the DEB into a fresh directory from the build's CPack configuration.
    const QString made = run(QStringLiteral(ORVANTA_CPACK),
                             {"-G", "DEB", "-B", out.path(), "--config",
                              QStringLiteral(ORVANTA_BUILD_DIR) + "/CPackConfig.cmake"},
                             &code);
    QVERIFY2(code == 0, qPrintable(made));
    const QStringList debs = QDir(out.path()).entryList({"orvanta_*.deb"}, QDir::Files);
    // Exactly one package must come out, so lintian checks an unambiguous file.
    QCOMPARE(debs.size(), 1);
    const QString report =
        run("lintian", {"--fail-on", "error,warning", out.filePath(debs[0])}, &code);
    QVERIFY2(code == 0, qPrintable(report));
    QVERIFY2(!QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)
                  .match(report)
                  .hasMatch(),
             qPrintable(report));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
