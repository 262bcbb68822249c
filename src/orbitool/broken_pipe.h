#pragma once
// A reader that goes away (`orbitool info M.DAT | head -1`, a closed pipe)
// must not end orbitool by SIGPIPE, killed without a word or an exit status
// that says what happened: the failed write is an error like any other.
#include <signal.h>

namespace orbi::tool {

// While one lives, SIGPIPE is held back in the calling thread, so a write to
// a pipe that nobody reads fails with EPIPE instead of ending the process.
// When it ends, a SIGPIPE that such a write raised meanwhile is dropped and
// the thread's signal mask is as before. Where SIGPIPE was held back
// already, it changes nothing. Scoped to a thread, not the process: no
// signal disposition is touched.
class BrokenPipeAsError {
public:
    BrokenPipeAsError();
    ~BrokenPipeAsError();
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

private:
    sigset_t old_mask_{};
    bool held_here_ = false;
};

}  // namespace orbi::tool
