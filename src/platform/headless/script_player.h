#pragma once
// Plays a key script into the PC one keyboard test at a time, as if typed:
// the headless backend's whole input, and the first input of the page in
// the browser build (its keys= parameter).
#include <functional>
#include <string>

#include "platform/headless/key_script.h"

namespace orbi {

class Pc;

enum class ScriptStep {
    input,     // a key, click or pointer move was handed to the PC
    no_input,  // a frames item let this keyboard test pass empty
    used_up,   // nothing is left
};

// Writes the dump a script asks for (its NAME); reports its own failures.
using ScriptDump = std::function<void(Pc&, const std::string& name)>;

// Dumps are taken on the way to the next step.
ScriptStep play_script_step(Pc& pc, ScriptQueue& script, const ScriptDump& dump);

}  // namespace orbi
