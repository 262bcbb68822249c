/*
 * Hands script items to the PC until one counts as a keyboard test's input, or until a frames item
 * lets the test pass empty. Dumps and refused host actions are consumed on the way without ending
 * the step.
 */
#include "hosts/input/script_player.h"

#include <cstdio>

#include "dos/pc.h"

namespace orbi {

void say_host_action_dropped(const Pc& pc, const ScriptItem& host_action) {
    const bool undo = static_cast<HostAction>(host_action.code) == HostAction::undo;
    std::fprintf(stderr, "%s: <%s> ignored: not at the command bar\n", pc.config().program_name.c_str(),
                 undo ? "undo" : "redo");
}

ScriptStep play_script_step(Pc& pc, ScriptQueue& script, const ScriptDump& dump) {
    using K = ScriptItem::Kind;
    while (!script.empty()) {
        ScriptItem& it = script.front();
        switch (it.kind) {
            case K::key: pc.keyboard.push_char(it.code); break;
            case K::extended_key: pc.keyboard.push_extended(it.code); break;
            case K::click: pc.mouse.click(it.code); break;
            case K::move: pc.mouse.move_by(it.dx, it.dy); break;
            case K::frames:
                // A count of 0 or less is skipped at once. Otherwise each call counts the queue's
                // front down by one, so "<frames:3>" makes three calls return no_input.
                if (it.count <= 0) {
                    script.pop_front();
                    continue;
                }
                if (--it.count == 0) script.pop_front();
                return ScriptStep::no_input;
            case K::dump:
                dump(pc, it.name);
                script.pop_front();
                continue;
            case K::host_action: {
                const auto action = static_cast<HostAction>(it.code);
                // An accepted action falls through to the shared pop and counts as input; a
                // refused one does not.
                if (pc.request_host_action(action)) break;
                say_host_action_dropped(pc, it);
                script.pop_front();
                continue;
            }
        }
        script.pop_front();
        return ScriptStep::input;
    }
    return ScriptStep::used_up;
}

}  // namespace orbi
