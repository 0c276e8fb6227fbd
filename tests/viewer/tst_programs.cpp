/*
 * Checks that following a book's links starts programs with their arguments, in a book folder
 * whose name holds a blank. Each fake program is a shell script that writes its arguments to a
 * file beside itself. The test clicks the link and then waits for that file. A command outside the
 * book asks before running, once per command, and the fake dialogs record each question and give
 * back queued answers. A target that climbs out of the book is ignored, and a program that cannot
 * start is reported by its full path.
 */
#include "FakeDialogs.h"
#include "FixtureBook.h"
#include "OpenReader.h"
#include "TestFiles.h"
#include "viewer/ProgramRunner.h"
#include "viewer/RichTextView.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// A program that writes its arguments, one a line, beside itself.
QByteArray script(const QString& output)
{
    // printf puts each argument on its own line, so "two words" stays one line. Writing to .tmp
    // and then renaming means the named file only appears once it is complete.
    return "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/" + output.toUtf8() +
           ".tmp\" && mv \"$d/" + output.toUtf8() + ".tmp\" \"$d/" + output.toUtf8() + "\"\n";
}

struct Link {
    QString word;
    QString kind;
    QString target;
};

// A book in a folder whose name holds a blank, with its own programs.
void writeBook(FixtureBook& f, const QList<Link>& links)
{
    QString text;
    for (const Link& l : links)
        text += "Ссылка " + l.word + ".\r\n";
    f.addArticle("1.", "Программы", text);
    for (const Link& l : links) {
        // Each link word must occur once in the text and not inside "Ссылка ". For "запуска", the
        // link starts at 7 (after "Ссылка ") and ends at 14.
        const int s = int(text.indexOf(l.word));
        f.addLink(QStringLiteral("1,%1,%2,%3,%4")
                      .arg(l.kind)
                      .arg(s)
                      .arg(s + l.word.size())
                      .arg(l.target));
    }
    f.setConfig("[Config]\r\nMediaDir=" + f.mediaFolder() + "\r\n");
    f.write();
    QVERIFY(QDir().mkpath(f.mediaFolder() + "/tools"));
    // One program sits beside the book and one in the media folder's tools folder. Each names its
    // own output file, so the tests can tell which one ran.
    const QList<QPair<QString, QString>> programs{{f.folder() + "/tool.exe", "tool.txt"},
                                                  {f.mediaFolder() + "/tools/run.exe", "ran.txt"}};
    for (const auto& [path, out] : programs) {
        QVERIFY(writeFile(path, script(out)));
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

void follow(Form1& form, const QString& word)
{
    RichTextView* v = form.view();
    // This aims at the middle of the word (offset + 3 for a 7-letter word), so the click lands
    // inside the link and not at its edge.
    const int offset = int(v->text().indexOf(word)) + int(word.size()) / 2;
    const QPoint p = v->offsetRect(offset).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p); // selects
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p); // follows
}

// What a started program wrote, once its last line is there (nothing when it
// never comes); a shell's redirection makes the file before it writes.
QStringList output(const QString& path)
{
    // Waits up to 20 s for a trailing newline. On timeout it returns an empty list, so the calling
    // QCOMPARE fails instead of hanging.
    if (!QTest::qWaitFor([&] { return readFile(path).endsWith('\n'); }, 20000))
        return {};
    return QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT
private slots:
    void init() { m_dialogs = FakeDialogs::install(); }
    void bookProgramsRunWithBlanksInTheirPath();
    void programElsewhereAsksOncePerCommand();
    void programThatCannotStartIsNamed();

private:
    FakeDialogs* m_dialogs = nullptr;
};

void TestPrograms::bookProgramsRunWithBlanksInTheirPath()
{
    FixtureBook f("b 4");
    // From the output paths, an M target resolves under the media folder and a P target beside the
    // book. The quotes keep "two words" as one argument.
    writeBook(f, {{"запуска", "M", "tools\\run.exe one \"two words\""},
                  {"утилиты", "P", "tool.exe --flag"}});
    auto r = openReader(f);
    QVERIFY(r);

    follow(r->form, "запуска");
    QCOMPARE(output(f.mediaFolder() + "/tools/ran.txt"), (QStringList{"one", "two words"}));
    // Named without a folder: the book's own, not one of the current folder.
    follow(r->form, "утилиты");
    QCOMPARE(output(f.folder() + "/tool.txt"), QStringList{"--flag"});
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestPrograms::programElsewhereAsksOncePerCommand()
{
    FixtureBook f("b 4");
    const QString marker = f.folder() + "/outside.txt";
    const QString line = "sh -c \"echo yes > '" + marker + "'\"";
    // "sh" is not one of the book's programs, so it needs the user's consent. The "наружу" target
    // climbs out of the book with "..".
    writeBook(f, {{"оболочки", "P", line}, {"наружу", "M", "..\\..\\..\\..\\bin\\sh.exe"}});
    auto r = openReader(f);
    QVERIFY(r);

    // The queued No answers the question, so nothing runs and the marker file is never written.
    m_dialogs->buttons << QMessageBox::No;
    follow(r->form, "оболочки");
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Question);
    QCOMPARE(m_dialogs->messages[0].text, ProgramRunner::question(line));
    QCOMPARE(m_dialogs->messages[0].buttons, QMessageBox::Yes | QMessageBox::No);

    m_dialogs->buttons << QMessageBox::Yes;
    follow(r->form, "оболочки");
    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(output(marker), QStringList{"yes"});

    // Agreed once: the same command runs without the question.
    QVERIFY(QFile::remove(marker));
    follow(r->form, "оболочки");
    QCOMPARE(output(marker), QStringList{"yes"});
    // The count stays at 2, so no question was asked for the already agreed command.
    QCOMPARE(m_dialogs->messages.size(), 2);

    // A target that climbs out of the book is not followed at all.
    follow(r->form, "наружу");
    // No question and no message: the climbing target is dropped silently.
    QCOMPARE(m_dialogs->messages.size(), 2);
}

void TestPrograms::programThatCannotStartIsNamed()
{
    FixtureBook f("b 4");
    writeBook(f, {{"пропажи", "M", "tools\\missing.exe -x"}});
    auto r = openReader(f);
    QVERIFY(r);

    follow(r->form, "пропажи");
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->messages[0].text,
             ProgramRunner::failure(f.mediaFolder() + "/tools/missing.exe"));
    // The failure text names the path through the book's folder "b 4", blank included.
    QVERIFY(m_dialogs->messages[0].text.contains("b 4"));
}

QTEST_MAIN(TestPrograms)
#include "tst_programs.moc"
