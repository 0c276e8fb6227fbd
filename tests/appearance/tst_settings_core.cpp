/*
 * Checks, without any window, how ColorSlots maps the five colour slots onto ranges of its preview
 * text and onto ColorScheme fields, and how FavouriteFonts adds to and clears the favourites kept
 * in a configuration file. Each favourites case starts from its own file built by configWith. It
 * then reads the result back both through FavouriteFonts and straight from the file's keys.
 */
#include "appearance/ColorSlots.h"
#include "appearance/FavouriteFonts.h"
#include "formats/ConfigFile.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The settings dialog's logic without a window: the preview's colour
// ranges and the favourites list in the configuration file.
class TestSettingsCore : public QObject {
    Q_OBJECT
private slots:
    void previewRanges_data();
    void previewRanges();
    void slotsEditTheirField();
    void addFavourite_data();
    void addFavourite();
    void clearFavourites();

private:
    // A configuration with `count` favourites "Face1,12 пт".. in a fresh folder.
    ConfigFile configWith(int count);
    QTemporaryDir m_dir;
};

void TestSettingsCore::previewRanges_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << 0 << "Текст включает в себя ссылки на:";
    QTest::newRow("article link") << 1 << "статьи";
    QTest::newRow("picture link") << 2 << "рисунки";
    QTest::newRow("media link") << 3 << " объекты мультимедиа";
    // Background has no sample in the preview, so its range selects no text.
    QTest::newRow("background") << 4 << "";
}

void TestSettingsCore::previewRanges()
{
    QFETCH(int, slot);
    QFETCH(QString, shown);
    const ColorSlots::Range r = ColorSlots::range(slot);
    QCOMPARE(ColorSlots::previewText().mid(r.start, r.length), shown);
    // Only slots 1 to 3, the three link colours, count as link samples.
    QCOMPARE(ColorSlots::isLinkSample(slot), slot >= 1 && slot <= 3);
}

void TestSettingsCore::slotsEditTheirField()
{
    ColorScheme s;
    // Distinct values 100 to 104 make the saved string show which field each slot wrote.
    for (int slot = 0; slot < ColorSlots::count; ++slot)
        ColorSlots::set(&s, slot, 100 + slot);
    // Slots run text, article, picture, media, background; the file's order
    // is text, background, article, picture, media.
    QCOMPARE(s.toString(), "100,104,101,102,103");
    // get must return exactly what set stored, slot by slot.
    for (int slot = 0; slot < ColorSlots::count; ++slot)
        QCOMPARE(ColorSlots::get(s, slot), 100 + slot);
}

ConfigFile TestSettingsCore::configWith(int count)
{
    // The static counter gives every call its own numbered subfolder of m_dir, so one data row
    // never reads a file an earlier row changed.
    static int serial = 0;
    QString text = "[Config]\r\nFontName=MS Sans Serif\r\n\r\n[FontFavors]\r\n";
    text += QStringLiteral("FFCount=%1\r\n").arg(count);
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("Favor%1=Face%1,12 пт\r\n").arg(n);
    const QString folder = m_dir.filePath(QString::number(++serial));
    QDir().mkpath(folder);
    IniFile::writeBytes(folder + "/Quillet.cfg", Cp1251::encode(text));
    return ConfigFile(folder);
}

void TestSettingsCore::addFavourite_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("first") << 0 << "Arial" << int(FavouriteFonts::Added) << 1;
    QTest::newRow("second") << 1 << "Arial" << int(FavouriteFonts::Added) << 2;
    // Face2 already sits in the three-entry list, so nothing is added.
    QTest::newRow("face listed") << 3 << "Face2" << int(FavouriteFonts::AlreadyListed) << 3;
    // Face names are compared with case, so face1 is new beside Face1.
    QTest::newRow("face differs in case") << 1 << "face1" << int(FavouriteFonts::Added) << 2;
    QTest::newRow("ninth") << 8 << "Arial" << int(FavouriteFonts::Added) << 9;
    // Nine is the limit: with nine entries the add is refused as Full and the count stays 9.
    QTest::newRow("tenth refused") << 9 << "Arial" << int(FavouriteFonts::Full) << 9;
}

void TestSettingsCore::addFavourite()
{
    QFETCH(int, count);
    QFETCH(QString, face);
    QFETCH(int, result);
    QFETCH(int, countAfter);
    ConfigFile config = configWith(count);
    IniFile& ini = config.ini();
    // Snapshot of the file's text, used to prove that a refused add writes nothing.
    const QByteArray before = ini.load().toText().toUtf8();
    FavouriteFonts fav(config);
    QCOMPARE(int(fav.add(face, 14)), result);
    // The default "x" makes an absent key fail the compare.
    QCOMPARE(ini.read("FontFavors", "FFCount", "x", 100), QString::number(countAfter));
    QCOMPARE(fav.entries().size(), countAfter);
    if (result == FavouriteFonts::Added) {
        // The new entry goes under the next index with the size passed to add, 14, not the 12 of
        // the entries already there.
        QCOMPARE(ini.read("FontFavors", "Favor" + QString::number(countAfter), "x", 128),
                 face + ",14 пт");
        QVERIFY(fav.containsFace(face));
    } else {
        QCOMPARE(ini.load().toText().toUtf8(), before);
    }
    QCOMPARE(fav.isFull(), countAfter == 9);
}

void TestSettingsCore::clearFavourites()
{
    ConfigFile config = configWith(3);
    // The temporary FavouriteFonts is gone after this line, so the checks below see only what
    // reached the file.
    FavouriteFonts(config).clear();
    const IniDocument doc = config.ini().load();
    for (const char* key : {"Favor1", "Favor2", "Favor3"})
        QVERIFY2(!doc.contains("FontFavors", key), key);
    // Clearing keeps FFCount and sets it to 0 rather than removing it, and leaves the Config
    // section untouched.
    QCOMPARE(doc.value("FontFavors", "FFCount", "x", 100), "0");
    QCOMPARE(doc.value("Config", "FontName", "x", 100), "MS Sans Serif");
    QVERIFY(FavouriteFonts(config).entries().isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsCore)
#include "tst_settings_core.moc"
