// "orvanta --export" run as a user's shell runs it, without a display.

#include "CraftedBook.h"
#include "NoDisplay.h"
#include "bookgen/LargeBook.h"
#include "bookgen/SampleBook.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The peak resident memory, in KiB, of the reader run with these
// arguments, from the kernel's own account of that one child (wait4), or
// -1 when it did not run or did not end well.
long peakMemoryKiB(const QStringList& arguments)
{
    // The child's argument and environment strings are all built here, before fork, so the child
    // only calls open, dup2, execve and _exit. The QByteArrays own the bytes that the char*
    // vectors below point into, so they must stay alive until execve.
    QList<QByteArray> argv = {QByteArray(ORVANTA_EXE)};
    for (const QString& a : arguments)
        argv.append(QFile::encodeName(a));
    QList<QByteArray> envp;
    // The environment is passed whole because execve replaces the child's environment rather than
    // adding to it.
    const QProcessEnvironment env = environmentWithoutDisplay();
    for (const QString& key : env.keys())
        envp.append((key + '=' + env.value(key)).toLocal8Bit());
    std::vector<char*> args, vars;
    for (QByteArray& a : argv)
        args.push_back(a.data());
    for (QByteArray& v : envp)
        vars.push_back(v.data());
    // execve needs both arrays to end with a null pointer.
    args.push_back(nullptr);
    vars.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The reader's output is discarded so its summary does not mix into the test's own output.
        // If execve fails, the child exits with 127, which the parent turns into -1.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execve(args[0], args.data(), vars.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports the rusage of this one child. getrusage(RUSAGE_CHILDREN) would instead give
    // the largest peak of every child waited for so far, which would blur the before and after
    // runs. A crash, a signal or any non-zero exit gives -1.
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // On Linux ru_maxrss is counted in kilobytes.
    return usage.ru_maxrss;
}

} // namespace

class TestExportCommand : public QObject {
    Q_OBJECT
private slots:
    void exitStatusAndSummary_data();
    void exitStatusAndSummary();
    void killedExportIsClearedAtTheNextStart_data();
    void killedExportIsClearedAtTheNextStart();
    void largeFileIsNotHeldInMemory_data();
    void largeFileIsNotHeldInMemory();
};

