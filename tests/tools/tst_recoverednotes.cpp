/*
 * Exercises RecoveredNotes, which keeps the notepad's text in one file under a data folder and
 * gives it back on the next start. Each test gets the file's place from path(), fills it with
 * write() or with raw bytes from the test helpers, then checks what read() returns. Text written
 * comes back unchanged, and bytes that are not valid UTF-8 come back as U+FFFD. Anything at the
 * name that is not a regular file gives no text and no wait. Reading stops at kMaxBytes, and lines
 * longer than kMaxLine gain line breaks, so expected texts are built from those two constants.
 */
#include "TestFiles.h"
#include "tools/RecoveredNotes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The notes kept for the next start come back exactly as typed, whatever
// the characters; whatever else lies at their name is read safely or not at
// all, and never makes the start wait.
class TestRecoveredNotes : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot fills the rows with which QtTest runs the slot of the same name, once per
    // row.
    void roundTrip_data();
    void roundTrip();
    void randomTextsComeBackExactly();
    void foreignFileNotRead_data();
    void foreignFileNotRead();
    void damagedBytes_data();
    void damagedBytes();
    void longFileReadUpToTheLimit();
    void longLinesCut_data();
    void longLinesCut();
    void linkAtTheNameNotFollowed();
};

void TestRecoveredNotes::roundTrip_data()
{
    // text is what write() gets, and bytes is the exact file content expected on disk, so the
    // encoding is checked as well as the round trip.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Cyrillic lines") << QStringLiteral("заметка\nвторая")
                                    << QByteArray("\xd0\xb7\xd0\xb0\xd0\xbc\xd0\xb5\xd1\x82\xd0\xba"
                                                  "\xd0\xb0\n\xd0\xb2\xd1\x82\xd0\xbe\xd1\x80\xd0"
                                                  "\xb0\xd1\x8f");
    QTest::newRow("beyond Windows-1251")
        << QStringLiteral("Ω中😀") << QByteArray("\xce\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
    // A lone \r, a \r\n and trailing spaces reach the disk byte for byte, so write() must leave
    // line breaks and spacing as they are.
    QTest::newRow("breaks and spaces kept as they are")
        << QStringLiteral("\n a \r\n\n  ") << QByteArray("\n a \r\n\n  ");
}

void TestRecoveredNotes::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    // The data folder of a first run does not exist yet.
    const QString path = RecoveredNotes::path(dir.path() + "/share/Orvanta");
    // path() joins the fixed file name to the folder it is given; neither share nor its subfolder
    // exists yet, so write() has to make them on the way.
    QCOMPARE(path, dir.path() + "/share/Orvanta/recovered-notes.txt");
    QVERIFY(RecoveredNotes::write(path, text));
    QCOMPARE(readFile(path), bytes);
    // read() yields a value for a file that is present and std::nullopt once remove() has deleted
    // it.
    QCOMPARE(RecoveredNotes::read(path), std::optional(text));
    QVERIFY(RecoveredNotes::remove(path));
    QCOMPARE(RecoveredNotes::read(path), std::nullopt);
}

// Any text the notepad can hold: letters of several scripts, characters
// outside the basic plane, every kind of line break and the null character.
void TestRecoveredNotes::randomTextsComeBackExactly()
{
    // The pool holds \0, U+FEFF and U+FFFD, characters a decoder may treat specially, and U+1F600,
    // which takes two UTF-16 units; each must still compare equal after the round trip.
    const QList<char32_t> pool = {U'a',      U' ',      U'\n', U'\r',        U'\t', U'\0',
                                  U'я',      U'Ё',      U'Ω',  U'€',         U'—',  U'\u2029',
                                  U'\uFFFD', U'\uFEFF', U'中', U'\U0001F600'};
    QTemporaryDir dir;
    const QString path = RecoveredNotes::path(dir.path());
    // A fixed seed makes the 300 texts the same on every run, so a failure can be repeated.
    QRandomGenerator random(1251);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // bounded(200) gives 0 to 199, so a round may write the empty text.
        const int length = random.bounded(200);
        for (int i = 0; i < length; ++i) {
            const char32_t c = pool[random.bounded(int(pool.size()))];
            // fromUcs4 with length 1 turns a character above U+FFFF into its surrogate pair and
            // keeps \0 as a character of its own.
            text += QString::fromUcs4(&c, 1);
        }
        QVERIFY(RecoveredNotes::write(path, text));
        const std::optional<QString> back = RecoveredNotes::read(path);
        QVERIFY(back);
        QCOMPARE(*back, text);
    }
    // After 300 writes the folder must hold the one file, with no temporary or backup file left
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"recovered-notes.txt"});
}

void TestRecoveredNotes::foreignFileNotRead_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind puts something other than a regular file at the notes' name; nothing leaves the
    // name free.
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe without a writer") << "pipe";
    QTest::newRow("link to a pipe") << "link to a pipe";
    QTest::newRow("dangling link") << "dangling link";
}

