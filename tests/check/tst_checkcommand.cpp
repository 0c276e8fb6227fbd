/*
 * Runs the built program with --check in a child process whose environment has no display, and
 * checks its exit status: 0 clean, 1 problems, 2 unreadable. It also checks the plain report and
 * the --json document, which must match BookCheck::run on the same fixture problem by problem.
 * Other tests cover a book named by a file inside it, a folder name in Windows-1251 bytes, the cap
 * of 100 shown problems per kind and --all, and control bytes from the book shown escaped.
 */
#include "CheckFixture.h"
#include "NoDisplay.h"
#include "bookgen/SampleBook.h"
#include "check/BookCheck.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// A default Run has status -1, which matches no real exit status, so a crash or failed start fails
// every comparison.
struct Run {
    int status = -1;
    QByteArray out;
};

// "orvanta --check ..." as a shell runs it on a machine without a display.
Run check(const QStringList& arguments)
{
    QProcess p;
    p.setProcessEnvironment(environmentWithoutDisplay());
    p.start(ORVANTA_EXE, QStringList{"--check"} + arguments);
    // waitForFinished(-1) waits with no time limit. A crash gives an empty Run.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput()};
}

} // namespace

class TestCheckCommand : public QObject {
    Q_OBJECT
private slots:
    void sampleBookExitsZero();
    void folderNamedInWindows1251();
    void faultsExitOneAndJsonHoldsThem();
    void manyFaultsShowTheFirstOfEachKind();
    void bookTextReachesNoTerminalRaw();
    void unreadableBooksExitTwo_data();
    void unreadableBooksExitTwo();
};

void TestCheckCommand::sampleBookExitsZero()
{
    QTemporaryDir book;
    QString error;
    QVERIFY2(SampleBook::write(book.path(), &error), qPrintable(error));
    QDir dir(book.path());
    const Run r = check({dir.path()});
    QCOMPARE(r.status, 0);
    const QString out = QString::fromUtf8(r.out);
    QVERIFY2(out.contains("Ошибок не найдено."), qPrintable(out));
    QVERIFY(out.contains("Проверено: статей "));

    // A file inside the book, in any letter case, names the book around it.
    const Run inside = check({dir.filePath("res/RESOURCE03.DAT")});
    QCOMPARE(inside.status, 0);
    QVERIFY(QString::fromUtf8(inside.out).startsWith("Проверка книги " + dir.path() + "\n"));
}

// A book unpacked from an old archive keeps its folder's name in
// Windows-1251 bytes, which no UTF-8 string can name: a shell passes them on.
void TestCheckCommand::folderNamedInWindows1251()
{
    QTemporaryDir dir;
    CheckFixture f;
    const QByteArray book = QFile::encodeName(f.folder());
    const QByteArray base = QFile::encodeName(dir.path());
    // The shell's printf escapes \320\373\341\373 are the octal forms of these same four bytes.
    const QByteArray fish = base + "/\xD0\xFB\xE1\xFB"; // "Рыбы"
    QVERIFY(::rename(book, fish) == 0);
    QProcess p;
    QProcessEnvironment env = environmentWithoutDisplay();
    // The expected output names a folders directory under this XDG_DATA_HOME, with a name that
    // starts with the decoded "Рыбы (".
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    p.setProcessEnvironment(env);
    p.start("/bin/sh", {"-c",
                        "name=$(printf '\\320\\373\\341\\373'); "
                        "exec \"$0\" --check \"$1/$name\" --media \"$1/$name/media\"",
                        ORVANTA_EXE, dir.path()});
    QVERIFY(p.waitForFinished(-1));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // The rename back comes before any check, since a failing QCOMPARE returns at once.
    QVERIFY(::rename(fish, book) == 0); // for the clean-up, which names it
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(out.startsWith("Проверка книги " + dir.filePath("data/Orvanta/folders/Рыбы (")),
             qPrintable(out));
    QVERIFY(out.contains("Ошибок не найдено."));
}

