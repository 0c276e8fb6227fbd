/*
 * Reads and writes the reader's configuration file through an IniFile found in the program folder.
 * load checks the colour line first and completes a file that lacks it from defaultContent before
 * reading the font, colours and favourites; it reports whether anything had to be filled in.
 * loadOrRepair rewrites the whole file from defaultContent only when the file is missing. The
 * other methods each read or write a few keys through m_ini and report a failed write as false.
 */
#include "formats/ConfigFile.h"

#include "formats/BookPaths.h"
#include "formats/Cp1251.h"

namespace {
const QString kConfig = QStringLiteral("Config");
const QString kFavors = QStringLiteral("FontFavors");
} // namespace

ConfigFile::ConfigFile(const QString& programFolder)
    : m_ini(resolveBookPath(programFolder, BookFiles::config))
{
}

QString ConfigFile::mediaDir() const
{
    return m_ini.read(kConfig, "MediaDir", "[]", mediaDirCapacity);
}

QString ConfigFile::mediaDirRefusal(const QString& folder)
{
    const QString lost = Cp1251::firstUnencodable(folder);
    if (!lost.isEmpty())
        return QStringLiteral("Имя папки содержит символ «%1», который нельзя сохранить в "
                              "файле конфигурации (кодировка Windows-1251).\r\n"
                              "Выберите другую папку.")
            .arg(lost);
    // The longest folder allowed is mediaDirCapacity - 1 = 127 characters, one less than the room
    // mediaDir reads with.
    if (folder.size() > mediaDirCapacity - 1)
        return QStringLiteral("Путь к папке длиннее %1 знаков и не помещается в файл "
                              "конфигурации.\r\nВыберите другую папку.")
            .arg(mediaDirCapacity - 1);
    return QString();
}

bool ConfigFile::writeMediaDir(const QString& folder)
{
    return m_ini.write(kConfig, "MediaDir", folder);
}

QByteArray ConfigFile::defaultContent()
{
    const QString text = QStringLiteral("[Config]\r\n"
                                        "Color Scheme = 0, 16777215, 4483060, 718125, 13529137\r\n"
                                        "Hyphenation = 0\r\n"
                                        "FontName=MS Sans Serif\r\n"
                                        "FontSize = 12\r\n"
                                        "\r\n"
                                        "[FontFavors]\r\n"
                                        "FFCount=1\r\n"
                                        "Favor1=MS Sans Serif,12 пт\r\n");
    // Encoded as Windows-1251, so the Cyrillic "пт" of the favourite line is written as single
    // bytes.
    return Cp1251::encode(text);
}

QString ConfigFile::repairMessage()
{
    return QStringLiteral("Файл конфигурации отсутствует или испорчен.\r\n"
                          "Orvanta восстановила этот файл.\r\n"
                          "Перезапустите программу.");
}

bool ConfigFile::loadOrRepair(ReaderSettings* settings)
{
    const LoadResult loaded = load(settings);
    // Only a missing file is rewritten here; a Reset file was already given the default colour
    // line by load, and both cases still return false.
    if (loaded == Missing)
        repair();
    return loaded != Missing && loaded != Reset;
}

bool ConfigFile::repair()
{
    return m_ini.replaceBytes(defaultContent());
}

void ConfigFile::completeFromDefaults()
{
    // A file without a whole colour line (as the media folder dialog leaves
    // it on a first start) takes the repair's values for what it lacks and
    // keeps everything it has, the media folder above all.
    const IniDocument defaults = IniDocument::fromText(Cp1251::decode(defaultContent()));
    IniDocument doc = m_ini.load();
    ColorScheme c;
    // A colour line that fails to parse is replaced whole with the default one; a line that parses
    // is kept.
    if (!ColorScheme::parse(doc.value(kConfig, "Color Scheme", "0", 100), &c))
        doc.setValue(kConfig, "Color Scheme", defaults.value(kConfig, "Color Scheme", "", 100));
    for (const char* key : {"Hyphenation", "FontName", "FontSize"}) {
        if (!doc.contains(kConfig, key))
            doc.setValue(kConfig, key, defaults.value(kConfig, key, "", 100));
    }
    // Favourites are added only when the count is absent, so an existing list, even an empty one
    // with FFCount 0, is left alone.
    if (!doc.contains(kFavors, "FFCount")) {
        doc.setValue(kFavors, "FFCount", "1");
        doc.setValue(kFavors, "Favor1", defaults.value(kFavors, "Favor1", "", 128));
    }
    m_ini.replaceBytes(Cp1251::encode(doc.toText()));
}

