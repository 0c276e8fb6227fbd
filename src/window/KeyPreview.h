#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The main window sees every key before its controls. Ctrl+Left and
// Ctrl+Right step to the previous or next article wherever the focus is in
// the window; any other key gives the focus to the article view, which then
// gets the key (so Down in the tree scrolls the text and leaves the tree's
// selection alone). Keys of other windows (dialogs, pop-ups, menus) and of
// the menu bar, what is typed into the window's filter fields, and a
// modifier, lock or dead key pressed on its own pass untouched: they never
// move the focus. With the focus free (keyboard navigation), every key but
// Ctrl+Left and Ctrl+Right stays with the control that has the focus.
//   auto* keys = new KeyPreview(form, txt, [&](int d) { form->stepArticle(d); }, form);
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget* window, QWidget* text, std::function<void(int delta)> stepArticle,
               QObject* parent = nullptr);
    ~KeyPreview() override;

    // A key that is only part of a chord or of a letter: a modifier, a lock,
    // a dead key or compose.
    static bool isChordPart(int key);

    void setFocusFree(bool on) { m_focusFree = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool inWindow(QObject* o) const;

    QWidget* m_window;
    QWidget* m_text;
    std::function<void(int)> m_stepArticle;
    bool m_forwarding = false;
    bool m_focusFree = false;
};
