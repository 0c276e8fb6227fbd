#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The favourite fonts as the configuration file keeps them: [FontFavors]
// FFCount (one digit, so at most nine) and Favor1..FavorN, each a
// FavouriteFontEntry "MS Sans Serif,12 пт". Reads and writes go straight to
// the file; nothing is cached.
//   FavouriteFonts fav(context.config.ini());
//   if (fav.add("Arial", 14) == FavouriteFonts::Added) menu.rebuild(fav.entries());
class FavouriteFonts {
public:
    static constexpr int maxCount = 9;

    explicit FavouriteFonts(IniFile& ini) : m_ini(ini) {}

    int count() const;
    QStringList entries() const; // Favor1..count, in number order
    bool containsFace(const QString& face) const;
    bool isFull() const { return count() >= maxCount; }

    enum AddResult { Added, AlreadyListed, Full, WriteFailed };
    // Writes Favor(count + 1) and FFCount = count + 1, unless a stored entry
    // names the face already or the list holds nine. WriteFailed when the
    // configuration file could not be written.
    AddResult add(const QString& face, int size);
    // Deletes Favor1..count and writes FFCount "0".
    bool clear(); // false when the file could not be written

private:
    QString entry(int n) const;

    IniFile& m_ini;
};
