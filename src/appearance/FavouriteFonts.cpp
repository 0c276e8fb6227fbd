#include "appearance/FavouriteFonts.h"

#include "formats/ConfigFile.h"
#include "formats/ReaderSettings.h"

int FavouriteFonts::count() const
{
    return m_config.favouriteCount();
}

QString FavouriteFonts::entry(int n) const
{
    return m_config.favourite(n);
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
    if (containsFace(face))
        return AlreadyListed;
    const int n = count();
    if (n >= maxCount)
        return Full;
    if (!m_config.appendFavourite(n + 1, FavouriteFont::entryText(face, size)))
        return WriteFailed;
    return Added;
}

bool FavouriteFonts::clear()
{
    return m_config.clearFavourites(count());
}
