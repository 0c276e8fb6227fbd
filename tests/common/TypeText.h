#pragma once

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
