#pragma once

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// What a user waits for, timed: from an event sent to the window to the
// moment the watched widget has painted and the event loop is idle (nothing
// to process, no layout of the document still running in timer steps).
//   PaintedIdle idle(view->viewport(), view->document());
//   const PaintedIdle::Timing t = idle.time([&] { QTest::keyClick(window, Qt::Key_Down); });
class PaintedIdle : public QObject {
public:
    // Wall-clock and processor time in ms; on a busy machine the processor
    // time tells what the work itself costs.
    struct Timing {
        double wall = 0;
        double cpu = 0;
    };

    PaintedIdle(QWidget* painted, const QTextDocument* doc) : m_widget(painted), m_doc(doc)
    {
        m_widget->installEventFilter(this);
    }

    static double cpuNow()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }

    // Timer steps of the document's layout still to come: a plain text
    // view lays out only what it shows, a rich one the rest in steps.
    bool layoutPending() const { return soonTimer(m_doc->documentLayout()); }
    // A paint the window asked for and has still to make.
    bool paintPending() const { return soonTimer(m_widget->window()->windowHandle()); }

    // Runs the loop until painted and idle; false when that took 20 s.
    bool wait()
    {
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        const QDeadlineTimer deadline(20000);
        // Wakes a loop that would otherwise sleep without a paint to come.
        QTimer nudge;
        nudge.start(100);
        for (;;) {
            QCoreApplication::sendPostedEvents();
            const bool worked = d->processEvents(QEventLoop::AllEvents);
            if (!worked && m_painted && !layoutPending() && !paintPending())
                return true;
            if (deadline.hasExpired())
                return false;
            if (!worked)
                d->processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    template <typename Event> Timing time(Event send)
    {
        settle();
        m_painted = false;
        QElapsedTimer wall;
        const double cpu = cpuNow();
        wall.start();
        send();
        if (!wait())
            std::fprintf(stderr, "bench: no paint within 20 s\n");
        return {double(wall.nsecsElapsed()) / 1e6, cpuNow() - cpu};
    }

    // Whatever the last step left pending, done before the clock starts.
    void settle()
    {
        m_painted = true;
        wait();
    }

    static Timing median(std::vector<Timing> v)
    {
        std::vector<double> wall, cpu;
        for (const Timing& t : v) {
            wall.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
    }

    // The value below which nine in ten of the runs lie (0 without runs).
    static double p90(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 9 / 10)];
    }

protected:
    static bool soonTimer(QObject* o)
    {
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(o);
        return std::any_of(
            timers.begin(), timers.end(),
            [](const QAbstractEventDispatcher::TimerInfo& t) { return t.interval < 1000; });
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_widget && e->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_widget;
    const QTextDocument* m_doc;
    bool m_painted = false;
};
