#pragma once
// How a key press in the window reaches the emulated keyboard: a pure table
// from the physical key (and the modifiers held) to what the PC sees, kept
// apart from the event loop so it can be read and tested as a table.
//
// Printable characters are not in this table: they arrive as SDL text input
// (already through the keyboard layout) and are converted to CP437 there.
#include <SDL_keyboard.h>

#include <cstdint>

#include "machine/key_action.h"

namespace orbi::sdl {

using KeyAction = orbi::KeyAction;

struct KeyMods {
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
};

KeyMods key_mods(Uint16 sdl_mod);

// scancode: the physical key; sym: what the layout makes of it (only used
// for Ctrl+letter, so Ctrl+A is the key labelled A on any layout).
KeyAction key_action(SDL_Scancode scancode, SDL_Keycode sym, KeyMods mods);

}  // namespace orbi::sdl
