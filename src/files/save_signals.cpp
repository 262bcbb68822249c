#include "files/save_signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace orbi {
namespace {

constexpr int k_signals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int k_count = sizeof k_signals / sizeof k_signals[0];

// Read by the handler: what to remove. A slot is armed while its path is
// a temporary file in the making; several outputs may be staged at once
// (all the sheets of one printed page).
constexpr int k_slots = 32;
char g_path[k_slots][PATH_MAX + 1];
volatile sig_atomic_t g_armed[k_slots];
int g_watching = 0;  // armed slots; the handlers are ours while above 0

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
    for (int i = 0; i < k_slots; ++i)
        if (g_armed[i]) ::unlink(g_path[i]);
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

HeldSignals::~HeldSignals() {
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

TemporaryFileWatch::TemporaryFileWatch(const std::string& path) {
    if (path.size() > PATH_MAX) return;
    for (int i = 0; i < k_slots; ++i) {
        if (g_armed[i]) continue;
        slot_ = i;
        break;
    }
    if (slot_ < 0) return;
    if (g_watching++ == 0) {
        struct sigaction ours {};
        ours.sa_handler = remove_and_end;
        ours.sa_mask = ending_signals();  // one signal at a time in the handler
        for (int i = 0; i < k_count; ++i) {
            g_replaced[i] = false;
            if (::sigaction(k_signals[i], nullptr, &g_old[i]) != 0) continue;
            const bool by_default = !(g_old[i].sa_flags & SA_SIGINFO) && g_old[i].sa_handler == SIG_DFL;
            if (by_default) g_replaced[i] = ::sigaction(k_signals[i], &ours, nullptr) == 0;
        }
    }
    std::memcpy(g_path[slot_], path.c_str(), path.size() + 1);
    g_armed[slot_] = 1;
}

TemporaryFileWatch::~TemporaryFileWatch() {
    if (slot_ < 0) return;
    g_armed[slot_] = 0;
    if (--g_watching > 0) return;
    for (int i = 0; i < k_count; ++i)
        if (g_replaced[i]) ::sigaction(k_signals[i], &g_old[i], nullptr);
}

}  // namespace orbi
