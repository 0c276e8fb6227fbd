/*
 * Checks the reader's settings file as it is written and read in a temporary folder. ConfigFile
 * repairs, loads, completes and rewrites the file, ColorScheme parses its colour line, and two
 * StartupLogic helpers derive a title and recognise a word. Raw files are written through writeCfg
 * in Windows-1251 with CRLF line ends, the same form repair writes. load reports Missing,
 * Completed or Loaded, and a file it has completed loads as Loaded the next time.
 */
#include "TestFiles.h"
#include "app/StartupLogic.h"
#include "formats/ConfigFile.h"
#include "formats/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// QVERIFY returns only from this helper, so a failed open records the failure but the calling test
// goes on.
void writeCfg(const QString& folder, const QString& text)
{
    QFile f(folder + "/Quillet.cfg");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Cp1251::encode(text));
}
} // namespace

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void repairWritesTheNineLines();
    void missingFileAsksForRepair();
    void colorSchemeForms();
    void fontSize_data();
    void fontSize();
    void favourites_data();
    void favourites();
    void fileWithOnlyMediaDirIsCompleted();
    void closeWritesFontsizeReadAsFontSize();
    void mediaDirRefusal_data();
    void mediaDirRefusal();
    void bookTitle_data();
    void bookTitle();
    void hiddenWordAnyCase();
};

void TestConfig::repairWritesTheNineLines()
{
    QTemporaryDir dir;
    ConfigFile cfg(dir.path());
    QVERIFY(cfg.repair());
    // The comparison is byte-exact: CRLF after every line, a blank line between the sections, and
    // the Favor1 entry compared as raw encoded bytes.
    const QByteArray expected = "[Config]\r\n"
                                "Color Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                                "Hyphenation = 0\r\n"
                                "FontName=MS Sans Serif\r\n"
                                "FontSize = 12\r\n"
                                "\r\n"
                                "[FontFavors]\r\n"
                                "FFCount=1\r\n"
                                "Favor1=MS Sans Serif,12 \xEF\xF2\r\n";
    QCOMPARE(readFile(cfg.path()), expected);

    ReaderSettings s;
    QCOMPARE(cfg.load(&s), ConfigFile::Loaded);
    QCOMPARE(s.textFontName, "MS Sans Serif");
    QCOMPARE(int(s.textFontSize), 12);
    QCOMPARE(s.colors, ColorScheme());
    QCOMPARE(s.favourites, QStringList{"MS Sans Serif,12 пт"});
    // A repaired file has no MediaDir line, and mediaDir then gives "[]".
    QCOMPARE(cfg.mediaDir(), "[]");
}

void TestConfig::missingFileAsksForRepair()
{
    QTemporaryDir dir;
    ReaderSettings s;
    QCOMPARE(ConfigFile(dir.path()).load(&s), ConfigFile::Missing);
}

void TestConfig::colorSchemeForms()
{
    ColorScheme spaced, tight;
    QVERIFY(ColorScheme::parse("0, 16777215, 4483060, 718125, 13529137", &spaced));
    QVERIFY(ColorScheme::parse("0,16777215,4483060,718125,13529137", &tight));
    QCOMPARE(spaced, tight);
    // The default scheme equals these five values.
    QCOMPARE(spaced, ColorScheme());
    QCOMPARE(tight.toString(), "0,16777215,4483060,718125,13529137");
    // Colours are stored as BGR. 4483060 is 0x4467F4, so red is the low byte 0xF4 = 244, green
    // 0x67 = 103 and blue 0x44 = 68.
    QCOMPARE(colorFromBgr(4483060), QColor(244, 103, 68));
    ColorScheme c;
    // Exactly five values are needed: three or six fail, and so do four values followed by an
    // empty field.
    QVERIFY(!ColorScheme::parse("0, 1, 2", &c));
    QVERIFY(!ColorScheme::parse("0,1,2,3,4,5", &c));
    QVERIFY(!ColorScheme::parse("0,1,2,3,", &c));
    // Blank fields after the fifth value are dropped and do not count as a sixth.
    QVERIFY(ColorScheme::parse("255,65535,16711680,32768,8421504, ,", &c));
    QCOMPARE(c.toString(), "255,65535,16711680,32768,8421504");
}

void TestConfig::fontSize_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("size");
    QTest::newRow("blanks around equals") << "FontSize = 12" << 12;
    QTest::newRow("unit after") << "FontSize=12 пт" << 12;
    QTest::newRow("leading blanks") << "FontSize=   9" << 9;
    // The leading digits give the size; with no digits it is 0.
    QTest::newRow("not a number") << "FontSize=abc" << 0;
    // The key is matched regardless of case.
    QTest::newRow("key spelled by the close") << "Fontsize=14" << 14;
}

void TestConfig::fontSize()
{
    QFETCH(QString, line);
    QFETCH(int, size);
    QTemporaryDir dir;
    writeCfg(dir.path(), "[Config]\r\nColor Scheme=0,1,2,3,4\r\n" + line + "\r\n");
    ReaderSettings s;
    ConfigFile(dir.path()).load(&s);
    QCOMPARE(int(s.textFontSize), size);
    // The font of the text on screen and in the wrapped print.
    QFont base("Base", 7);
    base.setBold(true);
    const QFont f = s.textFont(base);
    // A size of 0 falls back to the base font's 7 points. The family always comes from the
    // settings, and the base font's bold is not carried over.
    QCOMPARE(f.pointSize(), size > 0 ? size : 7);
    QCOMPARE(f.family(), s.textFontName);
    QVERIFY(!f.bold());
}

