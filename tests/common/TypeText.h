#pragma once

#include <QApplication>
#include <QtTest>

// Types text into the widget key by key, as a keyboard would; unlike
// QTest::keyClicks it takes any letter, Cyrillic included, and "\n" is the
// Enter key.
//   typeText(field, "щу");
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// One key event as the keyboard sends it, to the widget that has the focus
// when it comes (a press may move the focus before the next event). A
// release with no focus anywhere (the key's press opened a window that has
// closed since, and this platform leaves no focus after it) goes nowhere.
inline void keyToFocus(bool press, int key, Qt::KeyboardModifiers modifiers,
                       const QString& text = QString())
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus && !press)
        return;
    QVERIFY(focus);
    QTest::simulateEvent(focus, press, key, modifiers, text, false);
}

// A chord as fingers make it: the modifiers pressed one by one, the key
// pressed and released, the modifiers released; every event to the focus
// widget of its moment.
//   chordToFocus(Qt::Key_A, Qt::ControlModifier, "a");   // Ctrl+A
inline void chordToFocus(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    const std::pair<Qt::KeyboardModifier, int> order[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                          {Qt::ControlModifier, Qt::Key_Control},
                                                          {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers held;
    for (const auto& [modifier, modifierKey] : order) {
        if (modifiers & modifier) {
            keyToFocus(true, modifierKey, held);
            held |= modifier;
        }
    }
    keyToFocus(true, key, modifiers, text);
    keyToFocus(false, key, modifiers, text);
    for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
        if (modifiers & it->first) {
            keyToFocus(false, it->second, held);
            held &= ~it->first;
        }
    }
}

// Text typed on a keyboard into whatever has the focus: a capital letter
// is Shift pressed, the letter, Shift released; Cyrillic letters included.
//   typeToFocus("Щука");
inline void typeToFocus(const QString& text)
{
    for (const QChar c : text) {
        const bool capital = c.isUpper();
        chordToFocus(Qt::Key_unknown, capital ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}
