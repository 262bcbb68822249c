// The one table of named keys, and every backend against it: a key script,
// the page and the window each give the PC what the table says, and what
// the table says is what a PC keyboard gives.
#include "hosts/input/key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hosts/input/key_script.h"
#include "machine/host_action.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/web/dom_keys.h"

namespace orbi {
namespace {

using K = KeyAction::Kind;

// The PC's values, from the PC BIOS keyboard services rather than from our
// code: the ASCII control codes, and the scan codes of the extended keys.
TEST(KeyNames, TheScriptNamesGiveThePcKeyboardsValues) {
    struct Case {
        const char* name;
        K kind;
        int code;
    };
    // Codes are written as int and narrowed to the uint8_t that KeyAction holds when compared, so
    // each value must fit in a byte; undo and redo carry code 0.
    const Case cases[] = {
        {"enter", K::character, 13}, {"cr", K::character, 13},   {"esc", K::character, 27},
        {"bs", K::character, 8},     {"tab", K::character, 9},   {"space", K::character, 32},
        {"lt", K::character, 60},    {"up", K::extended, 72},    {"down", K::extended, 80},
        {"left", K::extended, 75},   {"right", K::extended, 77}, {"home", K::extended, 71},
        {"end", K::extended, 79},    {"pgup", K::extended, 73},  {"pgdn", K::extended, 81},
        {"ins", K::extended, 82},    {"del", K::extended, 83},   {"f1", K::extended, 59},
        {"f2", K::extended, 60},     {"f5", K::extended, 63},    {"f9", K::extended, 67},
        {"f10", K::extended, 68},    {"undo", K::undo, 0},       {"redo", K::redo, 0},
    };
    for (const Case& c : cases) {
        // by_script_name returns a pointer into the table, or null for a name it does not know.
        const keys::KeyName* k = keys::by_script_name(c.name);
        ASSERT_NE(k, nullptr) << c.name;
        EXPECT_EQ(k->action, (KeyAction{c.kind, static_cast<uint8_t>(c.code)})) << c.name;
    }
    // Lookups match exactly: there is no f11 entry, no case folding, and an empty name matches
    // nothing.
    EXPECT_EQ(keys::by_script_name("f11"), nullptr) << "the PC's keyboard has ten function keys";
    EXPECT_EQ(keys::by_script_name("Up"), nullptr) << "script names are lower case";
    EXPECT_EQ(keys::by_script_name(""), nullptr);
    // Entries with no page key hold an empty dom_key, so an empty lookup must not land on any of
    // them.
    EXPECT_EQ(keys::by_dom_key(""), nullptr);
}

// Each key once: no name stands for two keys in any backend's list.
TEST(KeyNames, EachNameIsOneKey) {
    // There is one set per backend's names, and script names share their set with the aliases, so
    // an alias cannot clash with another key's script name.
    std::set<std::string> script, dom, sdl;
    for (const keys::KeyName& k : keys::all()) {
        EXPECT_TRUE(script.insert(std::string(k.script)).second) << k.script;
        if (!k.script_alias.empty()) {
            EXPECT_TRUE(script.insert(std::string(k.script_alias)).second) << k.script;
        }
        // An empty field means the key has no name in that backend; it is skipped, so many keys
        // may leave it empty.
        if (!k.dom_key.empty()) {
            EXPECT_TRUE(dom.insert(std::string(k.dom_key)).second) << k.dom_key;
        }
        // The main, second and keypad window names share one set, so a keypad scan code cannot
        // also be another key's main one.
        for (std::string_view n : {k.sdl_scancode, k.sdl_scancode_also, k.sdl_keypad_scancode})
            if (!n.empty()) {
                EXPECT_TRUE(sdl.insert(std::string(n)).second) << n;
            }
    }
}

// The key script, the page and the window, key by key: each gives the PC
// the table's value, so a key cannot differ between them.
TEST(KeyNames, EveryBackendGivesThePcTheTablesValue) {
    for (const keys::KeyName& k : keys::all()) {
        SCOPED_TRACE(std::string(k.script));
        // The script name and its alias must each parse on their own.
        for (std::string_view name : {k.script, k.script_alias}) {
            if (name.empty()) continue;
            // Angle brackets around the name make a one-token script; "test" is only the file name
            // that errors report.
            auto parsed = parse_key_script("<" + std::string(name) + ">", "test");
            ASSERT_TRUE(parsed.ok()) << parsed.error().message;
            ASSERT_EQ(parsed->size(), 1u);
            const ScriptItem& item = parsed->front();
            // Characters must parse to key items, extended keys to extended_key items, and undo or
            // redo to host_action items; any other kind in the table fails here.
            switch (k.action.kind) {
                case K::character: EXPECT_EQ(item.kind, ScriptItem::Kind::key); break;
                case K::extended: EXPECT_EQ(item.kind, ScriptItem::Kind::extended_key); break;
                case K::undo:
                case K::redo: EXPECT_EQ(item.kind, ScriptItem::Kind::host_action); break;
                default: ADD_FAILURE() << "a key the PC cannot be given";
            }
            // A host action's item code is the HostAction value, not the table's code, which is 0
            // for both; every other item carries the table's code as it is.
            if (k.action.kind == K::undo)
                EXPECT_EQ(item.code, static_cast<uint8_t>(HostAction::undo));
            else if (k.action.kind == K::redo)
                EXPECT_EQ(item.code, static_cast<uint8_t>(HostAction::redo));
            else
                EXPECT_EQ(item.code, k.action.code);
        }
        if (!k.dom_key.empty()) {
            // Comparing pointers checks that the page's lookup returns this very entry, not an
            // equal one elsewhere.
            EXPECT_EQ(keys::by_dom_key(k.dom_key), &k) << "what the page asks (orbi_key_named)";
            // An empty code string and no modifiers leave the key string alone to decide.
            EXPECT_EQ(web::key_action(k.dom_key, "", {}), k.action) << k.dom_key;
        }
        for (std::string_view name : {k.sdl_scancode, k.sdl_scancode_also}) {
            if (name.empty()) continue;
            // The string_view is copied into a std::string to get a terminated C string;
            // SDL_GetScancodeFromName gives SDL_SCANCODE_UNKNOWN for a name it does not know.
            const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(name).c_str());
            ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN) << "not a window key name: " << name;
            // With SDLK_UNKNOWN as the key code the scan code alone decides; main keys must give
            // the same action whether or not Num Lock is on.
            EXPECT_EQ(sdl::key_action(sc, SDLK_UNKNOWN, {}), k.action) << name;
            EXPECT_EQ(sdl::key_action(sc, SDLK_UNKNOWN, {false, false, true}), k.action)
                << name << ", Num Lock";
        }
        if (!k.sdl_keypad_scancode.empty()) {
            const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(k.sdl_keypad_scancode).c_str());
            ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN) << "not a window key name: " << k.sdl_keypad_scancode;
            EXPECT_EQ(sdl::key_action(sc, SDLK_UNKNOWN, {}), k.action) << k.sdl_keypad_scancode;
            // A keypad key gives the table's action only with Num Lock off; with it on the result
            // is the default KeyAction, and the digit arrives as text instead.
            EXPECT_EQ(sdl::key_action(sc, SDLK_UNKNOWN, {false, false, true}), KeyAction{})
                << k.sdl_keypad_scancode << " with Num Lock types a digit, as text";
        }
    }
}

