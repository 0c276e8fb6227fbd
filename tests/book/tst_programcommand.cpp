/*
 * Checks how a link's command line is split into program and arguments and then resolved against
 * the book's folder, its media folder and the search path, and whether a media folder's programs
 * count as the book's own. initTestCase builds one book folder shared by all rows, holding two
 * small scripts and two symbolic links to system places; resolve rows tag each result Book,
 * Outside or Refused and compare its program and argument list. mediaFolderNamedByTheBook checks
 * that ProgramCommand::resolve and BookRoots agree on each folder and on whether the user chose
 * it.
 */
#include "TestFiles.h"
#include "book/BookRoots.h"
#include "book/ProgramCommand.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The book "b 4" (a blank in its folder's name) with a program of its own
// and a media folder inside it.
class TestProgramCommand : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once before any row, so the folders and both paths exist for every resolve
    // and mediaFolderNamedByTheBook row.
    void initTestCase();
    void split_data();
    void split();
    void resolve_data();
    void resolve();
    void mediaFolderNamedByTheBook_data();
    void mediaFolderNamedByTheBook();

private:
    // The temporary folder lives as long as the test object, so its files last across all rows.
    QTemporaryDir m_dir;
    QString m_book;
    QString m_media;
};

void TestProgramCommand::initTestCase()
{
    m_book = m_dir.path() + "/b 4";
    QVERIFY(QDir().mkpath(m_book + "/media/tools"));
    QVERIFY(writeFile(m_book + "/tool.exe", "#!/bin/sh\n"));
    QVERIFY(writeFile(m_book + "/media/tools/Run.exe", "#!/bin/sh\n"));
    // The media path mixes forward slashes with a trailing backslash, so rows check that both
    // separators are taken together.
    m_media = m_book + "/media\\";
    // Links that look like the book's own and lead to the system's.
    QVERIFY(QFile::link("/bin/sh", m_book + "/tool"));
    QVERIFY(QFile::link("/bin", m_book + "/media/bin"));
}

void TestProgramCommand::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("program alone") << "run.exe"
                                   << "run.exe"
                                   << "";
    QTest::newRow("blank in the path") << "/x/b 4/media\\run.EXE -a \"b c\""
                                       << "/x/b 4/media\\run.EXE"
                                       << "-a \"b c\"";
    // Without quotes the program runs up to the first ".exe" in any letter case, blanks included;
    // anything after it, even another ".exe", is an argument.
    QTest::newRow("first .exe ends it") << "a b.exe c.exe d"
                                        << "a b.exe"
                                        << "c.exe d";
    QTest::newRow("quoted program") << "\"a b\\c.exe\" -x"
                                    << "a b\\c.exe"
                                    << "-x";
    QTest::newRow("quoted, no .exe") << "\"my tool\" -x"
                                     << "my tool"
                                     << "-x";
    // With no ".exe" and no quotes, the first word is the program.
    QTest::newRow("no .exe: first word") << "sh -c ls"
                                         << "sh"
                                         << "-c ls";
    QTest::newRow("blanks around") << "  tool.exe  "
                                   << "tool.exe"
                                   << "";
    // An empty line gives an empty program and empty arguments.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestProgramCommand::split()
{
    QFETCH(QString, line);
    const ProgramCommand::Parts parts = ProgramCommand::split(line);
    QTEST(parts.program, "program");
    QTEST(parts.arguments, "arguments");
}

