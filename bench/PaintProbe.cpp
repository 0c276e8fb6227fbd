// Linked into the programs that bench_open starts: when the application
// object exists it watches for the first paint of the main window `Form1`
// and the first paint of the article view `txt` with text in it (an empty
// view painted before the article arrives does not count), and prints the
// monotonic clock and the process's processor time (ns) at the moment the
// event loop comes back after each:
//   window <ns> <cpu ns>
//   article <ns> <cpu ns>
// then ends the process (a window without an article view ends after the
// first line).
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

class PaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        QWidget* top = w->window();
        if (top->objectName() != QLatin1String("Form1"))
            return false;
        if (!m_window) {
            m_window = true;
            QTimer::singleShot(0, this, [this, top] {
                report("window");
                if (!top->findChild<QWidget*>(QStringLiteral("txt")))
                    finish();
            });
        }
        auto* text = qobject_cast<QTextEdit*>(w->parentWidget());
        if (!m_article && text && text->objectName() == QLatin1String("txt") &&
            !text->document()->isEmpty()) {
            m_article = true;
            QTimer::singleShot(0, this, [this] {
                report("article");
                finish();
            });
        }
        return false;
    }

private:
    static void report(const char* what)
    {
        std::printf("%s %lld %lld\n", what, monotonicNs(), processCpuNs());
    }
    static void finish()
    {
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool m_window = false;
    bool m_article = false;
};

void installProbe()
{
    qApp->installEventFilter(new PaintProbe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
