#include <QProcess>
#include <QtTest>

// ./run.sh as a user runs it on a machine without a display: it says so in
// words and how to run the reader instead, before it installs or builds
// anything, and ends with status 1.
class TestRunScript : public QObject {
    Q_OBJECT
private slots:
    void withoutDisplay_data();
    void withoutDisplay();
};

void TestRunScript::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("a book") << QStringList{"build/sample-book"};
}

void TestRunScript::withoutDisplay()
{
    QFETCH(QStringList, args);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    p.setProcessEnvironment(env);
    p.start("sh", QStringList{ORVANTA_SOURCE_DIR "/run.sh"} + args);
    QVERIFY(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    // Nothing installed or built first, no Qt plug-in error.
    QVERIFY2(out.isEmpty(), qPrintable(out));
    QVERIFY2(!err.contains("qt.qpa"), qPrintable(err));
    for (const char* said : {"no display", "DISPLAY", "WAYLAND_DISPLAY", "Xvfb :99",
                             "./run.sh --vnc", "127.0.0.1:5900"})
        QVERIFY2(err.contains(QLatin1String(said)), said);
}

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
