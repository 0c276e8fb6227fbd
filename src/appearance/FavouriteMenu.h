#pragma once

#include <QStringList>

class QMenu;

// The favourites submenu `FontSel`: item n is the action `FavorFont(n)` with a
// FavouriteFontEntry as caption. Item 1 always exists; with no favourites it
// reads "(нет)" and is disabled. A click on an enabled item goes to
// FontCommands::FavorFont_Click with the item's caption:
//   connect(fontSel, &QMenu::triggered, [&](QAction* a) { fc.FavorFont_Click(a->text()); });
namespace FavouriteMenu {

QString noneCaption();
// Keeps item 1, re-captions it, and makes items 2.. match the entries.
void rebuild(QMenu* fontSel, const QStringList& entries);

} // namespace FavouriteMenu
