#include "orbitool/broken_pipe.h"

#include <pthread.h>

#include <ctime>

namespace orbi::tool {
namespace {

sigset_t pipe_signal() {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGPIPE);
    return s;
}

}  // namespace

BrokenPipeAsError::BrokenPipeAsError() {
    const sigset_t pipe = pipe_signal();
    if (pthread_sigmask(SIG_BLOCK, &pipe, &old_mask_) != 0) return;
    // A SIGPIPE held back by the caller stays the caller's: none can be
    // pending here when it was not held back, since it would have struck.
    held_here_ = sigismember(&old_mask_, SIGPIPE) == 0;
}

BrokenPipeAsError::~BrokenPipeAsError() {
    if (!held_here_) return;
    const sigset_t pipe = pipe_signal();
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
        const timespec now{0, 0};
        sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
}

}  // namespace orbi::tool
