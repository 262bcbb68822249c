#include "orbilane/orbilane.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "commands/clear_view_print.h"
#include "commands/dispatch.h"
#include "companion/undo_history.h"
#include "orbilane/display_mode.h"
#include "orbilane/restored_model.h"
#include "store/store_invariants.h"
#include "ui/bars.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen_layout.h"

namespace orbi {

namespace {

// The host's kept model in place of the one on the screen, as a step that
// Undo takes back; false when the host had none.
bool restore_kept_model(Session& s, UndoHistory& history, const HostHooks& hooks) {
    std::optional<FactStore> kept = hooks.restored_model ? hooks.restored_model() : std::nullopt;
    if (!kept) return false;
    UndoHistory::Snapshot before = history.take(s.store);
    s.store = std::move(*kept);
    history.record_if_changed(std::move(before), s.store);
    show_restored_model(s);
    return true;
}

// Undo, redo or the host's kept model; false when there was nothing to give.
bool go_through_history(Session& s, UndoHistory& history, HostAction a, const HostHooks& hooks) {
    if (a == HostAction::restore) return restore_kept_model(s, history, hooks);
    const bool moved = a == HostAction::undo ? history.undo(s.store) : history.redo(s.store);
    if (moved) show_restored_model(s);
    return moved;
}

}  // namespace

void run_orbilane(Pc& pc, bool check_store, const HostHooks& hooks) {
    FactStore store;
    PrivateStore priv;
    Session s{pc, store, priv};
    if (hooks.model_at_hand) hooks.model_at_hand(store, priv);

    pc.screen.clear();
    init_mouse(s);
    // The old program ended here without a word; we say why on standard
    // error, as the viewer does when it cannot start, so that a script or a
    // person at a terminal can tell this end from a Quit.
    if (Status mode = choose_display_mode(s); !mode) {
        std::fprintf(stderr, "orbilane: %s\n", mode.error().message.c_str());
        pc.end_program(1);
    }
    store.put_start_facts();
    lay_out_start_screen(s);

    // Closing the window is the same as the Quit key.
    struct CloseAsQuit {
        Pc& pc;
        ~CloseAsQuit() {
            pc.on_close = [p = &pc] { p->end_program(0); };
        }
    } restore_close{pc};
    pc.on_close = [&s] { quit_command(s); };

    UndoHistory history;
    bool history_freed = false;
    const auto tell_host = [&] {
        if (hooks.model_changed) hooks.model_changed(store);
        if (hooks.history_changed) hooks.history_changed(history.can_undo(), history.can_redo());
    };
    // The hooks hear of it between commands, as of every change.
    s.release_memory = [&] {
        const bool freed = history.clear();
        history_freed = history_freed || freed;
        return freed;
    };
    tell_host();

    for (;;) {
        if (pc.windows.exists(win::popup)) pc.windows.remove(win::popup);
        pc.windows.set_attribute(15);
        show_prompt(s, "  Select Command  (FH for Help)");
        std::optional<UndoHistory::Snapshot> before;
        bool changed = false;
        try {
            const CommandInput in = read_command_key(s);
            if (in.action) {
                changed = go_through_history(s, history, *in.action, hooks);
            } else {
                // However full the history is, the command runs: W and Q
                // above all. Without memory for its step it runs without one.
                before = history.take_before(store, history_freed);
                dispatch(s, in.key);
            }
        } catch (const std::bad_alloc&) {
            // What the command had done stays, as with any command that
            // stops early; the model is not lost with the program. The
            // history goes, so that the next command has room.
            s.release_memory();
            report_error(s, Error{"Not enough memory; the command was stopped.", "", 0});
        }
        try {
            if (before && history.record_if_changed(std::move(*before), store)) changed = true;
        } catch (const std::bad_alloc&) {
            s.release_memory();
        }
        if (check_store) {
            std::vector<std::string> problems = store_problems(store, priv);
            if (!history.within_bound(store))
                problems.push_back("the undo history holds " + std::to_string(history.bytes()) +
                                   " bytes in " + std::to_string(history.steps()) +
                                   " steps, above its bound of " + std::to_string(history.limit(store)) +
                                   " bytes");
            if (!problems.empty()) {
                for (const auto& p : problems) std::fprintf(stderr, "store: %s\n", p.c_str());
                pc.end_program(3);
            }
        }
        if (changed || history_freed) tell_host();
        history_freed = false;
    }
}

}  // namespace orbi
