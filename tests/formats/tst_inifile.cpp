/*
 * Tests IniFile reads and writes on files stored in Windows-1251. Each case writes its text
 * through Cp1251::encode, then reads or rewrites it with IniFile and compares either the values or
 * the raw bytes. Section and key lookups ignore case and surrounding blanks, the first of two
 * equal keys wins, and a value may be quoted. read cuts its result to capacity minus one
 * characters. A write replaces a key in place, adds a missing key to its section, appends a
 * missing section, or creates a missing file, and remove deletes one key; IniDocument::keysOf
 * lists the keys a lookup would find.
 */
#include "TestFiles.h"
#include "formats/Cp1251.h"
#include "formats/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeAll(const QString& path, const QString& text)
{
    // A failing QVERIFY inside this helper returns only from the helper, not from the calling
    // test, which then goes on to run.
    QVERIFY(writeFile(path, Cp1251::encode(text)));
}
} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void readMissingFile();
    void writeReplacesAddsAndCreates();
    void writeWithoutValueDeletes();
    void writtenValueReadsBack_data();
    void writtenValueReadsBack();
    void keysOfASection();
};

void TestIniFile::read_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");

    // Lines have blanks around '=', and the key Color Scheme has a blank inside it; the second
    // section holds a Cyrillic value.
    const QString cfg = "[Config]\r\nFontSize = 12\r\nFontName=MS Sans Serif\r\n"
                        "  Color Scheme =0, 1 \r\n[FontFavors]\r\nFFCount=7\r\n"
                        "Favor1=Шрифт,12 пт\r\n";
    QTest::newRow("blanks around key and value") << cfg << "Config"
                                                 << "FontSize" << 100 << "12";
    QTest::newRow("key any case") << cfg << "Config"
                                  << "Fontsize" << 100 << "12";
    QTest::newRow("section any case") << cfg << "CONFIG"
                                      << "fontname" << 100 << "MS Sans Serif";
    QTest::newRow("key with inner blank") << cfg << "Config"
                                          << "Color Scheme" << 100 << "0, 1";
    // Capacity counts room for a terminator, so 4 gives three characters: "MS Sans Serif" becomes
    // "MS ".
    QTest::newRow("cut to capacity - 1") << cfg << "Config"
                                         << "FontName" << 4 << "MS ";
    // With capacity 2 only one character fits, so the count 12 reads as "1".
    QTest::newRow("one digit of a count") << "[FontFavors]\r\nFFCount=12\r\n"
                                          << "FontFavors"
                                          << "FFCount" << 2 << "1";
    QTest::newRow("Cyrillic value") << cfg << "FontFavors"
                                    << "Favor1" << 128 << "Шрифт,12 пт";
    // The default "[]" comes back whenever the section, the key, or the key within that section is
    // missing.
    QTest::newRow("missing key") << cfg << "Config"
                                 << "MediaDir" << 128 << "[]";
    QTest::newRow("missing section") << cfg << "Nope"
                                     << "FontSize" << 100 << "[]";
    QTest::newRow("key in other section") << cfg << "FontFavors"
                                          << "FontSize" << 100 << "[]";
    QTest::newRow("first of two keys wins") << "[A]\r\nk=1\r\nk=2\r\n"
                                            << "A"
                                            << "k" << 10 << "1";
    // Lines ended by LF alone are read as well.
    QTest::newRow("lone LF lines") << "[A]\nk = v\n"
                                   << "A"
                                   << "K" << 10 << "v";
    QTest::newRow("line without equals ignored") << "[A]\r\nk\r\nk=v\r\n"
                                                 << "A"
                                                 << "k" << 10 << "v";
    // Matching quotes around a whole value are not part of it.
    const QString quoted = "[Config]\r\nMediaDir=\"/srv/books/media\"\r\nA = 'a b' \r\n"
                           "B=\"x'\r\nC=\"\r\nD=\"\"\r\nE=a\"b\"\r\nF=\"1234\"\r\n";
    QTest::newRow("double quotes") << quoted << "Config"
                                   << "MediaDir" << 128 << "/srv/books/media";
    QTest::newRow("single quotes, blanks outside") << quoted << "Config"
                                                   << "A" << 10 << "a b";
    QTest::newRow("unlike quotes kept") << quoted << "Config"
                                        << "B" << 10 << "\"x'";
    QTest::newRow("one quote kept") << quoted << "Config"
                                    << "C" << 10 << "\"";
    QTest::newRow("empty quotes") << quoted << "Config"
                                  << "D" << 10 << "";
    QTest::newRow("inner quotes kept") << quoted << "Config"
                                       << "E" << 10 << "a\"b\"";
    // The quotes are stripped before the cut, so "\"1234\"" with capacity 4 gives "123" and not
    // "\"12".
    QTest::newRow("cut after the quotes go") << quoted << "Config"
                                             << "F" << 4 << "123";
}

void TestIniFile::read()
{
    QFETCH(QString, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, capacity);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    writeAll(path, content);
    QCOMPARE(IniFile(path).read(section, key, "[]", capacity), expected);
}

