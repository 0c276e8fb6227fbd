/*
 * Checks the Windows-1251 conversions in Cp1251. Decoding every defined byte and encoding the text
 * again must give back the same bytes. For text holding characters outside the code page,
 * firstUnencodable must report the first such character, and encode must write each lost character
 * as a single '?'.
 */
#include "formats/Cp1251.h"

#include <QtTest>

class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void lostCharacters_data();
    void lostCharacters();
};

// What the book's files hold reads back to the same bytes.
void TestCp1251::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x98) // the one byte the code page leaves undefined
            all += char(b);
    }
    // Because every decoded character must report as encodable, the round trip through decode and
    // encode must land on the very same 255 bytes.
    const QString text = Cp1251::decode(all);
    QCOMPARE(Cp1251::firstUnencodable(text), QString());
    QCOMPARE(Cp1251::encode(text), all);
}

void TestCp1251::lostCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QByteArray>("bytes");
    // Every character of this row fits the code page, so no lost character is reported and the
    // expected bytes are the row's escapes unchanged.
    QTest::newRow("Cyrillic and signs fit")
        << "Ёж «№1» — €"
        << "" << QByteArray("\xA8\xE6 \xAB\xB9\x31\xBB \x97 \x88");
    QTest::newRow("Greek") << "строка Ω"
                           << "Ω" << QByteArray("\xF1\xF2\xF0\xEE\xEA\xE0 ?");
    QTest::newRow("first of several") << "a中bΩ"
                                      << "中" << QByteArray("a?b?");
    QTest::newRow("accented Latin") << "zmedia é"
                                    << "é" << QByteArray("zmedia ?");
    // A character outside the basic plane takes two QChars as a surrogate pair, yet it is reported
    // whole and costs one '?', as "x?y" shows.
    QTest::newRow("outside the basic plane, whole")
        << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QString::fromUtf8("\xF0\x9F\x98\x80")
        << QByteArray("x?y");
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + "a" << QString(QChar(0xD800)) << QByteArray("?a");
    QTest::newRow("empty") << ""
                           << "" << QByteArray();
}

void TestCp1251::lostCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTEST(Cp1251::firstUnencodable(text), "first");
    QCOMPARE(Cp1251::encode(text), bytes);
    // In every row a lost character must become '?' and never byte 0x1A.
    QVERIFY(!Cp1251::encode(text).contains('\x1a'));
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