void TestConfig::favourites_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("expected");
    QString seven = "FFCount=7\r\n";
    QStringList entries;
    for (int i = 1; i <= 7; ++i) {
        entries << QString("Шрифт %1,%2 пт").arg(i).arg(8 + i);
        // For i = 1 the line is Favor1=Шрифт 1,9 пт.
        seven += QString("Favor%1=%2\r\n").arg(i).arg(entries.last());
    }
    QTest::newRow("seven") << seven << entries;
    QTest::newRow("none") << "FFCount=0\r\n" << QStringList();
    QTest::newRow("missing count") << QString() << QStringList();
    // FFCount says 2 but only Favor1 exists, so the missing entry reads as "0".
    QTest::newRow("missing entry reads 0") << "FFCount=2\r\nFavor1=A,9 пт\r\n"
                                           << QStringList{"A,9 пт", "0"};
}

void TestConfig::favourites()
{
    QFETCH(QString, section);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    writeCfg(dir.path(),
             "[Config]\r\nColor Scheme=0,1,2,3,4\r\nFFCount=9\r\n[FontFavors]\r\n" + section);
    ReaderSettings s;
    ConfigFile(dir.path()).load(&s);
    QCOMPARE(s.favourites, expected);
}

void TestConfig::fileWithOnlyMediaDirIsCompleted()
{
    QTemporaryDir dir;
    writeCfg(dir.path(), "[Config]\r\nMediaDir=/data/media\r\n");
    ConfigFile cfg(dir.path());
    ReaderSettings s;
    // Completed: the missing keys were filled with defaults and the given MediaDir was kept.
    QCOMPARE(cfg.load(&s), ConfigFile::Completed);
    QCOMPARE(cfg.mediaDir(), "/data/media");
    QCOMPARE(s.textFontName, "MS Sans Serif");
    QCOMPARE(int(s.textFontSize), 12);
    QCOMPARE(s.colors, ColorScheme());
    QCOMPARE(s.favourites.size(), 1);
    // The completed file loads as whole the next time.
    QCOMPARE(cfg.load(&s), ConfigFile::Loaded);
}

void TestConfig::closeWritesFontsizeReadAsFontSize()
{
    QTemporaryDir dir;
    ConfigFile cfg(dir.path());
    cfg.repair();
    ReaderSettings s;
    cfg.load(&s);
    // Changes the font and writes it back with writeFont; both a full load and reloadFont must
    // then see 16.
    s.textFontSize = 16;
    s.textFontName = "DejaVu Sans";
    QVERIFY(cfg.writeFont(s));
    ReaderSettings again;
    cfg.load(&again);
    QCOMPARE(int(again.textFontSize), 16);
    QCOMPARE(again.textFontName, "DejaVu Sans");
    cfg.reloadFont(&again);
    QCOMPARE(int(again.textFontSize), 16);
}

// A folder is refused exactly when the file could not give it back.
void TestConfig::mediaDirRefusal_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("named"); // a text the refusal holds; empty: accepted
    const QString base = "/srv/книги";
    QTest::newRow("Cyrillic fits") << base + "/медиа «1»"
                                   << "";
    QTest::newRow("blank inside") << "/srv/b 4/media"
                                  << "";
    // A character outside Windows-1251 is named in the refusal between « and ».
    QTest::newRow("beyond Windows-1251") << base + "/zmedia中"
                                         << "«中»";
    QTest::newRow("accented Latin") << "/srv/café"
                                    << "«é»";
    // 127 characters in all, one slash and 126 letters, is the longest path accepted. 128
    // characters are refused, and the refusal names 127.
    QTest::newRow("127 characters") << "/" + QString(126, 'a') << "";
    QTest::newRow("128 characters") << "/" + QString(127, 'a') << "127";
    // Written inside quotes, which reading drops.
    QTest::newRow("blank at the end") << base + "/media "
                                      << "";
}

void TestConfig::mediaDirRefusal()
{
    QFETCH(QString, folder);
    QFETCH(QString, named);
    const QString refusal = ConfigFile::mediaDirRefusal(folder);
    // An accepted folder gives an empty refusal, and contains("") then always holds.
    QCOMPARE(refusal.isEmpty(), named.isEmpty());
    QVERIFY2(refusal.contains(named), qPrintable(refusal));
    QTemporaryDir dir;
    ConfigFile cfg(dir.path());
    // writeMediaDir succeeds even for a refused folder; what reads back is then different from
    // what was given.
    QVERIFY(cfg.writeMediaDir(folder));
    QCOMPARE(cfg.mediaDir() == folder, named.isEmpty());
}

void TestConfig::bookTitle_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    // The title is the last folder name with each word capitalised and the rest lower-cased; a
    // root gives an empty title.
    QTest::newRow("two words") << "/books/my book"
                               << "My Book";
    QTest::newRow("upper case") << "/books/ANATOMY OF FISH"
                                << "Anatomy Of Fish";
    QTest::newRow("Cyrillic") << "/книги/РЫБЫ рек"
                              << "Рыбы Рек";
    QTest::newRow("root") << "/"
                          << "";
    QTest::newRow("windows root") << "C:\\"
                                  << "";
}

void TestConfig::bookTitle()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);
    QCOMPARE(StartupLogic::bookTitle(folder), title);
}

void TestConfig::hiddenWordAnyCase()
{
    // Any mix of case matches, but only the whole word does: an extra letter or an empty string
    // fails.
    QVERIFY(StartupLogic::isHiddenWord("OV"));
    QVERIFY(StartupLogic::isHiddenWord("ov"));
    QVERIFY(StartupLogic::isHiddenWord("oV"));
    QVERIFY(!StartupLogic::isHiddenWord("OVX"));
    QVERIFY(!StartupLogic::isHiddenWord(""));
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
