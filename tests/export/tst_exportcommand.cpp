// "orvanta --export" run as a user's shell runs it, without a display.

#include "CraftedBook.h"
#include "NoDisplay.h"
#include "bookgen/LargeBook.h"
#include "bookgen/SampleBook.h"

#include <QProcess>
#include <QtTest>

#include <unistd.h>

class TestExportCommand : public QObject {
    Q_OBJECT
private slots:
    void exitStatusAndSummary_data();
    void exitStatusAndSummary();
    void killedExportIsClearedAtTheNextStart_data();
    void killedExportIsClearedAtTheNextStart();
};

void TestExportCommand::exitStatusAndSummary_data()
{
    QTest::addColumn<QString>("book");          // sample, crafted, none
    QTest::addColumn<QStringList>("arguments"); // after "--export"; BOOK and OUT replaced
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // words of stdout or stderr
    QTest::addColumn<bool>("written");

    QTest::newRow("sample book as epub")
        << "sample" << QStringList{"epub", "BOOK", "OUT"} << 0 << "статей 54, ссылок" << true;
    QTest::newRow("a file inside the book, the media folder given")
        << "sample"
        << QStringList{"html", "BOOK/res/RESOURCE03.DAT", "OUT", "--media", "BOOK/media"} << 0
        << "звука и видео 8, проблем 0" << true;
    QTest::newRow("missing targets are reported")
        << "crafted" << QStringList{"html", "BOOK", "OUT"} << 1 << "#9.9." << true;
    QTest::newRow("a sound that cannot be converted is included as it is and reported")
        << "crafted" << QStringList{"html", "BOOK", "OUT"} << 1
        << "bell.wav» не удалось перевести в MP3" << true;
    QTest::newRow("sample book as zim")
        << "sample" << QStringList{"zim", "BOOK", "OUT"} << 0 << "рисунков 22" << true;
    QTest::newRow("unknown format")
        << "sample" << QStringList{"pdf", "BOOK", "OUT"} << 2 << "Неизвестный формат" << false;
    QTest::newRow("no book") << "none" << QStringList{"epub", "BOOK", "OUT"} << 2
                             << "Ничего не записано" << false;
    QTest::newRow("too few arguments")
        << "sample" << QStringList{"epub", "BOOK"} << 2 << "Использование" << false;
}

void TestExportCommand::exitStatusAndSummary()
{
    QFETCH(QString, book);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(bool, written);

    QTemporaryDir dir;
    CraftedBook crafted;
    QString folder = dir.filePath("book");
    if (book == "sample")
        QVERIFY(SampleBook::write(folder));
    if (book == "crafted") {
        crafted.write();
        folder = crafted.folder();
    }
    const QString out = dir.filePath("out");
    for (QString& a : arguments)
        a.replace("BOOK", folder).replace("OUT", out);

    QProcess p;
    p.setProcessEnvironment(environmentWithoutDisplay());
    p.start(ORVANTA_EXE, QStringList{"--export"} + arguments);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(text.contains(said), qPrintable(text));
    QCOMPARE(p.exitCode(), status);
    QCOMPARE(QFileInfo::exists(out), written);
    if (written)
        QVERIFY2(text.contains("Записано " + out), qPrintable(text));
}

void TestExportCommand::killedExportIsClearedAtTheNextStart_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("zim") << "zim";
    QTest::newRow("html") << "html";
}

// An export killed half-way leaves its temporary names beside the target;
// the next start removes them, and nothing else of that folder.
void TestExportCommand::killedExportIsClearedAtTheNextStart()
{
    QFETCH(QString, format);

    QTemporaryDir dir;
    const QString big = dir.filePath("big");
    QString error;
    QVERIFY2(LargeBook::write(big, {4000, 0, 3, {}}, &error), qPrintable(error));
    const QString small = dir.filePath("small");
    QVERIFY(SampleBook::write(small));
    const QString out = dir.filePath("out");
    QVERIFY(QDir().mkpath(out));
    // The user's own files, and the temporary file of a write still running.
    const QStringList kept = {"fish.zim.tmp", "letter.txt",
                              QStringLiteral("notes.txt.orvanta-%1-AbCdEf.tmp").arg(::getpid())};
    for (const QString& name : kept) {
        QFile f(out + '/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment env = environmentWithoutDisplay();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));

    QProcess killed;
    killed.setProcessEnvironment(env);
    killed.start(ORVANTA_EXE, {"--export", format, big, out + "/fish." + format});
    QVERIFY(killed.waitForStarted());
    const QString tag = QStringLiteral(".orvanta-%1-").arg(killed.processId());
    const auto leftovers = [&] {
        return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(tag);
    };
    QTRY_VERIFY_WITH_TIMEOUT(!leftovers().isEmpty(), 120000);
    killed.kill();
    QVERIFY(killed.waitForFinished(120000));
    QVERIFY(!leftovers().isEmpty());

    QProcess next;
    next.setProcessEnvironment(env);
    next.start(ORVANTA_EXE, {"--export", "html", small, dir.filePath("site")});
    QVERIFY(next.waitForFinished(120000));
    QCOMPARE(next.exitCode(), 0);
    QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
