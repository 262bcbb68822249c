#include "hosts/web/dom_keys.h"

#include "common/cp437.h"
#include "common/utf8.h"
#include "hosts/input/key_names.h"
#include "machine/keyboard.h"

namespace orbi::web {
namespace {

constexpr auto ch = KeyAction::character;

// The one code point of a UTF-8 string, or 0 when it holds more or less,
// or is not well-formed.
char32_t single_code_point(std::string_view s) {
    if (s.empty()) return 0;
    const utf8::Step step = utf8::char_at(s, 0);
    return step.ch && step.ch->length == s.size() ? step.ch->code_point : 0;
}

}  // namespace

KeyAction key_action(std::string_view key, std::string_view code, KeyMods mods) {
    // The browser's own shortcuts on a Mac, and the system's elsewhere.
    if (mods.meta) return {};
    if (key == "Enter" && mods.alt) return {KeyAction::Kind::toggle_full_screen, 0};
    // Alt with the grey keys is the browser's (Alt+Left goes back a page).
    const bool alt_only = mods.alt && !mods.ctrl;
    if (const keys::KeyName* named = keys::by_dom_key(key)) {
        // The function keys reach the program with Alt too.
        const bool function_key = named->action.kind == KeyAction::Kind::extended &&
                                  named->action.code >= scan::f1 && named->action.code <= scan::f10;
        return alt_only && !function_key ? KeyAction{} : named->action;
    }
    // F11 and F12 are the browser's.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') return {};
    // DOS gives the control character for Ctrl+letter, whatever the layout
    // puts on the key; AltGr is reported as Ctrl+Alt and types characters,
    // so Ctrl+Alt is left to the character below. Ctrl+Z and Ctrl+Y are the
    // host's Undo and Redo (Ctrl+Shift+Z Redo too, as elsewhere), which the
    // program never sees.
    if (mods.ctrl && !mods.alt) {
        const char32_t cp = single_code_point(key);
        int letter = -1;  // 0 for A
        if (cp >= 'a' && cp <= 'z')
            letter = static_cast<int>(cp - 'a');
        else if (cp >= 'A' && cp <= 'Z')
            letter = static_cast<int>(cp - 'A');
        else if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
            letter = code[3] - 'A';
        if (letter < 0) return {};
        if (letter == 'Z' - 'A') return {mods.shift ? KeyAction::Kind::redo : KeyAction::Kind::undo, 0};
        if (letter == 'Y' - 'A') return {KeyAction::Kind::redo, 0};
        return ch(static_cast<uint8_t>(letter + 1));
    }
    const char32_t cp = single_code_point(key);
    // Alt+letter is the browser's menu key; but the Option key of a Mac is
    // reported as Alt and types the characters beyond ASCII (Option+P is
    // "π"), which are the ones a student needs it for.
    if (alt_only && cp < 0x80) return {};
    if (cp < 0x20 || cp == 0x7F) return {};
    // The code page draws glyphs at the places of the control codes ("←" at
    // 27, "♪" at 13); typed, such a glyph would act as Esc or Enter.
    const auto b = cp437::from_unicode(cp);
    if (!b || *b < 0x20 || *b == 0x7F) return {};
    return ch(*b);
}

}  // namespace orbi::web