void TestCheckCommand::faultsExitOneAndJsonHoldsThem()
{
    CheckFixture f;
    f.insertLink(CheckFixture::row(2, 'A', CheckFixture::text2(), "Река", "#9.9."));
    f.append("RES/Resource04.Dat",
             CheckFixture::row(1, 'A', CheckFixture::text1(), "Пункт", "#2."));
    f.append("RES/arts.dat", "7.=Нет такого");
    // The media folder comes from the book's configuration.
    f.writeRaw("Quillet.cfg", "[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    // The in-process run gives the problems the child's JSON must reproduce in the same order.
    const BookCheckReport expected = BookCheck::run(f.folder(), f.media());
    QCOMPARE(expected.problems.size(), 3);

    // No --media is given, so the media folder must come from Quillet.cfg.
    const Run text = check({f.folder()});
    QCOMPARE(text.status, 1);
    const QString out = QString::fromUtf8(text.out);
    QVERIFY2(out.contains("Статья 2 «Река» (#1.1.)\n  RES\\Resource04.Dat, строка 4: ссылка 2 "
                          "«Река» → #9.9.: такого раздела нет, ссылка не откроется\n"),
             qPrintable(out));
    QVERIFY(out.contains("Проблем: 3 (ошибок 2, предупреждений 1)."));
    QVERIFY2(out.contains("Папка мультимедиа: " + QDir::cleanPath(f.mediaFolder()) + "\n"),
             qPrintable(out));

    const Run json = check({f.folder(), "--json"});
    QCOMPARE(json.status, 1);
    QJsonParseError parse;
    const QJsonObject o = QJsonDocument::fromJson(json.out, &parse).object();
    QCOMPARE(parse.error, QJsonParseError::NoError);
    QCOMPARE(o["status"].toInt(), 1);
    QCOMPARE(o["counts"].toObject()["articles"].toInt(), 3);
    const QJsonArray problems = o["problems"].toArray();
    QCOMPARE(problems.size(), expected.problems.size());
    for (int i = 0; i < problems.size(); ++i) {
        const QJsonObject p = problems[i].toObject();
        const BookProblem& e = expected.problems[i];
        QCOMPARE(p["kind"].toString(), BookProblem::id(e.kind));
        QCOMPARE(p["article"].toInt(), e.article);
        QCOMPARE(p["line"].toInt(), e.line);
        QCOMPARE(p["message"].toString(), e.message);
    }
    // The third problem belongs to article 2, whose title the JSON carries.
    QCOMPARE(problems[2].toObject()["title"].toString(), "Река");
    QCOMPARE(o["byKind"].toObject()["target-no-article"].toInt(), 1);
}

// 150 rows to no section: the first 100 shown, the rest counted; --all shows
// them all; the JSON stays one valid document with exact counts.
void TestCheckCommand::manyFaultsShowTheFirstOfEachKind()
{
    CheckFixture f;
    QByteArray rows;
    // All 150 rows of article 3 cover bytes 0 to 4 and are appended after the existing rows, so
    // order holds. Each row after the first overlaps one before it: 150 missing sections plus 149
    // overlaps make 299.
    for (int i = 0; i < 150; ++i)
        rows += QByteArray::number(3) + ",A,0,4,#9." + QByteArray::number(i) + ".\r\n";
    f.appendBytes("RES/Resource04.Dat", rows);

    const Run text = check({f.folder(), "--media", f.mediaFolder()});
    QCOMPARE(text.status, 1);
    const QString out = QString::fromUtf8(text.out);
    QCOMPARE(out.count("такого раздела нет, ссылка не откроется"), 100);
    QVERIFY2(out.contains("  ещё 50 проблем вида «ссылка на несуществующий раздел» не показаны "
                          "(показаны первые 100, все покажет --all)\n"),
             qPrintable(out));
    QVERIFY(out.contains("  ссылка на несуществующий раздел: 150\n"));
    QVERIFY(out.contains("Проблем: 299 (ошибок 299, предупреждений 0)."));

    const Run all = check({f.folder(), "--media", f.mediaFolder(), "--all"});
    QCOMPARE(QString::fromUtf8(all.out).count("такого раздела нет, ссылка не откроется"), 150);
    QVERIFY(!QString::fromUtf8(all.out).contains("не показаны"));

    const Run json = check({f.folder(), "--media", f.mediaFolder(), "--json"});
    QCOMPARE(json.status, 1);
    QJsonParseError parse;
    const QJsonObject o = QJsonDocument::fromJson(json.out, &parse).object();
    QCOMPARE(parse.error, QJsonParseError::NoError);
    QCOMPARE(o["byKind"].toObject()["target-no-article"].toInt(), 150);
    QCOMPARE(o["byKind"].toObject()["link-overlap"].toInt(), 149);
    QCOMPARE(o["omitted"].toObject()["target-no-article"].toInt(), 50);
    QCOMPARE(o["omitted"].toObject()["link-overlap"].toInt(), 49);
    QCOMPARE(o["errors"].toInt(), 299);
    // 100 shown of each kind give 200 entries; the counts stay exact.
    QCOMPARE(o["problems"].toArray().size(), 200);
    // Four fixture links plus 150 new ones make 154.
    QCOMPARE(o["counts"].toObject()["links"].toInt(), 154);
}

// Escape sequences of a book never reach a terminal raw; the media folder and
// an empty range read as they are.
void TestCheckCommand::bookTextReachesNoTerminalRaw()
{
    CheckFixture f;
    // The title holds an OSC sequence ending in BEL, followed by a colour sequence.
    f.appendArticle("3.", "Глава\x1b]0;owned\x07\x1b[31m", "текст");
    f.insertLink(CheckFixture::row(2, 'A', CheckFixture::text2(), "Река", "#\x1b[2J"));
    // The fifth article "4." gets an empty range past the texts.
    f.append("RES/Resource02.Dat", "99999999999,99999999999");
    f.append("RES/Resource03.Dat", "4.\r\nПятая");
    // "gone" does not exist, so the missing media folder is reported too.
    const QString gone = f.folder() + "/gone";

    const Run text = check({f.folder(), "--media", gone});
    QCOMPARE(text.status, 1);
    // No ESC or BEL byte may reach stdout raw. The text shows them as \x1B and \x07.
    QVERIFY(!text.out.contains('\x1b') && !text.out.contains('\x07'));
    const QString out = QString::fromUtf8(text.out);
    QVERIFY2(out.contains("«Глава\\x1B]0;owned\\x07\\x1B[31m»"), qPrintable(out));
    QVERIFY(out.contains("→ #\\x1B[2J: такого раздела нет"));
    QVERIFY(out.contains("Папка мультимедиа: " + gone + "\n"));
    QVERIFY(out.contains("папки мультимедиа «" + gone + "» нет"));
    QVERIFY2(out.contains("пустой диапазон с байта 99999999999 за концом"), qPrintable(out));
    // The empty range must not be printed with an end one below its start.
    QVERIFY(!out.contains("99999999998"));

    const Run json = check({f.folder(), "--media", gone, "--json"});
    QVERIFY(!json.out.contains('\x1b'));
    QJsonParseError parse;
    const QJsonObject o = QJsonDocument::fromJson(json.out, &parse).object();
    QCOMPARE(parse.error, QJsonParseError::NoError);
    QCOMPARE(o["mediaFolder"].toString(), gone);
    bool titled = false;
    // JSON escapes control characters itself, so the title keeps its raw bytes there.
    for (const QJsonValue& p : o["problems"].toArray())
        titled = titled || p.toObject()["title"].toString() == "Глава\x1b]0;owned\x07\x1b[31m";
    QVERIFY(titled);
}

void TestCheckCommand::unreadableBooksExitTwo_data()
{
    QTest::addColumn<QString>("what");
    // The cases are: a missing path, a regular file, a folder with RES but no contents file, and
    // no folder argument at all.
    QTest::newRow("no such folder") << "missing";
    QTest::newRow("a file, not a folder") << "file";
    QTest::newRow("no contents file") << "empty";
    QTest::newRow("no folder given") << "";
}

void TestCheckCommand::unreadableBooksExitTwo()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("file"), "x"));
    QVERIFY(QDir(dir.path()).mkpath("empty/RES"));
    // An empty "what" passes no argument, so --check runs with nothing to check.
    const Run r = check(what.isEmpty() ? QStringList() : QStringList{dir.filePath(what)});
    QCOMPARE(r.status, 2);
}

QTEST_MAIN(TestCheckCommand)
#include "tst_checkcommand.moc"
