/*
 * Runs a Qt test object without a GUI, whose single slot verifies true.
 */
#include "app/IniFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
