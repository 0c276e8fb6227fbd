#pragma once

#include "book/LinkRow.h"

#include <QString>
#include <QStringList>

// The captions of the menus that change with what is selected, and the help
// line shown while a menu of the menu bar is open.
//   MenuCaptions::textMenu(false, true, MediaKind::None)
//       -> {"Копировать выделение", "Сохранить выделение", "Печатать выделение"}
namespace MenuCaptions {
// tCmd(1..3) of the text menu; over a media link of the article (kind 1..3)
// the save item names the link's kind.
QStringList textMenu(bool fromPopup, bool hasSelection, MediaKind mediaKind);
// Cmd(3..5) of the contents tree's menu.
QStringList treeMenu(bool hasSelection);
// CopyToClipBrd of the File menu; the article caption is padded to the
// width of the selection caption.
QString copyItem(bool hasSelection);
// The help line of the menu bar's menu with that objectName; empty for others.
QString menuHint(const QString& menuName);
} // namespace MenuCaptions
