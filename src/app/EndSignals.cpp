#include "app/EndSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Ctrl+C (SIGINT) keeps its default: it stops at once, as a developer expects.
const int kSignals[] = {SIGTERM, SIGHUP};

// The handler may only write: one byte down a socket that the event loop
// watches (made once, kept for the life of the process).
int s_pair[2] = {-1, -1};
EndSignals* s_current = nullptr;

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &byte, 1);
}

void handleWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(std::function<void()> onEnd, QObject* parent)
    : QObject(parent), m_onEnd(std::move(onEnd))
{
    if (s_pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pair) != 0)
        return; // no way to hear them: the default handling stays
    m_notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::received);
    if (s_current)
        s_current->m_notifier->setEnabled(false);
    s_current = this;
    handleWith(onSignal);
}

EndSignals::~EndSignals()
{
    if (s_current != this)
        return;
    handleWith(SIG_DFL);
    s_current = nullptr;
}

void EndSignals::received()
{
    char bytes[16];
    [[maybe_unused]] const ssize_t read = ::read(s_pair[1], bytes, sizeof bytes);
    if (m_onEnd)
        m_onEnd();
}
