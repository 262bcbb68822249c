#include "platform/sdl/sdl_keys.h"

#include "platform/keyboard.h"

namespace orbi::sdl {

namespace {

constexpr auto ch = KeyAction::character;
constexpr auto ext = KeyAction::extended;

// The grey keys and, with Num Lock off, the keypad keys that share their
// scan codes on a PC keyboard.
KeyAction navigation(SDL_Scancode sc, bool num_lock) {
    switch (sc) {
        case SDL_SCANCODE_UP: return ext(scan::up);
        case SDL_SCANCODE_DOWN: return ext(scan::down);
        case SDL_SCANCODE_LEFT: return ext(scan::left);
        case SDL_SCANCODE_RIGHT: return ext(scan::right);
        case SDL_SCANCODE_HOME: return ext(scan::home);
        case SDL_SCANCODE_END: return ext(scan::end);
        case SDL_SCANCODE_PAGEUP: return ext(scan::pgup);
        case SDL_SCANCODE_PAGEDOWN: return ext(scan::pgdn);
        case SDL_SCANCODE_INSERT: return ext(scan::ins);
        case SDL_SCANCODE_DELETE: return ext(scan::del);
        default: break;
    }
    // With Num Lock on the keypad types digits, which come as text input.
    if (num_lock) return {};
    switch (sc) {
        case SDL_SCANCODE_KP_8: return ext(scan::up);
        case SDL_SCANCODE_KP_2: return ext(scan::down);
        case SDL_SCANCODE_KP_4: return ext(scan::left);
        case SDL_SCANCODE_KP_6: return ext(scan::right);
        case SDL_SCANCODE_KP_7: return ext(scan::home);
        case SDL_SCANCODE_KP_1: return ext(scan::end);
        case SDL_SCANCODE_KP_9: return ext(scan::pgup);
        case SDL_SCANCODE_KP_3: return ext(scan::pgdn);
        case SDL_SCANCODE_KP_0: return ext(scan::ins);
        case SDL_SCANCODE_KP_PERIOD: return ext(scan::del);
        default: return {};
    }
}

}  // namespace

KeyMods key_mods(Uint16 sdl_mod) {
    return KeyMods{(sdl_mod & KMOD_CTRL) != 0, (sdl_mod & KMOD_ALT) != 0, (sdl_mod & KMOD_NUM) != 0};
}

KeyAction key_action(SDL_Scancode sc, SDL_Keycode sym, KeyMods mods) {
    switch (sc) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (mods.alt) return {KeyAction::Kind::toggle_full_screen, 0};
            return ch(13);
        case SDL_SCANCODE_F12: return {KeyAction::Kind::save_screen, 0};
        case SDL_SCANCODE_ESCAPE: return ch(27);
        case SDL_SCANCODE_BACKSPACE: return ch(8);
        case SDL_SCANCODE_TAB: return ch(9);
        default: break;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return ext(static_cast<uint8_t>(scan::f1 + (sc - SDL_SCANCODE_F1)));

    KeyAction nav = navigation(sc, mods.num_lock);
    if (nav.kind != KeyAction::Kind::none) return nav;

    // Text input gives nothing for Ctrl+letter; DOS gives the control
    // character. AltGr is reported as Ctrl+Alt on some systems and types
    // printable characters there, so leave Ctrl+Alt alone. Ctrl+Z and
    // Ctrl+Y are the host's Undo and Redo (the keys labelled so on any
    // layout): the program never sees them.
    if (mods.ctrl && !mods.alt && sym == SDLK_z) return {KeyAction::Kind::undo, 0};
    if (mods.ctrl && !mods.alt && sym == SDLK_y) return {KeyAction::Kind::redo, 0};
    if (mods.ctrl && !mods.alt && sym >= SDLK_a && sym <= SDLK_z)
        return ch(static_cast<uint8_t>(sym - SDLK_a + 1));
    return {};
}

}  // namespace orbi::sdl
