#include "engine/stop_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace gloam::engine {
namespace {

std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

#ifndef __EMSCRIPTEN__
void onStop(int signal) {
    gSignal.store(signal);
    // A script read from standard input may be waiting for its next line: it reads the end of
    // its input instead (both calls are safe in a handler).
    const int none = ::open("/dev/null", O_RDONLY);
    if (none >= 0) {
        ::dup2(none, STDIN_FILENO);
        ::close(none);
    }
}
#endif

}  // namespace

void catchStopSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a wait for input ends at once
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
#endif
}

bool stopRequested() {
    return gSignal.load() != 0;
}

int stopSignal() {
    return gSignal.load();
}

}  // namespace gloam::engine