// The window library's names are its own: the scan codes they stand for.
TEST(KeyNames, WindowNamesAreTheWindowLibrarysKeys) {
    // Checks the table's window names against SDL's own scan codes, so a name that SDL reads as
    // some other key fails here, even though the test above only checks the names against the
    // table.
    struct Case {
        const char* script;
        SDL_Scancode key, keypad;
    };
    const Case cases[] = {
        {"enter", SDL_SCANCODE_RETURN, SDL_SCANCODE_UNKNOWN},
        {"esc", SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
        {"bs", SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
        {"tab", SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
        {"up", SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
        {"down", SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},
        {"left", SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
        {"right", SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},
        {"home", SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7},
        {"end", SDL_SCANCODE_END, SDL_SCANCODE_KP_1},
        {"pgup", SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9},
        {"pgdn", SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3},
        {"ins", SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0},
        {"del", SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD},
        {"f1", SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN},
        {"f10", SDL_SCANCODE_F10, SDL_SCANCODE_UNKNOWN},
    };
    for (const Case& c : cases) {
        const keys::KeyName* k = keys::by_script_name(c.script);
        ASSERT_NE(k, nullptr) << c.script;
        EXPECT_EQ(SDL_GetScancodeFromName(std::string(k->sdl_scancode).c_str()), c.key) << c.script;
        // Keys with no keypad twin carry SDL_SCANCODE_UNKNOWN in their case and skip the keypad
        // check.
        if (c.keypad != SDL_SCANCODE_UNKNOWN) {
            EXPECT_EQ(SDL_GetScancodeFromName(std::string(k->sdl_keypad_scancode).c_str()), c.keypad)
                << c.script;
        }
    }
    // The loop has already asserted that enter exists, so this lookup is not null; enter's second
    // window name must be the keypad's Enter.
    EXPECT_EQ(SDL_GetScancodeFromName(std::string(keys::by_script_name("enter")->sdl_scancode_also).c_str()),
              SDL_SCANCODE_KP_ENTER);
}

}  // namespace
}  // namespace orbi
