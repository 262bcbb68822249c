#pragma once
// The one list of the PC's named keys: each key once, with the name a key
// script gives it ("<up>"), the browser's KeyboardEvent.key for it
// ("ArrowUp"), the window library's names for the physical keys that give
// it, and what the PC receives. The key-script parser, the page's key table
// and the window's key table all read it, so a key cannot mean one thing in
// a script and another when pressed.
//
// Plain data: no window library and no browser here, so every backend and
// the tests can use it.
#include <span>
#include <string_view>

#include "machine/key_action.h"

namespace orbi::keys {

struct KeyName {
    std::string_view script;        // "<script>" in a key script
    std::string_view script_alias;  // a second script name, "" for none
    std::string_view dom_key;       // KeyboardEvent.key, "" when the page has no such key
    // The window library's scan-code names (SDL_GetScancodeName) of the
    // physical keys that give it: always, and only with Num Lock off (the
    // keypad keys that share a grey key's scan code). "" for none.
    std::string_view sdl_scancode;
    std::string_view sdl_scancode_also;
    std::string_view sdl_keypad_scancode;
    KeyAction action;  // what the PC gets (undo and redo are the host's)
};

// Every named key, in no particular order.
std::span<const KeyName> all();

// The key a script name or a DOM key name stands for; null for none.
const KeyName* by_script_name(std::string_view name);
const KeyName* by_dom_key(std::string_view dom_key);

}  // namespace orbi::keys