void TestIniFile::readMissingFile()
{
    QTemporaryDir dir;
    QCOMPARE(IniFile(dir.filePath("none.ini")).read("Config", "MediaDir", "[]", 128), "[]");
}

void TestIniFile::writeReplacesAddsAndCreates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile ini(path);
    QVERIFY(ini.write("Config", "MediaDir", "/книги/медиа"));
    // A new file gets the section header and the key line, each ended by CR LF and stored as
    // Windows-1251 bytes.
    QCOMPARE(readFile(path), Cp1251::encode(u"[Config]\r\nMediaDir=/книги/медиа\r\n"));

    writeAll(path, "[Config]\r\nFontSize = 12\r\n\r\n[FontFavors]\r\nFFCount=1\r\n");
    // The match ignores case, and the replaced line takes the key as spelled in the call and drops
    // the blanks: "Fontsize=14".
    QVERIFY(ini.write("config", "Fontsize", "14"));
    // A missing key is added at the end of its section, before the blank line that follows that
    // section.
    QVERIFY(ini.write("Config", "FontName", "Arial"));
    // A missing section is appended after the last line of the file.
    QVERIFY(ini.write("Other", "x", "1"));
    QCOMPARE(readFile(path), QByteArray("[Config]\r\nFontsize=14\r\nFontName=Arial\r\n\r\n"
                                        "[FontFavors]\r\nFFCount=1\r\n[Other]\r\nx=1\r\n"));
    // This lookup finds the line written as "Fontsize" because key case does not matter.
    QCOMPARE(ini.read("Config", "FontSize", "0", 4), "14");
}

void TestIniFile::writeWithoutValueDeletes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.ini");
    writeAll(path, "[FontFavors]\r\nFFCount=2\r\nFavor1=A,1 пт\r\nFavor2=B,2 пт\r\n");
    IniFile ini(path);
    // Lowercase "favor1" removes Favor1, while Favor2 and the other lines stay.
    QVERIFY(ini.remove("FontFavors", "favor1"));
    QCOMPARE(ini.read("FontFavors", "Favor1", "0", 128), "0");
    QCOMPARE(ini.read("FontFavors", "Favor2", "0", 128), "B,2 пт");
}

void TestIniFile::writtenValueReadsBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line"); // as written; empty: not checked
    QTest::newRow("plain") << "Arial" << QByteArray("Font=Arial");
    // A value wrapped in matching quotes is written inside an extra pair of double quotes, so
    // reading strips only the added pair; blanks at the ends are protected the same way, while a
    // single quote is left bare.
    QTest::newRow("single quotes") << "'tke'" << QByteArray("Font=\"'tke'\"");
    QTest::newRow("double quotes") << "\"a b\"" << QByteArray("Font=\"\"a b\"\"");
    QTest::newRow("one quote") << "'x" << QByteArray("Font='x");
    QTest::newRow("blanks at the ends") << " x " << QByteArray("Font=\" x \"");
    // For these rows only the read-back is checked, not the exact bytes written.
    QTest::newRow("two quotes alone") << "''" << QByteArray();
    QTest::newRow("quote pairs of both kinds") << "\"'\"" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray("Font=");
}

void TestIniFile::writtenValueReadsBack()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("q.ini");
    IniFile ini(path);
    QVERIFY(ini.write("Config", "Font", value));
    // A fresh IniFile on the same path must return the value exactly, whatever quoting the write
    // added.
    QCOMPARE(IniFile(path).read("Config", "Font", "?", 300), value);
    if (!line.isEmpty())
        QCOMPARE(readFile(path), "[Config]\r\n" + line + "\r\n");
    // Written again, the file stays the same.
    const QByteArray once = readFile(path);
    // Reading a value and writing it back must give identical bytes, which shows that the quoting
    // added on write is removed on read and not doubled.
    QVERIFY(ini.write("Config", "Font", ini.read("Config", "Font", "?", 300)));
    QCOMPARE(readFile(path), once);
}

void TestIniFile::keysOfASection()
{
    // Only the keys a lookup finds: the first of a name, in its own section.
    const IniDocument d = IniDocument::fromText("x=0\r\n[General Info]\r\n 1.2. = Реки\r\n"
                                                "; 9.=no\r\n1.2.=again\r\n[Other]\r\ny=1\r\n"
                                                "[general info]\r\nFish.BMP=Окунь\r\n");
    // The section name matches without case, and both [general info] sections contribute. The
    // trimmed " 1.2. " is found on the third text line, counted from 1. The ';' line and the later
    // duplicate "1.2." are skipped, and Fish.BMP is found on the ninth line.
    const QList<IniDocument::KeyLine> keys = d.keysOf("GENERAL INFO");
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys[0].key, "1.2.");
    QCOMPARE(keys[0].value, "Реки");
    QCOMPARE(keys[0].line, 3);
    QCOMPARE(keys[1].key, "Fish.BMP");
    QCOMPARE(keys[1].line, 9);
    QVERIFY(d.keysOf("Missing").isEmpty());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
