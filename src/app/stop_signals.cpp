// The stop request: a flag and a pipe, all a signal handler may safely touch.
#include "app/stop_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace br {

namespace {

volatile std::sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int signal) {
    const int saved = errno;
    g_requested = signal;
    const char byte = 1;
    (void)!::write(g_pipe[1], &byte, 1);  // full after the first few: that is enough
    errno = saved;
}

}  // namespace

void catch_stop_signals() {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of standard input that the signal interrupts returns, and the
    // runner sees the request.
    action.sa_flags = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int stop_requested() {
    return g_requested;
}

int stop_descriptor() {
    return g_pipe[0];
}

const char* signal_name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace br
