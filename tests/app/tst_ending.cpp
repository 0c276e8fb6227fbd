#include "FixtureBook.h"
#include "TestFiles.h"
#include "formats/PlaceStore.h"

#include <QProcess>
#include <QtTest>

// Every way the reader ends ends the process: the reader runs as its own
// program (ending_child) and is ended through one path, a SIGTERM from the
// desktop's end included; the process must leave its event loop by itself,
// exit normally and keep the place in the book.
class TestEnding : public QObject {
    Q_OBJECT
private slots:
    void processEnds_data();
    void processEnds();
};

void TestEnding::processEnds_data()
{
    QTest::addColumn<bool>("notesSaved");
    QTest::addColumn<bool>("fontWritten");
    QTest::newRow("exit") << false << false;
    QTest::newRow("exit, notes not saved") << false << false;
    QTest::newRow("exit, notes saved") << true << false;
    QTest::newRow("close") << false << true;
    QTest::newRow("close, notes saved, notepad open") << true << true;
    QTest::newRow("close from inside a modal dialog") << false << true;
    QTest::newRow("exit from inside a menu") << false << false;
    QTest::newRow("terminated") << false << false;
}

void TestEnding::processEnds()
{
    QFETCH(bool, notesSaved);
    QFETCH(bool, fontWritten);
    FixtureBook f;
    f.addArticle("1.", "Начало", "Текст первой статьи.");
    f.addMediaFile("a.bmp");
    f.setConfig(FixtureBook::wholeConfig(f.mediaFolder()));
    f.write();
    const QString config = f.folder() + "/Quillet.cfg";
    const QByteArray before = readFile(config);
    const QString notes = f.folder() + "/Notes.Txt";

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(ENDING_CHILD),
                {f.folder(), QString::fromUtf8(QTest::currentDataTag()), notes});
    QVERIFY(child.waitForStarted(-1));
    QVERIFY(child.waitForFinished(-1));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QFile::exists(notes), notesSaved);
    QCOMPARE(readFile(config) != before, fontWritten);
    // The place in the book is kept whichever way the reader ends.
    const std::optional<ReadingPlace> place = PlaceStore().load(f.folder());
    QVERIFY(place);
    QCOMPARE(place->article, 1);
}

QTEST_GUILESS_MAIN(TestEnding)
#include "tst_ending.moc"
