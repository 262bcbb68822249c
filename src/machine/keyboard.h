#pragma once
// The keyboard buffer: bytes as DOS delivers them, a character or 0 followed
// by a scan code (Up 72, Down 80, Left 75, Right 77, Home 71, End 79, PgUp
// 73, PgDn 81, Ins 82, Del 83, F1..F10 59..68).
#include <cstdint>
#include <deque>

namespace orbi {

namespace scan {
constexpr uint8_t up = 72, down = 80, left = 75, right = 77, home = 71, end = 79, pgup = 73, pgdn = 81,
                  ins = 82, del = 83, f1 = 59, f10 = 68;
}

class Keyboard {
public:
    void push_char(uint8_t c) { buf_.push_back(c); }
    void push_extended(uint8_t scan_code) {
        buf_.push_back(0);
        buf_.push_back(scan_code);
    }
    bool has_key() const { return !buf_.empty(); }
    uint8_t pop() {
        uint8_t c = buf_.front();
        buf_.pop_front();
        return c;
    }
    void clear() { buf_.clear(); }

private:
    std::deque<uint8_t> buf_;
};

}  // namespace orbi
