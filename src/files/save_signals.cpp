#include "files/save_signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cassert>
#include <cstring>

namespace orbi {
namespace {

constexpr int k_signals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int k_count = sizeof k_signals / sizeof k_signals[0];

// Read by the handler: what to remove, and whether there is anything.
char g_path[PATH_MAX + 1];
volatile sig_atomic_t g_armed = 0;

// The actions the watch replaced, to put back when it ends.
struct sigaction g_old[k_count];
bool g_replaced[k_count];

sigset_t ending_signals() {
    sigset_t set;
    ::sigemptyset(&set);
    for (int sig : k_signals) ::sigaddset(&set, sig);
    return set;
}

extern "C" void remove_and_end(int sig) {
    if (g_armed) ::unlink(g_path);
    // The default action again, and the signal let through, so raising it
    // ends the process as it would have ended without us.
    ::signal(sig, SIG_DFL);
    sigset_t just_this;
    ::sigemptyset(&just_this);
    ::sigaddset(&just_this, sig);
    ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    ::raise(sig);
}

}  // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = ending_signals();
    ::sigprocmask(SIG_BLOCK, &set, &before_);
}

HeldSignals::~HeldSignals() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }

TemporaryFileWatch::TemporaryFileWatch(const std::string& path) {
    assert(!g_armed && "one save at a time");
    for (bool& replaced : g_replaced) replaced = false;
    if (path.size() > PATH_MAX) return;
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    struct sigaction ours {};
    ours.sa_handler = remove_and_end;
    ours.sa_mask = ending_signals();  // one signal at a time in the handler
    for (int i = 0; i < k_count; ++i) {
        if (::sigaction(k_signals[i], nullptr, &g_old[i]) != 0) continue;
        const bool by_default = !(g_old[i].sa_flags & SA_SIGINFO) && g_old[i].sa_handler == SIG_DFL;
        if (by_default) g_replaced[i] = ::sigaction(k_signals[i], &ours, nullptr) == 0;
    }
    g_armed = 1;
}

TemporaryFileWatch::~TemporaryFileWatch() {
    g_armed = 0;
    for (int i = 0; i < k_count; ++i)
        if (g_replaced[i]) ::sigaction(k_signals[i], &g_old[i], nullptr);
}

}  // namespace orbi
