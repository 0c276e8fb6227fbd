#pragma once

#include "formats/IniFile.h"
#include "formats/ReaderSettings.h"

// The reader's configuration "\Quillet.cfg" in the program folder: the media
// folder, the article font, the colours and the favourite fonts. Every key
// of the file is spelt here and nowhere else.
//   ConfigFile cfg(programFolder);
//   ReaderSettings s;
//   if (cfg.load(&s) == ConfigFile::Missing) { cfg.repair(); /* end */ }
class ConfigFile {
public:
    explicit ConfigFile(const QString& programFolder);

    QString path() const { return m_ini.path(); }
    bool exists() const { return m_ini.exists(); }
    // The system's reason for the latest failed write of the file.
    QString errorString() const { return m_ini.errorString(); }
    IniFile& ini() { return m_ini; }

    // [Config] MediaDir, "[]" when absent; read with room for 128.
    QString mediaDir() const;
    bool writeMediaDir(const QString& folder);
    static constexpr int mediaDirCapacity = 128;
    // Why the file cannot name this folder so that mediaDir() gives it back
    // (a character beyond Windows-1251, too long); empty
    // when it can.
    static QString mediaDirRefusal(const QString& folder);

    enum LoadResult {
        Loaded,    // the file was complete
        Completed, // settings were missing and took the repair's values
        Reset,     // a damaged line took the repair's value: the caller shows
                   // the repair message and ends the program
        Missing,   // no file: the caller repairs and ends the program
    };
    LoadResult load(ReaderSettings* settings);
    // The load of a reader starting: false when the file was missing (it is
    // repaired at once) or damaged; the caller then shows repairMessage()
    // and ends.
    //   if (!cfg.loadOrRepair(&s)) { /* show repairMessage(), end */ }
    bool loadOrRepair(ReaderSettings* settings);

    // The nine lines of the default file, byte for byte.
    static QByteArray defaultContent();
    bool repair();
    static QString repairMessage();

    // Reads the font back as the settings dialog does (room for 64 and 4).
    void reloadFont(ReaderSettings* settings) const;
    // The window close: FontName and "Fontsize".
    bool writeFont(const ReaderSettings& settings);
    // The settings dialog's OK: Color Scheme, FontName and FontSize.
    bool writeAppearance(const ReaderSettings& settings);
    // The stored colour scheme; false when the line does not parse.
    bool storedColors(ColorScheme* colors) const;

    // The favourite fonts: [FontFavors] FFCount (room for one digit) and
    // Favor1..FavorN.
    int favouriteCount() const;
    QString favourite(int n) const;
    // Writes Favor(n) and then FFCount = n.
    bool appendFavourite(int n, const QString& entry);
    // Deletes Favor1..count and writes FFCount "0".
    bool clearFavourites(int count);

private:
    void completeFromDefaults();

    IniFile m_ini;
};
