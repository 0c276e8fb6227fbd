/*
 * Checks that notes typed but never saved survive a SIGTERM by running the reader as a separate
 * child process twice over one temporary user data folder. The first child types the text, prints
 * "typed", receives SIGTERM and must exit normally with code 0. It must leave the notes in a
 * recovered file under the data folder and write no Notes.Txt into the book. The second child
 * restarts answering Yes and prints JSON about the notepad. That JSON must hold the exact typed
 * text marked as modified, and the recovered file must be gone.
 */
#include "FixtureBook.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Notes typed and never saved outlive a SIGTERM: the reader runs as its own
// program (notesrescue_child) twice over one user data folder; the second
// start brings the notes back when the reader answers Yes.
class TestNotesRescueEnd : public QObject {
    Q_OBJECT
private slots:
    void typedNotesComeBackAfterTerm();
};

namespace {

// One limit, shared by every wait on a child: start, the "typed" line and finish.
constexpr int kProcessMs = 120000;

QProcess* child(QObject* parent, const QString& dataHome, const QStringList& args)
{
    // The test object is the parent, so the process object is deleted with it; start is
    // asynchronous and callers wait on it.
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both children get the same XDG_DATA_HOME, so the second finds what the first kept and
    // neither touches the user's real data folder.
    env.insert("XDG_DATA_HOME", dataHome);
    p->setProcessEnvironment(env);
    // Errors go to the test's own stderr, while stdout stays free for the "typed" line and the
    // JSON.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(NOTESRESCUE_CHILD), args);
    return p;
}

} // namespace

void TestNotesRescueEnd::typedNotesComeBackAfterTerm()
{
    FixtureBook f;
    f.addArticle("1.", "Начало", "Текст первой статьи.");
    f.addMediaFile("a.bmp");
    f.setConfig(FixtureBook::wholeConfig(f.mediaFolder()));
    f.write();
    QTemporaryDir dataHome;
    const QString kept = dataHome.path() + "/Orvanta/recovered-notes.txt";
    const QString typed = QStringLiteral("заметка о щуке\nΩ — вне 1251");

    QProcess* first = child(this, dataHome.path(), {f.folder(), "type", typed});
    QVERIFY(first->waitForStarted(kProcessMs));
    QByteArray said;
    // Output is appended across polls, since one read may hold only part of the line; the wait
    // also ends if the child dies, so the next check reports that instead of timing out.
    QTRY_VERIFY_WITH_TIMEOUT((said += first->readAllStandardOutput()).contains("typed\n") ||
                                 first->state() == QProcess::NotRunning,
                             kProcessMs);
    QCOMPARE(first->state(), QProcess::Running);
    // The signal comes only after "typed", so the text is in the notepad and unsaved when the
    // child is ended.
    QCOMPARE(::kill(pid_t(first->processId()), SIGTERM), 0);
    QVERIFY(first->waitForFinished(kProcessMs));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(QFile::exists(kept));
    QVERIFY(!QFile::exists(f.folder() + "/Notes.Txt"));

    QProcess* second = child(this, dataHome.path(), {f.folder(), "restart", "Yes"});
    QVERIFY(second->waitForFinished(kProcessMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // Read after the child finished, so the whole JSON document is there.
    const QJsonObject notepad = QJsonDocument::fromJson(second->readAllStandardOutput()).object();
    QCOMPARE(notepad["questions"].toArray(),
             QJsonArray{QStringLiteral("Восстановить несохранённые заметки?")});
    QVERIFY(notepad["notepadOpen"].toBool());
    QCOMPARE(notepad["text"].toString(), typed);
    QVERIFY(notepad["modified"].toBool());
    // Restoring the notes uses up the kept file.
    QVERIFY(!QFile::exists(kept));
}

QTEST_GUILESS_MAIN(TestNotesRescueEnd)
#include "tst_notesrescue_end.moc"
