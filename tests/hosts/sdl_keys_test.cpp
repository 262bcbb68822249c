// The window's key table: physical keys to what the emulated keyboard gets.
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "machine/keyboard.h"

namespace orbi {
namespace {

using sdl::KeyAction;
using K = KeyAction::Kind;

// Each case is one key press passed to sdl::key_action as scancode, keycode and modifiers, with
// the action it must give; c.what labels the failing case.
TEST(SdlKeys, PhysicalKeysTable) {
    struct Case {
        const char* what;
        SDL_Scancode scancode;
        // The keycode follows the keyboard layout and can differ from the scancode: the
        // German-layout case sends the Y scancode with SDLK_z and still expects undo, so undo and
        // redo are chosen by this field.
        SDL_Keycode sym;
        sdl::KeyMods mods;
        KeyAction want;
    };
    const sdl::KeyMods none{};
    // By the names used here, the first field is ctrl and the second alt; no case sets the third.
    const sdl::KeyMods alt{false, true, false};
    const sdl::KeyMods ctrl{true, false, false};
    // Extended actions carry a scan code and character actions a byte; ctrl+letter gives the
    // letter's place in the alphabet (a is 1, x is 24), plain letters give none because they
    // arrive as text input, and ctrl+alt counts as AltGr, so ctrl+alt+Z is not undo.
    const Case cases[] = {
        {"up arrow", SDL_SCANCODE_UP, SDLK_UP, none, {K::extended, scan::up}},
        {"down arrow", SDL_SCANCODE_DOWN, SDLK_DOWN, none, {K::extended, scan::down}},
        {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, none, {K::extended, scan::left}},
        {"right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, none, {K::extended, scan::right}},
        {"home", SDL_SCANCODE_HOME, SDLK_HOME, none, {K::extended, scan::home}},
        {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, none, {K::extended, scan::pgdn}},
        {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, none, {K::extended, scan::del}},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, none, {K::extended, scan::f1}},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, none, {K::extended, scan::f10}},
        {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, none, {K::character, 13}},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, {K::character, 13}},
        {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, {K::character, 27}},
        {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, {K::character, 8}},
        {"tab", SDL_SCANCODE_TAB, SDLK_TAB, none, {K::character, 9}},
        {"alt+enter is the window's", SDL_SCANCODE_RETURN, SDLK_RETURN, alt, {K::toggle_full_screen, 0}},
        {"F12 is the window's", SDL_SCANCODE_F12, SDLK_F12, none, {K::save_screen, 0}},
        {"letters come as text input", SDL_SCANCODE_A, SDLK_a, none, {K::none, 0}},
        {"ctrl+letter", SDL_SCANCODE_A, SDLK_a, ctrl, {K::character, 1}},
        {"ctrl+X, beside the host's keys", SDL_SCANCODE_X, SDLK_x, ctrl, {K::character, 24}},
        {"ctrl+Z is the host's undo", SDL_SCANCODE_Z, SDLK_z, ctrl, {K::undo, 0}},
        {"ctrl+Y is the host's redo", SDL_SCANCODE_Y, SDLK_y, ctrl, {K::redo, 0}},
        {"undo by the layout's Z (on the Y key in Germany)", SDL_SCANCODE_Y, SDLK_z, ctrl, {K::undo, 0}},
        {"ctrl+alt+Z is AltGr's, not undo", SDL_SCANCODE_Z, SDLK_z, {true, true, false}, {K::none, 0}},
        {"Z alone comes as text input", SDL_SCANCODE_Z, SDLK_z, none, {K::none, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(sdl::key_action(c.scancode, c.sym, c.mods), c.want) << c.what;
}

}  // namespace
}  // namespace orbi
