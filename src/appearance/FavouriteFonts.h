#pragma once

#include <QString>
#include <QStringList>

class ConfigFile;

// The favourite fonts as the configuration file keeps them: at most nine
// (the count has room for one digit), each a FavouriteFontEntry
// "MS Sans Serif,12 пт". Reads and writes go straight to the file; nothing
// is cached.
//   FavouriteFonts fav(context.config);
//   if (fav.add("Arial", 14) == FavouriteFonts::Added) menu.rebuild(fav.entries());
class FavouriteFonts {
public:
    static constexpr int maxCount = 9;

    explicit FavouriteFonts(ConfigFile& config) : m_config(config) {}

    int count() const;
    QStringList entries() const; // Favor1..count, in number order
    bool containsFace(const QString& face) const;
    bool isFull() const { return count() >= maxCount; }

    enum AddResult { Added, AlreadyListed, Full, WriteFailed };
    // Appends entry count + 1 and counts it, unless a stored entry names the
    // face already or the list holds nine. WriteFailed when the
    // configuration file could not be written.
    AddResult add(const QString& face, int size);
    // Deletes every entry and stores a count of 0.
    bool clear(); // false when the file could not be written

private:
    QString entry(int n) const;

    ConfigFile& m_config;
};