ConfigFile::LoadResult ConfigFile::load(ReaderSettings* s)
{
    if (!m_ini.exists())
        return Missing;
    LoadResult result = Loaded;
    ColorScheme colors;
    if (!ColorScheme::parse(m_ini.read(kConfig, "Color Scheme", "0", 100), &colors)) {
        // A line that the user may have had is never replaced silently.
        result = m_ini.load().contains(kConfig, "Color Scheme") ? Reset : Completed;
        completeFromDefaults();
    }
    // Loaded again so that the values below come from the completed file.
    const IniDocument doc = m_ini.load();
    s->textFontName = doc.value(kConfig, "FontName", "qwerty", 100);
    s->textFontSize = quint8(leadingNumber(doc.value(kConfig, "FontSize", "0", 100)));
    ColorScheme::parse(doc.value(kConfig, "Color Scheme", "0", 100), &s->colors);
    const QString count = doc.value(kFavors, "FFCount", "0", 2);
    // An empty count gives no favourites; FFCount is read with room for 2, the same room as
    // favouriteCount, where only the first digit counts.
    const int n = count.isEmpty() ? 0 : leadingNumber(count);
    s->favourites.clear();
    for (int i = 1; i <= n; ++i)
        s->favourites << doc.value(kFavors, "Favor" + QString::number(i), "0", 128);
    return result;
}

void ConfigFile::reloadFont(ReaderSettings* s) const
{
    const IniDocument doc = m_ini.load();
    s->textFontName = doc.value(kConfig, "FontName", "0", 64);
    s->textFontSize = quint8(leadingNumber(doc.value(kConfig, "FontSize", "0", 4)));
}

bool ConfigFile::writeAppearance(const ReaderSettings& s)
{
    // All three keys are written even when one fails; the result is false if any of the writes
    // failed.
    const bool a = m_ini.write(kConfig, "Color Scheme", s.colors.toString());
    const bool b = m_ini.write(kConfig, "FontName", s.textFontName);
    const bool c = m_ini.write(kConfig, "FontSize", QString::number(s.textFontSize));
    return a && b && c;
}

bool ConfigFile::storedColors(ColorScheme* colors) const
{
    return ColorScheme::parse(m_ini.read(kConfig, "Color Scheme", "0", 100), colors);
}

namespace {
QString favorKey(int n)
{
    return QStringLiteral("Favor") + QString::number(n);
}
} // namespace

int ConfigFile::favouriteCount() const
{
    // Room for one character: only the first digit counts.
    return leadingNumber(m_ini.read(kFavors, "FFCount", "0", 2));
}

QString ConfigFile::favourite(int n) const
{
    return m_ini.read(kFavors, favorKey(n), "0", 128);
}

bool ConfigFile::appendFavourite(int n, const QString& entry)
{
    // Favor(n) is written before FFCount, and a failed entry write stops there, leaving the count
    // at its old value.
    return m_ini.write(kFavors, favorKey(n), entry) &&
           m_ini.write(kFavors, "FFCount", QString::number(n));
}

bool ConfigFile::clearFavourites(int count)
{
    bool ok = true;
    // ok comes last, so every remove runs even after a failure.
    for (int i = 1; i <= count; ++i)
        ok = m_ini.remove(kFavors, favorKey(i)) && ok;
    return m_ini.write(kFavors, "FFCount", "0") && ok;
}

bool ConfigFile::writeFont(const ReaderSettings& s)
{
    const bool a = m_ini.write(kConfig, "FontName", s.textFontName);
    const bool b = m_ini.write(kConfig, "Fontsize", QString::number(s.textFontSize));
    return a && b;
}
