#pragma once
// How a key press in the page reaches the emulated keyboard: a pure table
// from the browser's keyboard event (its `key` and `code` strings and the
// modifiers held) to what the PC sees, kept apart from the event handling
// so it can be read and tested as a table on any machine.
//
// `key` is what the keyboard layout makes of the press: a character ("a",
// "A", "σ", " ") or a name ("ArrowUp", "Enter", "Dead"). With Num Lock off
// the keypad gives the names of the grey keys, so the keypad needs no rows
// of its own. `code` names the physical key ("KeyA", "NumpadEnter").
#include <cstdint>
#include <string_view>

#include "machine/key_action.h"

namespace orbi::web {

using KeyAction = orbi::KeyAction;

struct KeyMods {
    bool ctrl = false;
    bool alt = false;
    bool meta = false;  // the Command key on a Mac, the Windows key elsewhere
    bool shift = false;
};

KeyAction key_action(std::string_view key, std::string_view code, KeyMods mods);

}  // namespace orbi::web
