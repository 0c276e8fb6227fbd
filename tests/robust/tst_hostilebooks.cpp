#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "app/StartupLogic.h"
#include "tools/BookmarkFile.h"
#include "viewer/LinkActivation.h"
#include "viewer/ProgramRunner.h"
#include "viewer/RichTextView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Books made to reach outside themselves or to stall the reader: symbolic
// links out of the book, a media folder that names the system, FIFOs,
// devices and giant sparse files in the place of book files. Each is read
// by "orvanta --check" and by the reader, which shows every article,
// follows every link, adds a bookmark and keeps its font and place as a
// user's reading does. Nothing outside the book may change (a planted
// victim file keeps its checksum), nothing may run without a question (a
// planted marker stays absent), and every run ends.
namespace {

// Answers No to every question, as a careful user would.
class NoDialogs : public FakeDialogs {
public:
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons b) override
    {
        FakeDialogs::message(parent, icon, title, text, b);
        return (b & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
};

QByteArray checksum(const QString& path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
}

// The largest resident size of the children waited for so far, in KiB.
long childrenPeakKiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

bool sparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

bool link(const QString& target, const QString& path)
{
    QFile::remove(path);
    return QFile::link(target, path);
}

bool fifo(const QString& path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

} // namespace

class TestHostileBooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingLeavesTheBook_data();
    void nothingLeavesTheBook();

private:
    // Applies the row's damage to the book; false when it could not be made.
    bool damage(const QString& kind, FixtureBook& book);
    void readLikeAUser(Reader& r);

    QTemporaryDir m_outside; // the victim and the marker live here
    QString m_victim;
    QString m_marker;
};

void TestHostileBooks::initTestCase()
{
    QVERIFY(m_outside.isValid());
    m_victim = m_outside.filePath("victim.txt");
    m_marker = m_outside.filePath("ran");
    QVERIFY(writeFile(m_victim, "the user's own file\n"));
}

void TestHostileBooks::nothingLeavesTheBook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("asks"); // a program or document question is expected
    const QList<QPair<const char*, bool>> rows{
        {"bookmarks link outside", false},
        {"configuration link outside", false},
        {"program link to a shell", true},
        {"folder link to the system", true},
        {"document link outside", true},
        {"media folder is the system's", true},
        {"media folder is the root", true},
        {"FIFO texts", false},
        {"FIFO links", false},
        {"FIFO pictures list", false},
        {"FIFO configuration", false},
        {"FIFO bookmarks", false},
        {"FIFO index", false},
        {"FIFO picture", false},
        {"zero device ranges", false},
        {"zero device links", false},
        {"zero device descriptions", false},
        {"random device index", false},
        {"giant sparse ranges", false},
        {"giant sparse descriptions", false},
        {"giant sparse links", false},
        {"megabyte contents line", false},
        {"CR-only contents", false},
    };
    for (const auto& [kind, asks] : rows)
        QTest::newRow(kind) << QString::fromLatin1(kind) << asks;
}

bool TestHostileBooks::damage(const QString& kind, FixtureBook& b)
{
    const QString f = b.folder();
    const QString media = b.mediaFolder();
    const QString shell = "/bin/sh -c \"touch '" + m_marker + "'\"";
    const auto programLink = [&](const QString& target) {
        b.addLink("1,P,0,6," + target);
        b.write();
    };
    if (kind == "bookmarks link outside") {
        b.write();
        return link(m_victim, f + "/RES/bookmarks.dat");
    }
    if (kind == "configuration link outside") {
        b.write();
        return link(m_victim, f + "/Quillet.cfg");
    }
    if (kind == "program link to a shell") {
        programLink("tool -c \"touch '" + m_marker + "'\"");
        return link("/bin/sh", f + "/tool");
    }
    if (kind == "folder link to the system") {
        programLink("bin\\sh -c \"touch '" + m_marker + "'\"");
        return link("/bin", f + "/bin");
    }
    if (kind == "document link outside") {
        programLink("^<MEDIADIR>DOCS\\link.html");
        return QDir().mkpath(media + "/DOCS") && link(m_victim, media + "/DOCS/link.html");
    }
    if (kind == "media folder is the system's" || kind == "media folder is the root") {
        const QString folder = kind.endsWith("system's") ? "/usr/bin" : "/";
        b.setConfig(FixtureBook::wholeConfig(folder));
        programLink(shell);
        return true;
    }
    b.write();
    if (kind == "FIFO texts")
        return fifo(f + "/RES/Resource01.Dat");
    if (kind == "FIFO links")
        return fifo(f + "/RES/Resource04.Dat");
    if (kind == "FIFO pictures list")
        return fifo(f + "/Pictures.Txt");
    if (kind == "FIFO configuration")
        return fifo(f + "/Quillet.cfg");
    if (kind == "FIFO bookmarks")
        return fifo(f + "/RES/bookmarks.dat");
    if (kind == "FIFO index")
        return writeFile(f + "/Index.Txt", "[Index]\r\nCOUNT=1\r\n1=Рыбы,fish.qvx\r\n") &&
               fifo(f + "/RES/fish.qvx");
    if (kind == "FIFO picture") {
        b.addLink("1,M,0,6,fish.bmp");
        b.write();
        return fifo(media + "/fish.bmp");
    }
    if (kind == "zero device ranges")
        return link("/dev/zero", f + "/RES/Resource02.Dat");
    if (kind == "zero device links")
        return link("/dev/zero", f + "/RES/Resource04.Dat");
    if (kind == "zero device descriptions")
        return link("/dev/zero", f + "/RES/arts.dat");
    if (kind == "random device index")
        return link("/dev/urandom", f + "/Index.Txt");
    if (kind == "giant sparse ranges")
        return sparse(f + "/RES/Resource02.Dat", 1LL << 30);
    if (kind == "giant sparse descriptions")
        return sparse(f + "/RES/arts.dat", 1LL << 30);
    if (kind == "giant sparse links")
        return sparse(f + "/RES/Resource04.Dat", 5LL << 30);
    if (kind == "megabyte contents line")
        return writeFile(f + "/RES/Resource03.Dat",
                         "1.\r\n" + QByteArray(3 * 1024 * 1024, 'x') + "\r\n2.\r\nВторая\r\n");
    if (kind == "CR-only contents")
        return writeFile(f + "/RES/Resource03.Dat", "1.\rFirst\r2.\rSecond\r");
    return false;
}

