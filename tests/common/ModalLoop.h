#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

// Acts from inside a modal loop (a dialog's exec, a pop-up menu, a
// full-screen window) that the next call runs: `act` runs once `ready`
// holds. Nothing waits for it; when the loop never comes, fired() stays
// false and the test fails on it.
//   WhenReady close([] { return activeModal<FS>(); }, [] { activeModal<FS>()->close(); });
//   FS::ShowFullScreenPicture(...);
//   QVERIFY(close.fired());
class WhenReady : public QObject {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act)
        : m_ready(std::move(ready)), m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!m_ready())
                return;
            m_timer.stop();
            m_fired = true;
            m_act();
        });
        m_timer.start(20);
    }
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    std::function<bool()> m_ready;
    std::function<void()> m_act;
    bool m_fired = false;
};

// The window of that type whose modal loop runs, or null.
template <typename W> W* activeModal()
{
    return qobject_cast<W*>(QApplication::activeModalWidget());
}

// The pop-up menu that is open, or null.
inline QMenu* activeMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Runs `open`, which opens a context menu, and clicks `item` in it as a user
// does; false when no menu opened or the item was not there to click (the
// menu is then closed).
//   QVERIFY(chooseFromMenu([&] { QTest::mouseClick(vp, Qt::RightButton); }, copyItem));
inline bool chooseFromMenu(const std::function<void()>& open, QAction* item)
{
    bool clicked = false;
    WhenReady pick([] { return activeMenu() != nullptr; },
                   [item, &clicked] {
                       QMenu* m = activeMenu();
                       if (!m->actions().contains(item) || !item->isEnabled() ||
                           !item->isVisible()) {
                           m->close();
                           return;
                       }
                       clicked = true;
                       QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
                   });
    open();
    return pick.fired() && clicked;
}
