#pragma once
// A DOS service on a test machine, as a headless program that starts
// children has it: they run headless with `child_keys` as their script.
#include <memory>
#include <string>

#include "dos/dos.h"
#include "support/harness.h"

namespace orbi::testing {

struct DosRig {
    // `started`: the machine has gone through the model builder's start-up
    // (display mode and windows), as when the shell is opened from a menu.
    explicit DosRig(std::string child_keys = "", bool started = false) : h("") {
        if (started) h.started();
        ChildConfig c;
        c.headless = true;
        c.child_keys = std::move(child_keys);
        dos = std::make_unique<Dos>(c);
    }
    Harness h;
    std::unique_ptr<Dos> dos;
};

}  // namespace orbi::testing
