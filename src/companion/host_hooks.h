#pragma once
// What the host around the model builder hears of it: the model after each
// change, and whether Undo and Redo have anything to do. The program calls
// these between commands, never inside one; an empty hook is not called.
#include <functional>
#include <optional>

#include "store/fact_store.h"
#include "store/private_store.h"

namespace orbi {

struct HostHooks {
    // After the start-up dialog, after every command that changed the
    // model, and after every undo or redo: the model as it is now.
    std::function<void(const FactStore&)> model_changed;
    // Whether Undo and Redo have anything to do (after every change of history).
    std::function<void(bool can_undo, bool can_redo)> history_changed;
    // Once, before the first of the others: the model the program works
    // on and the records of its run beside it, which last until
    // run_orbilane returns. The host may read them whenever the program
    // waits for input (the page's screen-reader mirror reads the face and
    // the atoms drawn there, Save picture the model's file), never change
    // them.
    std::function<void(const FactStore&, const PrivateStore&)> model_at_hand;
    // Asked once for each restore host action: the model the host kept of
    // an earlier run, to replace the one on the screen as Undo replaces it
    // (a step of the history, the screens those of R); nullopt when it has
    // none any more.
    std::function<std::optional<FactStore>()> restored_model;
};

}  // namespace orbi
