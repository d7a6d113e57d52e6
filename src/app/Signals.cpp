/*
 * Brings termination signals into Qt's event loop through a pipe. The signal handler just writes
 * one byte, as little else is allowed there; the notifier then empties the pipe and makes the
 * call. Pipe and notifier are ready before the signals are hooked.
 */
#include "app/Signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace {

int wakePipe[2] = {-1, -1};

void notify(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(wakePipe[1], &byte, 1);
}

}  // namespace

void onTerminationSignal(std::function<void()> handler) {
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    // Owned by the application, so that it goes with it at exit.
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [handler = std::move(handler)] {
        char bytes[16];
        // The read end does not block, so the loop stops at an empty pipe; signals that pile up
        // give one call.
        while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        handler();
    });
    struct sigaction action {};
    action.sa_handler = notify;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}
