#pragma once
// What a key press on the host becomes: a key for the emulated keyboard (a
// character, or an extended key's scan code), a host key that never reaches
// the program, or nothing. Each backend has its own table from its key
// events to this.
#include <cstdint>

namespace orbi {

struct KeyAction {
    enum class Kind {
        none,                // the key gives nothing here
        character,           // push_char(code)
        extended,            // push_extended(code)
        toggle_full_screen,  // host key, never reaches the program
        save_screen,         // host key, never reaches the program
        undo,                // host key: Pc::request_host_action(HostAction::undo)
        redo,                // host key: Pc::request_host_action(HostAction::redo)
    };
    Kind kind = Kind::none;
    uint8_t code = 0;

    static constexpr KeyAction character(uint8_t c) { return {Kind::character, c}; }
    static constexpr KeyAction extended(uint8_t scan_code) { return {Kind::extended, scan_code}; }
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

}  // namespace orbi
