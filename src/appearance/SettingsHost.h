#pragma once

#include "appearance/FontCommandsHost.h"

#include <QStringList>

// What the settings dialog needs from the main window: everything the font
// commands need, the light re-display of the article and the favourites menu.
class SettingsHost : public FontCommandsHost {
public:
    // Shows the same article again with the current settings.
    virtual void ReloadArticle() = 0;
    // Rebuilds `FontSel`: items `FavorFont(1)`.. captioned with the entries,
    // enabled; with no entries one disabled item "(нет)". FavouriteMenu does it.
    virtual void setFavouriteMenu(const QStringList& entries) = 0;
};
