// The page's key table: a browser keyboard event to what the emulated
// keyboard gets.
#include "hosts/web/dom_keys.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

using web::KeyAction;
using K = KeyAction::Kind;

// Each row runs alone, from control keys through extended keys, the keypad, Ctrl shortcuts, AltGr,
// Alt and Meta, down to typed text and keys that give nothing.
TEST(DomKeys, BrowserKeyEventsTable) {
    struct Case {
        const char* what;
        const char* key;
        const char* code;
        web::KeyMods mods;
        KeyAction want;
    };
    // The flags are set in the order the constants' names give: ctrl, alt, meta, and a fourth
    // field that only ctrl_shift sets; any field left out takes its default.
    const web::KeyMods none{};
    // A Ctrl shortcut is chosen by letter: a Latin letter from the layout wins, so q on KeyA gives
    // 17 and z on KeyY gives undo; a non-Latin one falls back to the key's place, so ф on KeyA
    // gives 1 and я on KeyZ gives undo; Ctrl with a digit gives nothing.
    const web::KeyMods ctrl{true, false, false};
    // With Alt alone most keys are left to the browser or the system, but a character that a Mac's
    // Option key makes still types when the code page has it.
    const web::KeyMods alt{false, true, false};
    // Since AltGr arrives as ctrl plus alt, the table expects it to type characters and not act as
    // a shortcut: z with altgr gives 'z', while z with ctrl alone gives undo.
    const web::KeyMods altgr{true, true, false};  // what the browser reports for AltGr
    // Meta with any key, even together with ctrl, is left to the browser.
    const web::KeyMods meta{false, false, true};
    // ctrl_shift serves the redo rows: Shift turns Ctrl+Z from undo into redo, while Ctrl+Y is
    // redo with or without it.
    const web::KeyMods ctrl_shift{true, false, false, true};
    // The default KeyAction is expected wherever a key is left to the browser or the system or
    // cannot reach the PC; its code is compared too, so such results must carry the default code.
    const KeyAction nothing{};
    // Extended keys give the PC keyboard's scan codes, for example up 72, F1 59 and F10 68; Ctrl
    // with a letter gives the letter's place in the alphabet, so a gives 1, q gives 17 and X gives
    // 24.
    const Case cases[] = {
        {"enter", "Enter", "Enter", none, {K::character, 13}},
        {"keypad enter", "Enter", "NumpadEnter", none, {K::character, 13}},
        {"alt+enter is the host's", "Enter", "Enter", alt, {K::toggle_full_screen, 0}},
        {"alt+keypad enter is the host's", "Enter", "NumpadEnter", alt, {K::toggle_full_screen, 0}},
        {"escape", "Escape", "Escape", none, {K::character, 27}},
        {"backspace", "Backspace", "Backspace", none, {K::character, 8}},
        {"tab", "Tab", "Tab", none, {K::character, 9}},

        {"up arrow", "ArrowUp", "ArrowUp", none, {K::extended, 72}},
        {"down arrow", "ArrowDown", "ArrowDown", none, {K::extended, 80}},
        {"left arrow", "ArrowLeft", "ArrowLeft", none, {K::extended, 75}},
        {"right arrow", "ArrowRight", "ArrowRight", none, {K::extended, 77}},
        {"home", "Home", "Home", none, {K::extended, 71}},
        {"end", "End", "End", none, {K::extended, 79}},
        {"page up", "PageUp", "PageUp", none, {K::extended, 73}},
        {"page down", "PageDown", "PageDown", none, {K::extended, 81}},
        {"insert", "Insert", "Insert", none, {K::extended, 82}},
        {"delete", "Delete", "Delete", none, {K::extended, 83}},

        // The keypad with Num Lock off gives the grey keys' names, with it on
        // the digits.
        {"keypad 8, num lock off", "ArrowUp", "Numpad8", none, {K::extended, 72}},
        {"keypad 7, num lock off", "Home", "Numpad7", none, {K::extended, 71}},
        {"keypad 3, num lock off", "PageDown", "Numpad3", none, {K::extended, 81}},
        {"keypad 0, num lock off", "Insert", "Numpad0", none, {K::extended, 82}},
        {"keypad point, num lock off", "Delete", "NumpadDecimal", none, {K::extended, 83}},
        {"keypad 5, num lock off", "Clear", "Numpad5", none, nothing},
        {"keypad 8, num lock on", "8", "Numpad8", none, {K::character, '8'}},
        {"keypad point, num lock on", ".", "NumpadDecimal", none, {K::character, '.'}},

        {"F1", "F1", "F1", none, {K::extended, 59}},
        {"F10", "F10", "F10", none, {K::extended, 68}},
        {"F11 is the browser's", "F11", "F11", none, nothing},
        {"F12 is the browser's", "F12", "F12", none, nothing},

        {"ctrl+a", "a", "KeyA", ctrl, {K::character, 1}},
        {"ctrl+shift+X", "X", "KeyX", ctrl, {K::character, 24}},
        {"ctrl+z is the host's undo", "z", "KeyZ", ctrl, {K::undo, 0}},
        {"ctrl+Z with Caps Lock is undo too", "Z", "KeyZ", ctrl, {K::undo, 0}},
        {"ctrl+shift+Z is the host's redo", "Z", "KeyZ", ctrl_shift, {K::redo, 0}},
        {"ctrl+shift+Y is redo as well", "Y", "KeyY", ctrl_shift, {K::redo, 0}},
        {"ctrl+y is the host's redo", "y", "KeyY", ctrl, {K::redo, 0}},
        {"undo by the layout's z (on the Y key in Germany)", "z", "KeyY", ctrl, {K::undo, 0}},
        {"undo by the key's place on a Cyrillic layout", "я", "KeyZ", ctrl, {K::undo, 0}},
        {"AltGr types z, not undo", "z", "KeyZ", altgr, {K::character, 'z'}},
        {"ctrl+letter by the key's place on a Cyrillic layout", "ф", "KeyA", ctrl, {K::character, 1}},
        {"ctrl+letter by the layout's letter (q on the A key)", "q", "KeyA", ctrl, {K::character, 17}},
        {"ctrl+digit is the browser's", "1", "Digit1", ctrl, nothing},

        {"AltGr types the layout's character", "@", "KeyQ", altgr, {K::character, '@'}},
        {"AltGr types a code-page letter", "é", "Digit2", altgr, {K::character, 0x82}},
        {"AltGr with a character the code page lacks", "€", "KeyE", altgr, nothing},
        {"AltGr itself", "AltGraph", "AltRight", altgr, nothing},

        {"alt+letter is the browser's", "f", "KeyF", alt, nothing},
        {"alt+capital is the browser's", "F", "KeyF", alt, nothing},
        {"alt+left is the browser's back", "ArrowLeft", "ArrowLeft", alt, nothing},
        {"alt+escape is the system's", "Escape", "Escape", alt, nothing},
        {"a Mac's Option+P types pi", "\u03C0", "KeyP", alt, {K::character, 0xE3}},
        {"a Mac's Option+S types the sharp s", "\u00DF", "KeyS", alt, {K::character, 0xE1}},
        {"meta+letter is the browser's", "c", "KeyC", meta, nothing},
        {"meta+enter is the browser's", "Enter", "Enter", meta, nothing},
        {"meta+arrow is the browser's", "ArrowLeft", "ArrowLeft", meta, nothing},
        {"meta+ctrl+letter is the browser's", "a", "KeyA", {true, false, true}, nothing},

        {"space", " ", "Space", none, {K::character, ' '}},
        {"small letter", "a", "KeyA", none, {K::character, 'a'}},
        {"capital letter", "Q", "KeyQ", none, {K::character, 'Q'}},
        {"digit", "0", "Digit0", none, {K::character, '0'}},
        {"tilde", "~", "Backquote", none, {K::character, '~'}},
        {"less-than", "<", "Comma", none, {K::character, '<'}},
        {"sigma", "σ", "KeyS", none, {K::character, 0xE5}},
        {"pi", "π", "KeyP", none, {K::character, 0xE3}},
        {"e acute", "é", "Digit2", none, {K::character, 0x82}},
        {"euro, not in the code page", "€", "KeyE", none, nothing},
        // The code page draws glyphs where the control codes are; typed, they
        // would act as Esc, Enter or Ctrl+Z in the program.
        {"left arrow glyph is not Esc", "←", "KeyZ", altgr, nothing},
        {"right arrow glyph is not Ctrl+Z", "→", "KeyI", altgr, nothing},
        {"note glyph is not Enter", "♪", "KeyN", none, nothing},
        {"house glyph is not DEL", "⌂", "KeyH", none, nothing},

        {"dead key", "Dead", "Quote", none, nothing},
        {"unidentified", "Unidentified", "", none, nothing},
        {"shift", "Shift", "ShiftLeft", none, nothing},
        {"control", "Control", "ControlLeft", ctrl, nothing},
        {"two characters at once", "ab", "KeyA", none, nothing},
    };
    // Typed characters map into the code page, é to 0x82 and σ to 0xE5; a character outside it,
    // such as €, gives nothing, and so does a key string of two characters.
    for (const auto& c : cases) {
        const KeyAction got = web::key_action(c.key, c.code, c.mods);
        // Kind and code are compared separately, so a failure shows which half differs.
        EXPECT_EQ(got.kind, c.want.kind) << c.what;
        // The cast to int makes a failure print numbers, not characters, for codes such as 27 or
        // 0x82.
        EXPECT_EQ(static_cast<int>(got.code), static_cast<int>(c.want.code)) << c.what;
    }
}

}  // namespace
}  // namespace orbi
