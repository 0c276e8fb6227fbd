#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Requests to end that come from outside the window (SIGTERM when the
// desktop session ends or the process is killed, SIGHUP when its terminal
// goes) turned into a call on the event loop, so the
// reader still leaves through its own ending path and keeps its place. One
// watcher at a time; the last one made receives them, and the default
// handling comes back when it goes.
//   EndSignals watcher([&form] { ReaderEnding::endKeepingPlace(form); });
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    ~EndSignals() override;

private:
    void received();

    std::function<void()> m_onEnd;
    QSocketNotifier* m_notifier = nullptr;
};
