#pragma once
// Plays a key script into the PC one keyboard test at a time, as if typed:
// the headless backend's whole input, and the first input of the page in
// the browser build (its keys= parameter).
#include <functional>
#include <string>

#include "hosts/input/key_script.h"

namespace orbi {

class Pc;

enum class ScriptStep {
    input,     // a key, click, pointer move or host action was handed to the PC
    no_input,  // a frames item let this keyboard test pass empty
    used_up,   // nothing is left
};

// Writes the dump a script asks for (its NAME); reports its own failures.
using ScriptDump = std::function<void(Pc&, const std::string& name)>;

// Dumps are taken on the way to the next step. A host action the program
// refuses (it is not at its command loop) is dropped with a line on
// standard error, and the step goes on to the next item.
ScriptStep play_script_step(Pc& pc, ScriptQueue& script, const ScriptDump& dump);

// That line, for every player of scripts: "PROGRAM: <undo> ignored: not at
// the command bar", so that a script's author sees why nothing came back.
void say_host_action_dropped(const Pc& pc, const ScriptItem& host_action);

}  // namespace orbi
