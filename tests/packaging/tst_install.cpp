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

private:
    static QString run(const QString& program, const QStringList& args, int* exitCode);
    QTemporaryDir m_prefix;
};

namespace {
const QString kId = QStringLiteral("org.orvanta.Orvanta");
} // namespace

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
}

void TestInstall::installsEveryFile()
{
    QFETCH(QString, path);
    const QFileInfo f(m_prefix.path() + '/' + path);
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
    QVERIFY2(!out.contains("error"), qPrintable(out));

    // key=value lines as the desktop reads them (UTF-8, commas are text).
    QHash<QString, QString> entry;
    for (const QString& line : QString::fromUtf8(readFile(path)).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            entry.insert(line.left(eq), line.mid(eq + 1));
    }
    const QRegularExpression cyrillic("[А-Яа-яЁё]");
    QVERIFY(entry.value("Name[ru]").contains(cyrillic));
    QVERIFY(entry.value("Comment[ru]").contains(cyrillic));
    QCOMPARE(entry.value("Exec"), "orvanta %F");
    QCOMPARE(entry.value("Icon"), kId);
    QVERIFY(entry.value("Categories").contains("Viewer"));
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

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
