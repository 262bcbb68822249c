#pragma once
// What a command works on: the machine, the model's facts and the private
// facts of this run.
#include <functional>
#include <new>

#include "dos/pc.h"
#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

struct Session {
    Pc& pc;
    FactStore& store;
    PrivateStore& priv;
    // Frees what the program keeps besides the model (the undo history);
    // true when that freed anything. Empty where nothing is kept.
    std::function<bool()> release_memory = {};
};

// Runs act(); when it runs out of memory and s.release_memory freed
// something, runs it once more. The second failure, or the first when
// nothing could be freed, is thrown on. For the commands that must work
// whatever the history holds: saving the model and quitting.
template <class Act>
decltype(auto) with_memory_released(Session& s, Act&& act) {
    try {
        return act();
    } catch (const std::bad_alloc&) {
        if (!s.release_memory || !s.release_memory()) throw;
    }
    return act();
}

}  // namespace orbi
