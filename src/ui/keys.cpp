/*
 * Turns keyboard bytes and mouse activity into KeyValues. The keyboard is always polled first. The
 * mouse is asked only after init_mouse has found a driver and set the session flag. The mouse
 * pointer is kept at (100, 100), so each push past 30 units becomes one arrow key.
 * read_command_key also lets the PC hand over a host action while it waits.
 */
#include "ui/keys.h"

#include "common/cp437.h"
#include "machine/keyboard.h"

namespace orbi {
namespace {

constexpr int k_centre = 100;

std::optional<KeyValue> from_keyboard(Pc& pc) {
    if (!pc.key_waiting()) return std::nullopt;
    uint8_t c = pc.read_char();
    // A zero byte starts an extended key, and the scan code is the second byte. Any key but the
    // four arrows gives nullopt, so read_key keeps waiting.
    if (c == 0) {
        switch (pc.read_char()) {
            case scan::up: return KeyValue::of(KeyTag::up);
            case scan::left: return KeyValue::of(KeyTag::left);
            case scan::right: return KeyValue::of(KeyTag::right);
            case scan::down: return KeyValue::of(KeyTag::down);
            default: return std::nullopt;
        }
    }
    if (c == 13) return KeyValue::of(KeyTag::cr);
    if (c == 32) return KeyValue::of(KeyTag::space);
    if (c == 27) return KeyValue::of(KeyTag::esc);
    // Any other byte becomes an upper-cased character, so 'a' and 'A' pick the same item.
    return KeyValue::character(cp437::upper(c));
}

std::optional<KeyValue> from_mouse(Pc& pc) {
    // A button release counts before any movement: buttons 0, 1 and 2 give cr, space and esc.
    static constexpr KeyTag button_keys[3] = {KeyTag::cr, KeyTag::space, KeyTag::esc};
    for (int b = 0; b < 3; ++b)
        if (pc.mouse.release_count(b) > 0) return KeyValue::of(button_keys[b]);

    struct Step {
        bool (*applies)(const MouseState&);
        KeyTag key;
    };
    static constexpr Step steps[] = {
        {[](const MouseState& m) { return m.x > k_centre + 30; }, KeyTag::right},
        {[](const MouseState& m) { return m.x < k_centre - 30; }, KeyTag::left},
        {[](const MouseState& m) { return m.y > k_centre + 30; }, KeyTag::down},
        {[](const MouseState& m) { return m.y < k_centre - 30; }, KeyTag::up},
    };
    // Horizontal steps are tested before vertical ones, and only while no button is held. So a
    // diagonal push gives left or right, and the re-centring drops its vertical part.
    for (const auto& st : steps) {
        MouseState m = pc.mouse.state();
        if (m.buttons == 0 && st.applies(m)) {
            // For example, x = 140 gives right and puts the pointer back at 100, so the next step
            // needs another 30-unit move.
            pc.mouse.set_position(k_centre, k_centre);
            return KeyValue::of(st.key);
        }
    }
    return std::nullopt;
}

}  // namespace

void init_mouse(Session& s) {
    if (!s.pc.mouse.reset()) return;
    s.pc.mouse.set_position(k_centre, k_centre);
    s.priv.mouse = true;
}

KeyValue read_key(Session& s) {
    for (;;) {
        if (auto k = from_keyboard(s.pc)) return *k;
        if (s.priv.mouse) {
            if (auto k = from_mouse(s.pc)) return *k;
        }
    }
}

CommandInput read_command_key(Session& s) {
    struct OpenForHostActions {
        Pc& pc;
        // Host actions are open only while this guard lives; the destructor closes them on every
        // return.
        explicit OpenForHostActions(Pc& p) : pc(p) { pc.set_host_actions_open(true); }
        ~OpenForHostActions() { pc.set_host_actions_open(false); }
    } open{s.pc};
    for (;;) {
        if (auto k = from_keyboard(s.pc)) return {std::nullopt, *k};
        // An action comes from the keyboard test's poll, and before any
        // further poll could bring keys typed after it.
        if (auto a = s.pc.take_host_action()) return {a, {}};
        if (s.priv.mouse) {
            if (auto k = from_mouse(s.pc)) return {std::nullopt, *k};
        }
    }
}

void wait_for_keyboard_key(Session& s) {
    // An extended key comes as two bytes; reading the second keeps it from counting as a later
    // key.
    if (s.pc.read_char() == 0) s.pc.read_char();
}

}  // namespace orbi
