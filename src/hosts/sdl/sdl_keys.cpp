#include "hosts/sdl/sdl_keys.h"

#include <string>
#include <string_view>
#include <vector>

#include "hosts/input/key_names.h"

namespace orbi::sdl {

namespace {

constexpr auto ch = KeyAction::character;

// The named keys by the window's scan codes, from the one key table.
struct WindowKey {
    SDL_Scancode scancode;
    bool num_lock_off_only;  // a keypad key standing in for a grey key
    const keys::KeyName* key;
};

const std::vector<WindowKey>& window_keys() {
    static const std::vector<WindowKey> list = [] {
        std::vector<WindowKey> r;
        auto add = [&r](std::string_view name, bool keypad, const keys::KeyName& k) {
            if (name.empty()) return;
            const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(name).c_str());
            if (sc != SDL_SCANCODE_UNKNOWN) r.push_back({sc, keypad, &k});
        };
        for (const keys::KeyName& k : keys::all()) {
            add(k.sdl_scancode, false, k);
            add(k.sdl_scancode_also, false, k);
            add(k.sdl_keypad_scancode, true, k);
        }
        return r;
    }();
    return list;
}

}  // namespace

KeyMods key_mods(Uint16 sdl_mod) {
    return KeyMods{(sdl_mod & KMOD_CTRL) != 0, (sdl_mod & KMOD_ALT) != 0, (sdl_mod & KMOD_NUM) != 0};
}

KeyAction key_action(SDL_Scancode sc, SDL_Keycode sym, KeyMods mods) {
    if (sc == SDL_SCANCODE_F12) return {KeyAction::Kind::save_screen, 0};
    for (const WindowKey& w : window_keys()) {
        if (w.scancode != sc) continue;
        // With Num Lock on the keypad types digits, which come as text input.
        if (w.num_lock_off_only && mods.num_lock) return {};
        if (w.key->action == ch(13) && mods.alt) return {KeyAction::Kind::toggle_full_screen, 0};
        return w.key->action;
    }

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
