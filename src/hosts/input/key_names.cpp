#include "hosts/input/key_names.h"

#include "machine/keyboard.h"

namespace orbi::keys {
namespace {

constexpr auto ch = KeyAction::character;
constexpr auto ext = KeyAction::extended;

constexpr KeyName k_keys[] = {
    // script, alias, DOM key, window keys, keypad key (Num Lock off), PC
    {"enter", "cr", "Enter", "Return", "Keypad Enter", "", ch(13)},
    {"esc", "", "Escape", "Escape", "", "", ch(27)},
    {"bs", "", "Backspace", "Backspace", "", "", ch(8)},
    {"tab", "", "Tab", "Tab", "", "", ch(9)},
    // Typed as characters by the page and the window; named in scripts,
    // where a space at a line's end is easily lost and '<' opens a name.
    {"space", "", "", "", "", "", ch(' ')},
    {"lt", "", "", "", "", "", ch('<')},
    {"up", "", "ArrowUp", "Up", "", "Keypad 8", ext(scan::up)},
    {"down", "", "ArrowDown", "Down", "", "Keypad 2", ext(scan::down)},
    {"left", "", "ArrowLeft", "Left", "", "Keypad 4", ext(scan::left)},
    {"right", "", "ArrowRight", "Right", "", "Keypad 6", ext(scan::right)},
    {"home", "", "Home", "Home", "", "Keypad 7", ext(scan::home)},
    {"end", "", "End", "End", "", "Keypad 1", ext(scan::end)},
    {"pgup", "", "PageUp", "PageUp", "", "Keypad 9", ext(scan::pgup)},
    {"pgdn", "", "PageDown", "PageDown", "", "Keypad 3", ext(scan::pgdn)},
    {"ins", "", "Insert", "Insert", "", "Keypad 0", ext(scan::ins)},
    {"del", "", "Delete", "Delete", "", "Keypad .", ext(scan::del)},
    {"f1", "", "F1", "F1", "", "", ext(scan::f1)},
    {"f2", "", "F2", "F2", "", "", ext(scan::f1 + 1)},
    {"f3", "", "F3", "F3", "", "", ext(scan::f1 + 2)},
    {"f4", "", "F4", "F4", "", "", ext(scan::f1 + 3)},
    {"f5", "", "F5", "F5", "", "", ext(scan::f1 + 4)},
    {"f6", "", "F6", "F6", "", "", ext(scan::f1 + 5)},
    {"f7", "", "F7", "F7", "", "", ext(scan::f1 + 6)},
    {"f8", "", "F8", "F8", "", "", ext(scan::f1 + 7)},
    {"f9", "", "F9", "F9", "", "", ext(scan::f1 + 8)},
    {"f10", "", "F10", "F10", "", "", ext(scan::f10)},
    // The host's Undo and Redo: Ctrl+Z and Ctrl+Y at the keyboard, which
    // each backend sees by the layout's letter, not by a key name.
    {"undo", "", "", "", "", "", {KeyAction::Kind::undo, 0}},
    {"redo", "", "", "", "", "", {KeyAction::Kind::redo, 0}},
};

}  // namespace

std::span<const KeyName> all() {
    return k_keys;
}

const KeyName* by_script_name(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const KeyName& k : k_keys)
        if (k.script == name || k.script_alias == name) return &k;
    return nullptr;
}

const KeyName* by_dom_key(std::string_view dom_key) {
    if (dom_key.empty()) return nullptr;
    for (const KeyName& k : k_keys)
        if (k.dom_key == dom_key) return &k;
    return nullptr;
}

}  // namespace orbi::keys
