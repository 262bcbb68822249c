#pragma once
// The mouse as the int 33h driver shows it: a pointer in a 640 x 200 virtual
// screen moved by host motion, buttons 0 left, 1 right, 2 middle, and per-
// button release counts since the last query.
#include <array>

namespace orbi {

struct MouseState {
    int x = 0, y = 0;
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle held
};

class Mouse {
public:
    explicit Mouse(bool installed) : installed_(installed) {}

    // Function 0: true when a driver answers; pointer to the centre, counts cleared.
    bool reset();
    // Function 3.
    MouseState state() const { return s_; }
    // Function 4 (clamped to the virtual screen).
    void set_position(int x, int y);
    // Function 6: releases of button b since the last query, then zeroed.
    int release_count(int b);

    // Host side.
    bool installed() const { return installed_; }
    void move_by(int dx, int dy);
    void press(int b);
    void release(int b);
    void click(int b) {
        press(b);
        release(b);
    }

private:
    bool installed_;
    MouseState s_{320, 100, 0};
    std::array<int, 3> releases_{};
};

}  // namespace orbi
