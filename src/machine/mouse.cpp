/*
 * Holds the pointer and button state that host calls feed and the program's driver queries read;
 * every path that moves the pointer clamps it to 0..639 and 0..199.
 */
#include "machine/mouse.h"

#include <algorithm>
#include <cstdint>

namespace orbi {

bool Mouse::reset() {
    // Without a driver nothing changes, release counts included.
    if (!installed_) return false;
    s_ = MouseState{320, 100, 0};
    releases_ = {};
    return true;
}

void Mouse::set_position(int x, int y) {
    s_.x = std::clamp(x, 0, 639);
    s_.y = std::clamp(y, 0, 199);
}

int Mouse::release_count(int b) {
    if (b < 0 || b > 2) return 0;
    int n = releases_[b];
    releases_[b] = 0;
    return n;
}

void Mouse::move_by(int dx, int dy) {
    // Summed in 64 bits: a wild host delta must not overflow.
    auto clamped = [](int64_t v, int hi) { return static_cast<int>(std::clamp<int64_t>(v, 0, hi)); };
    set_position(clamped(int64_t{s_.x} + dx, 639), clamped(int64_t{s_.y} + dy, 199));
}

void Mouse::press(int b) {
    if (b >= 0 && b <= 2) s_.buttons |= 1 << b;
}

void Mouse::release(int b) {
    if (b < 0 || b > 2) return;
    s_.buttons &= ~(1 << b);
    // Counted even when the button was not held, so click always adds one.
    ++releases_[b];
}

}  // namespace orbi
