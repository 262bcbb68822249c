/*
 * Hands the PC the script's next input item and reports what it was. Dump items and empty frames
 * items are consumed on the way without ending the step. A frames item ends each step with no
 * input until its count runs out, and an empty queue gives used_up.
 */
#include "platform/headless/script_player.h"

#include "platform/pc.h"

namespace orbi {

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
        }
        script.pop_front();
        return ScriptStep::input;
    }
    return ScriptStep::used_up;
}

}  // namespace orbi
