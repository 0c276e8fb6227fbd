#pragma once

#include <QProcessEnvironment>

// This process's environment without a display, as a shell on a server or
// over plain ssh has it: for running the reader's command-line modes.
//   p.setProcessEnvironment(environmentWithoutDisplay());
inline QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    return env;
}
