/*
 * Turns the application's wait cursor on, or turns it off by popping every stacked override cursor
 * at once.
 */
#include "dialogs/BusyPointer.h"

#include <QApplication>
#include <QWidget>

namespace BusyPointer {

void set(bool busy, QWidget* now)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Repaints now, so the widget and the cursor show before blocking work starts.
        if (now)
            now->repaint();
        return;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace BusyPointer
