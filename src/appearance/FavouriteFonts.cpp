/*
 * Reads and writes the favourite list in [FontFavors] through IniFile on every call. count()
 * parses FFCount, and that count bounds every loop over Favor1..FavorN, so keys numbered beyond it
 * are never read.
 */
#include "appearance/FavouriteFonts.h"

#include "formats/IniFile.h"
#include "formats/ReaderSettings.h"

namespace {
const QString kSection = QStringLiteral("FontFavors");

QString favorKey(int n)
{
    return QStringLiteral("Favor") + QString::number(n);
}
} // namespace

int FavouriteFonts::count() const
{
    // Room for one character: only the first digit counts.
    return leadingNumber(m_ini.read(kSection, "FFCount", "0", 2));
}

QString FavouriteFonts::entry(int n) const
{
    return m_ini.read(kSection, favorKey(n), "0", 128);
}

QStringList FavouriteFonts::entries() const
{
    QStringList list;
    const int n = count();
    for (int i = 1; i <= n; ++i)
        list << entry(i);
    return list;
}

bool FavouriteFonts::containsFace(const QString& face) const
{
    const int n = count();
    for (int i = 1; i <= n; ++i) {
        if (FavouriteFont::parse(entry(i)).face == face)
            return true;
    }
    return false;
}

FavouriteFonts::AddResult FavouriteFonts::add(const QString& face, int size)
{
    // The face check comes first, so a listed face gives AlreadyListed even when the list holds
    // nine.
    if (containsFace(face))
        return AlreadyListed;
    const int n = count();
    if (n >= maxCount)
        return Full;
    // The entry is written before the count, so a failed count write leaves a Favor key that
    // count() does not reach.
    if (!m_ini.write(kSection, favorKey(n + 1), FavouriteFont::entryText(face, size)) ||
        !m_ini.write(kSection, "FFCount", QString::number(n + 1)))
        return WriteFailed;
    return Added;
}

bool FavouriteFonts::clear()
{
    const int n = count();
    bool written = true;
    // Every key is tried even after a failed removal; written keeps whether any failed.
    for (int i = 1; i <= n; ++i)
        written = m_ini.remove(kSection, favorKey(i)) && written;
    return m_ini.write(kSection, "FFCount", "0") && written;
}
