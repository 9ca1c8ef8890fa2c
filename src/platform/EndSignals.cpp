/*
 * Turns SIGTERM and SIGHUP into a call of onEnd from the Qt event loop, outside the signal
 * handler. The handler writes a byte to one end of a socket pair; a notifier on the other end
 * reads it and runs the stored function.
 */
#include "EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_fds[2] = {-1, -1};

std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}

// Only what is safe in a signal handler: one byte into the socket the event loop watches.
void wecken(int)
{
    const char c = 1;
    // The write end does not block, so a full socket drops the byte; those still waiting wake the
    // loop anyway.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &c, 1);
}

} // namespace

namespace EndSignals {

bool install(std::function<void()> onEnd)
{
    // A later call swaps the function and keeps the existing socket pair.
    handler() = std::move(onEnd);
    if (g_fds[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return false;
    ::fcntl(g_fds[0], F_SETFL, ::fcntl(g_fds[0], F_GETFL) | O_NONBLOCK);
    // The application object owns the notifier, so it must exist before install is called.
    auto* notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_fds[1], &c, 1);
        if (handler())
            handler()();
    });
    // The signals are hooked up last, when the socket and its notifier are ready.
    struct sigaction sa = {};
    sa.sa_handler = wecken;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGHUP, &sa, nullptr) == 0;
}

} // namespace EndSignals
