#pragma once

#include <QGuiApplication>

// The reader shows its hourglass as an application override cursor; putting
// the screen's pointer back to default drops every one of them.
inline void restoreDefaultScreenPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