void TestProgramCommand::resolve_data()
{
    QTest::addColumn<QString>("line"); // "<book>" and "<media>" stand for the folders
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("program"); // "*" + name: any folder on the search path
    QTest::addColumn<QStringList>("arguments");
    // Book marks a program found in the book's folders, Outside one found elsewhere or not found
    // at all, and Refused a relative line that climbs out or an empty one.
    const int book = ProgramCommand::Book, outside = ProgramCommand::Outside,
              refused = ProgramCommand::Refused;
    QTest::newRow("media program, blanks in the folders")
        << "<media>tools\\run.exe one \"two words\"" << book << "<book>/media/tools/Run.exe"
        << QStringList{"one", "two words"};
    // A bare name is looked for in the book's folder first, in any letter case, so TOOL.EXE finds
    // tool.exe.
    QTest::newRow("bare name: the book's folder first")
        << "tool.exe --flag" << book << "<book>/tool.exe" << QStringList{"--flag"};
    QTest::newRow("bare name in another case")
        << "TOOL.EXE" << book << "<book>/tool.exe" << QStringList();
    QTest::newRow("relative to the book")
        << "media\\tools\\run.exe" << book << "<book>/media/tools/Run.exe" << QStringList();
    QTest::newRow("absolute inside")
        << "<book>/tool.exe x" << book << "<book>/tool.exe" << QStringList{"x"};
    QTest::newRow("system program")
        << "sh -c \"echo 1\"" << outside << "*sh" << QStringList{"-c", "echo 1"};
    QTest::newRow("absolute elsewhere")
        << "/bin/sh -c x" << outside << "/bin/sh" << QStringList{"-c", "x"};
    // Climbing out of the media folder gives Outside with no program, while climbing out relative
    // to the book is Refused.
    QTest::newRow("back out of the media folder")
        << "<media>..\\..\\..\\x.exe" << outside << "" << QStringList();
    QTest::newRow("relative, up and out")
        << "..\\..\\bin\\sh.exe" << refused << "" << QStringList();
    // An unknown program stays Outside and is kept as written, with its arguments.
    QTest::newRow("unknown program")
        << "no-such-program-here -v" << outside << "no-such-program-here" << QStringList{"-v"};
    QTest::newRow("nothing") << "" << refused << "" << QStringList();
    QTest::newRow("the book's link to a shell")
        << "tool -c x" << outside << "<book>/tool" << QStringList{"-c", "x"};
    QTest::newRow("through the book's link to a system folder")
        << "media\\bin\\sh -c x" << outside << "<book>/media/bin/sh" << QStringList{"-c", "x"};
    QTest::newRow("absolute, through a link")
        << "\"<media>bin/sh\" -c x" << outside << "" << QStringList{"-c", "x"};
}

void TestProgramCommand::mediaFolderNamedByTheBook_data()
{
    QTest::addColumn<QString>("media");
    QTest::addColumn<bool>("chosen"); // by the user in the dialog
    QTest::addColumn<bool>("book");   // its programs are the book's own
    // Folders inside the book or made for it count as the book's; system folders, the root, the
    // home folder and its parent, /tmp and a link to /bin do not, unless the user chose the
    // folder.
    QTest::newRow("the book's own") << "<book>/media/" << false << true;
    QTest::newRow("a folder of its own elsewhere") << "<dir>/cd/" << false << true;
    QTest::newRow("a system folder") << "/usr/bin/" << false << false;
    QTest::newRow("inside a system folder") << "/usr/lib/x86_64-linux-gnu/" << false << false;
    QTest::newRow("the root") << "/" << false << false;
    QTest::newRow("the home folder") << "<home>/" << false << false;
    QTest::newRow("an ancestor of the home folder") << "<home>/.." << false << false;
    QTest::newRow("the shared temporary folder") << "/tmp/" << false << false;
    QTest::newRow("a link to a system folder") << "<book>/media/bin/" << false << false;
    QTest::newRow("a system folder the user chose") << "/usr/bin/" << true << true;
}

void TestProgramCommand::mediaFolderNamedByTheBook()
{
    QFETCH(QString, media);
    QFETCH(bool, chosen);
    QFETCH(bool, book);
    media.replace("<book>", m_book)
        .replace("<dir>", m_dir.path())
        .replace("<home>", QDir::homePath());
    QVERIFY(QDir().mkpath(m_dir.path() + "/cd"));
    QVERIFY(writeFile(m_dir.path() + "/cd/play.exe", "#!/bin/sh\n"));
    // The program is play.exe in the cd folder and sh everywhere else, quoted below so its path is
    // taken whole.
    const QString program =
        QDir(media).filePath(media.startsWith(m_dir.path() + "/cd") ? "play.exe" : "sh");
    const ProgramCommand c =
        ProgramCommand::resolve('"' + program + "\" -x", m_book, media, chosen);
    QCOMPARE(c.place == ProgramCommand::Book, book);
    // BookRoots must give the same answer as resolve for the same folder and choice.
    QCOMPARE(BookRoots(m_book, media, chosen).contains(program), book);
}

void TestProgramCommand::resolve()
{
    QFETCH(QString, line);
    QFETCH(QString, program);
    line.replace("<book>", m_book).replace("<media>", m_media);
    program.replace("<book>", m_book);
    const ProgramCommand c = ProgramCommand::resolve(line, m_book, m_media);
    QTEST(int(c.place), "place");
    QTEST(c.arguments, "arguments");
    // A "*" row only checks the name's ending, since the folder where the search path finds it
    // differs between systems.
    if (program.startsWith('*'))
        QVERIFY2(c.program.endsWith('/' + program.mid(1)), qPrintable(c.program));
    else if (!program.isEmpty())
        QCOMPARE(c.program, program);
}

QTEST_GUILESS_MAIN(TestProgramCommand)
#include "tst_programcommand.moc"