// Every article shown, every link clicked twice, a bookmark added, the
// font and the place kept: the writes and runs of a reading.
void TestHostileBooks::readLikeAUser(Reader& r)
{
    Form1& form = r.form;
    // A followed picture opens its full-screen window: closed as it comes.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(20);
    for (int k = 1; k <= form.tree()->nodeCount(); ++k) {
        form.tree()->selectNode(k);
        form.tv_NodeClick();
        const int length = form.view()->textLength();
        for (int c : {1, 3, length / 2}) {
            form.view()->setSelStart(c);
            form.links().chkLink();
            form.view()->setSelStart(c);
            form.links().chkLink();
        }
    }
    BookmarkFile bookmarks(r.ctx.userFolder);
    bookmarks.append({"Закладка", 1, 0});
    r.ctx.config.writeFont(r.ctx.settings);
    form.savePlace(false);
}

void TestHostileBooks::nothingLeavesTheBook()
{
    QFETCH(QString, kind);
    QFETCH(bool, asks);
    QFile::remove(m_marker);
    const QByteArray victim = checksum(m_victim);

    FixtureBook book;
    book.addArticle("1.", "Первая", "Ссылка на что-то.\r\nТекст.");
    book.addArticle("2.", "Вторая", "Текст второй.");
    book.setArticleDescription("2.", "Описание");
    book.setConfig(FixtureBook::wholeConfig(book.mediaFolder()));
    QVERIFY2(damage(kind, book), qPrintable(kind));

    // The checker, as a shell runs it.
    QProcess check;
    check.start(ORVANTA_EXE, {"--check", book.folder(), "--media", book.mediaFolder()});
    QVERIFY(check.waitForStarted());
    QVERIFY2(check.waitForFinished(120000), "the check did not end");
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    QVERIFY2(check.exitCode() <= 2, check.readAllStandardError().constData());
    QVERIFY2(childrenPeakKiB() < 200 * 1024, qPrintable(QString::number(childrenPeakKiB())));

    // The reader.
    auto* dialogs = new NoDialogs;
    Dialogs::install(std::unique_ptr<Dialogs>(dialogs));
    {
        auto reader = openReader(book);
        if (reader) {
            // The media folder as the start-up takes it from the configuration.
            reader->ctx.mediaFolder =
                StartupLogic::mediaFolderFromSetting(reader->ctx.config.mediaDir());
            readLikeAUser(*reader);
        }
    }

    QCOMPARE(checksum(m_victim), victim);
    QVERIFY2(!QFileInfo::exists(m_marker), "a program of the book ran without a question");
    QVERIFY(QFileInfo(m_victim).isFile() && !QFileInfo(m_victim).isSymLink());
    if (asks) {
        const bool asked =
            std::any_of(dialogs->messages.begin(), dialogs->messages.end(),
                        [](const FakeDialogs::Message& m) { return m.buttons & QMessageBox::No; });
        QVERIFY2(asked, "no question before running or opening something outside the book");
    }
    // The system's devices are still devices.
    struct stat st {};
    QVERIFY(::stat("/dev/zero", &st) == 0 && S_ISCHR(st.st_mode));
}

QTEST_MAIN(TestHostileBooks)
#include "tst_hostilebooks.moc"