// A pipe opened for reading would wait for a writer for ever.
void TestRecoveredNotes::foreignFileNotRead()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = RecoveredNotes::path(dir.path());
    // The pipe for the link case lies beside the notes file, under another name.
    const QByteArray pipe = QFile::encodeName(dir.path() + "/pipe");
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("recovered-notes.txt"));
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "link to a pipe") {
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        QVERIFY(QFile::link(dir.path() + "/pipe", path));
    }
    if (kind == "dangling link")
        QVERIFY(QFile::link(dir.path() + "/gone", path));

    // The timer measures the whole read, so an open that waits a long time before failing also
    // fails the row.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(RecoveredNotes::read(path), std::nullopt);
    QVERIFY(clock.elapsed() < 5000);
}

void TestRecoveredNotes::damagedBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The undecodable byte becomes one U+FFFD and decoding goes on after it, so the following b is
    // kept.
    QTest::newRow("a byte that is no UTF-8") << QByteArray("a\xff"
                                                           "b")
                                             << QStringLiteral("a\uFFFDb");
    // A sequence cut short at the end of the file yields the letters before it and one replacement
    // character.
    QTest::newRow("cut inside a letter") << QByteArray("\xd0\xb7\xd0") << QStringLiteral("з\uFFFD");
    QTest::newRow("Windows-1251 bytes") << QByteArray("\xe7\xe0") << QStringLiteral("\uFFFD\uFFFD");
    // An empty file is still a file: read() gives an empty string, not nullopt.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestRecoveredNotes::damagedBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = RecoveredNotes::path(dir.path());
    // writeFile puts the bytes on disk directly, so read() meets bytes that write() would never
    // produce.
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(RecoveredNotes::read(path), std::optional(text));
}

// The first kMaxBytes of a larger file, a line of that length cut as any.
void TestRecoveredNotes::longFileReadUpToTheLimit()
{
    QTemporaryDir dir;
    const QString path = RecoveredNotes::path(dir.path());
    // Three times the limit, all one-byte characters with no line breaks, so both the byte cap and
    // the line cut apply.
    QVERIFY(writeFile(path, QByteArray(3 * RecoveredNotes::kMaxBytes, 'x')));
    const std::optional<QString> text = RecoveredNotes::read(path);
    QVERIFY(text);
    QCOMPARE(text->count(u'x'), RecoveredNotes::kMaxBytes);
    // Only kMaxBytes bytes are read, each x being one byte and one character; the breaks read()
    // adds are fixed at kMaxBytes / kMaxLine, an integer division.
    QCOMPARE(text->size(),
             RecoveredNotes::kMaxBytes + RecoveredNotes::kMaxBytes / RecoveredNotes::kMaxLine);
}

void TestRecoveredNotes::longLinesCut_data()
{
    // max is kMaxLine counted in UTF-16 units; the rows build lines of exactly max, of max + 1 and
    // longer.
    const qsizetype max = RecoveredNotes::kMaxLine;
    const QString a(max, u'a');
    const QString smile = QStringLiteral("😀"); // two halves in UTF-16
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    // A line of exactly kMaxLine is not cut, and the \n already between two such lines gains no
    // second break.
    QTest::newRow("as long as allowed") << a + "\n" + a << a + "\n" + a;
    // One character past the limit moves that character onto a new line.
    QTest::newRow("one letter more") << a + "b" << a + "\nb";
    QTest::newRow("twice and a half over")
        << a + a + a.left(max / 2) << a + "\n" + a + "\n" + a.left(max / 2);
    // \r and U+2029 each end a line, so counting starts again after them; b and c, each one past a
    // full line, are the only characters pushed down, and the last line of exactly max stays
    // whole.
    QTest::newRow("each line on its own")
        << a + "b\r" + a + "c" + QChar::ParagraphSeparator + a
        << a + "\nb\r" + a + "\nc" + QChar::ParagraphSeparator + a;
    // max - 1 letters and the two-unit smiley make max + 1 units, yet the break falls before z,
    // after both halves.
    QTest::newRow("never between the halves of a letter")
        << a.left(max - 1) + smile + "z" << a.left(max - 1) + smile + "\nz";
}

// Only line breaks are added, and only where a line ran past kMaxLine.
void TestRecoveredNotes::longLinesCut()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QTemporaryDir dir;
    const QString path = RecoveredNotes::path(dir.path());
    QVERIFY(RecoveredNotes::write(path, text));
    QCOMPARE(RecoveredNotes::read(path), std::optional(read));
}

// A link at the kept name leads elsewhere, the user's notes say: the
// write replaces the link and leaves that file alone.
void TestRecoveredNotes::linkAtTheNameNotFollowed()
{
    QTemporaryDir dir;
    const QString notes = dir.path() + "/Notes.Txt";
    QVERIFY(writeFile(notes, "old notes\r\n"));
    const QString path = RecoveredNotes::path(dir.path());
    // The notes' name becomes a symlink to the other file before any write.
    QVERIFY(QFile::link(notes, path));
    QVERIFY(RecoveredNotes::write(path, "kept"));
    QCOMPARE(readFile(notes), QByteArray("old notes\r\n"));
    // The name must now hold a regular file of its own, not the old link.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(path), QByteArray("kept"));
}

// The GUI-less main suffices, because these tests touch only files and no widgets.
QTEST_GUILESS_MAIN(TestRecoveredNotes)
#include "tst_recoverednotes.moc"
