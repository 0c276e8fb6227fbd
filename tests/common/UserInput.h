#pragma once

#include "ModalLoop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <functional>

// Input as a user makes it: a click or a move at a point is handed to the
// window there, and the toolkit delivers it to the widget under the point
// (a button of the toolbar, not the toolbar; the status bar's panel, not the
// status bar); a key goes to the window with the focus, which gives it to
// its focus widget.
//   UserInput::click(form.view()->viewport(), linkCentre);
//   UserInput::key(Qt::Key_Down);
namespace UserInput {

// The window point under `local` of `over`.
inline QPoint windowPoint(QWidget* over, QPoint local)
{
    QWindow* w = over->window()->windowHandle();
    return w->mapFromGlobal(over->mapToGlobal(local));
}

inline void click(QWidget* over, QPoint local, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(over->window()->windowHandle(), button, modifiers, windowPoint(over, local));
}

// A press alone: a menu that opens on it gets the release (as on screen)
// when the test releases the button while the menu is open.
inline void press(QWidget* over, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(over->window()->windowHandle(), button, {}, windowPoint(over, local));
}

inline void release(QWidget* over, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(over->window()->windowHandle(), button, {}, windowPoint(over, local));
}

inline void move(QWidget* over, QPoint local)
{
    QTest::mouseMove(over->window()->windowHandle(), windowPoint(over, local));
}

// The window with the focus. The headless platform may leave none after a
// pop-up or a dialog closes, where a window manager would give it to the
// window in front: the open menu, the modal dialog or the active window.
inline QWindow* keyWindow()
{
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget(),
                       QApplication::activeWindow()}) {
        if (w)
            return w->windowHandle();
    }
    return nullptr;
}

inline void key(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWindow* window = keyWindow();
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key(key), modifiers);
}

// Acting from inside a modal loop: the one helper of ModalLoop.h.
using ::WhenReady;

} // namespace UserInput