void TestExportCommand::exitStatusAndSummary_data()
{
    QTest::addColumn<QString>("book");          // sample, crafted, none
    QTest::addColumn<QStringList>("arguments"); // after "--export"; BOOK and OUT replaced
    // The rows use 0 when all went well, 1 when the output is written but problems were reported,
    // and 2 when nothing is written.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // words of stdout or stderr
    QTest::addColumn<bool>("written");

    QTest::newRow("sample book as epub")
        << "sample" << QStringList{"epub", "BOOK", "OUT"} << 0 << "статей 54, ссылок" << true;
    QTest::newRow("a file inside the book, the media folder given")
        << "sample"
        << QStringList{"html", "BOOK/res/RESOURCE03.DAT", "OUT", "--media", "BOOK/media"} << 0
        << "звука и видео 8, проблем 0" << true;
    // These two rows expect the crafted book's broken link and unconvertible sound to show up in
    // the report while the site is still written.
    QTest::newRow("missing targets are reported")
        << "crafted" << QStringList{"html", "BOOK", "OUT"} << 1 << "#9.9." << true;
    QTest::newRow("a sound that cannot be converted is included as it is and reported")
        << "crafted" << QStringList{"html", "BOOK", "OUT"} << 1
        << "bell.wav» не удалось перевести в MP3" << true;
    QTest::newRow("sample book as zim")
        << "sample" << QStringList{"zim", "BOOK", "OUT"} << 0 << "рисунков 22" << true;
    QTest::newRow("unknown format")
        << "sample" << QStringList{"pdf", "BOOK", "OUT"} << 2 << "Неизвестный формат" << false;
    // With "none" nothing is written to the book folder, so BOOK names a path that does not exist.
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
    // Declared outside the if so it lives until the test ends, past the export that reads its
    // folder.
    CraftedBook crafted;
    QString folder = dir.filePath("book");
    if (book == "sample")
        QVERIFY(SampleBook::write(folder));
    if (book == "crafted") {
        crafted.write();
        folder = crafted.folder();
    }
    const QString out = dir.filePath("out");
    // For example, "BOOK/res/RESOURCE03.DAT" becomes the book folder followed by
    // /res/RESOURCE03.DAT.
    for (QString& a : arguments)
        a.replace("BOOK", folder).replace("OUT", out);

    QProcess p;
    p.setProcessEnvironment(environmentWithoutDisplay());
    p.start(ORVANTA_EXE, QStringList{"--export"} + arguments);
    // The whole export gets up to two minutes.
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Both streams are joined because the expected words may arrive on either one. The words are
    // checked before the exit code, so a wrong run shows its full output.
    const QString text = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(text.contains(said), qPrintable(text));
    QCOMPARE(p.exitCode(), status);
    // Rows with status 2 expect no output path at all, while status 1 still writes.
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
    // A large book, so the export runs long enough to be caught half-way.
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
    // Both runs share one config folder inside the temporary directory, so the second start sees
    // whatever the first one left there.
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));

    QProcess killed;
    killed.setProcessEnvironment(env);
    killed.start(ORVANTA_EXE, {"--export", format, big, out + "/fish." + format});
    QVERIFY(killed.waitForStarted());
    // This name part marks the temporary files of the killed process and is built from its pid.
    const QString tag = QStringLiteral(".orvanta-%1-").arg(killed.processId());
    const auto leftovers = [&] {
        return QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(tag);
    };
    // Polls for up to two minutes until the export has made at least one temporary file, so the
    // kill lands half-way.
    QTRY_VERIFY_WITH_TIMEOUT(!leftovers().isEmpty(), 120000);
    // On Unix QProcess::kill sends SIGKILL, which gives the export no chance to remove its own
    // files.
    killed.kill();
    QVERIFY(killed.waitForFinished(120000));
    // Confirms the leftovers outlived the kill, so a clean folder later proves that the next start
    // removed them.
    QVERIFY(!leftovers().isEmpty());

    QProcess next;
    next.setProcessEnvironment(env);
    // The next run writes to another folder, so any change in out can only come from the clearing
    // at start.
    next.start(ORVANTA_EXE, {"--export", "html", small, dir.filePath("site")});
    QVERIFY(next.waitForFinished(120000));
    QCOMPARE(next.exitCode(), 0);
    QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList expected = kept;
    // entryList order need not match the order of kept, so both lists are sorted before comparing.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestExportCommand::largeFileIsNotHeldInMemory_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("epub") << "epub";
    QTest::newRow("zim") << "zim";
    QTest::newRow("html") << "html";
}

// A book's large document (included as it is) goes into the output by
// pieces: the export's peak memory does not grow by the document's size.
void TestExportCommand::largeFileIsNotHeldInMemory()
{
    QFETCH(QString, format);
    // 64 << 20 is 67,108,864 bytes, that is 64 MiB.
    constexpr qint64 documentBytes = qint64(64) << 20;

    QTemporaryDir dir;
    const QString book = dir.filePath("book");
    QVERIFY(SampleBook::write(book));
    // Baseline peak for the sample book before its document is enlarged.
    const long before = peakMemoryKiB({"--export", format, book, dir.filePath("small")});
    QVERIFY(before > 0);

    // Bytes that no compression shrinks, really written (not a sparse file).
    QFile document(book + "/media/DOCS/calendar.html");
    QVERIFY(document.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One 1 MiB buffer is refilled with fresh random words 64 times, so the test itself holds only
    // 1 MiB. fillRange takes a count of 32-bit words, 262,144 here.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 done = 0; done < documentBytes; done += piece.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(piece.data()),
                                              piece.size() / 4);
        QCOMPARE(document.write(piece), piece.size());
    }
    document.close();

    const QString out = dir.filePath("large");
    const long after = peakMemoryKiB({"--export", format, book, out});
    QVERIFY(after > 0);
    // The web site keeps the document as its own file under media, while epub and zim pack it into
    // the single output file.
    const QString carrier = format == "html" ? out + "/media/calendar.html" : out;
    // Random bytes do not compress, so a complete copy makes the carrier at least 64 MiB.
    QVERIFY(QFileInfo(carrier).size() >= documentBytes);
    // The limit is documentBytes / 1024 / 2 = 32,768 KiB, so the peak may rise by less than half
    // the document's size.
    QVERIFY2(
        after - before < documentBytes / 1024 / 2,
        qPrintable(
            QStringLiteral("peak %1 KiB, without the document %2 KiB").arg(after).arg(before)));
}

QTEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
