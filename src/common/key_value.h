#pragma once
// The key values the command loop and the menus work with. The order of the
// alternatives is also their tag number (starting at 1) wherever key values
// are stored or compared.
#include <cstdint>
#include <string>

namespace orbi {

enum class KeyTag : uint8_t {
    cr = 1,
    esc,
    space,
    brk,
    tab,
    btab,
    del,
    bdel,
    ins,
    end,
    home,
    up,
    down,
    left,
    right,
    ch,
    other
};

struct KeyValue {
    KeyTag tag = KeyTag::other;
    uint8_t c = 0;  // only meaningful for KeyTag::ch (a code page 437 byte)

    static constexpr KeyValue of(KeyTag t) { return KeyValue{t, 0}; }
    static constexpr KeyValue character(uint8_t ch) { return KeyValue{KeyTag::ch, ch}; }

    bool is_char(uint8_t ch) const { return tag == KeyTag::ch && c == ch; }
    friend bool operator==(const KeyValue& a, const KeyValue& b) {
        return a.tag == b.tag && (a.tag != KeyTag::ch || a.c == b.c);
    }
};

// For test messages.
std::string to_string(const KeyValue& k);

}  // namespace orbi
