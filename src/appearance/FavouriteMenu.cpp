#include "appearance/FavouriteMenu.h"

#include <QAction>
#include <QMenu>

namespace FavouriteMenu {

QString noneCaption()
{
    return QStringLiteral("(нет)");
}

namespace {
QString itemName(int n)
{
    return QStringLiteral("FavorFont(%1)").arg(n);
}
} // namespace

void rebuild(QMenu* fontSel, const QStringList& entries)
{
    if (!fontSel)
        return;
    QAction* first = fontSel->findChild<QAction*>(itemName(1));
    // Items created at run time are removed; the first one is the menu's own.
    for (QAction* a : fontSel->actions()) {
        if (a == first)
            continue;
        fontSel->removeAction(a);
        // The name goes at once, so the new item n is the only FavorFont(n).
        a->setObjectName(QString());
        if (a->parent() == fontSel)
            a->deleteLater();
    }
    if (!first) {
        first = fontSel->addAction(QString());
        first->setObjectName(itemName(1));
    }
    first->setText(entries.isEmpty() ? noneCaption() : entries.first());
    first->setEnabled(!entries.isEmpty());
    for (int n = 2; n <= entries.size(); ++n) {
        QAction* item = fontSel->addAction(entries[n - 1]);
        item->setObjectName(itemName(n));
    }
}

} // namespace FavouriteMenu
