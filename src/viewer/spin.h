#pragma once
// The state of one animation and the keys that steer it. A and B are angle
// indices (0 .. 179) about the vertical and the horizontal axis; SA and SB
// their steps per frame (-1, 0 or +1), and exactly one of them turns at a
// time. The last key read decides when the animation ends (Space).
#include <cstdint>
#include <vector>

#include "viewer/atom_table.h"
#include "viewer/keys.h"

namespace orbi::viewer {

struct Spin {
    int a = 0, b = 0;
    int sa = +1, sb = 0;
    uint8_t last_key = 'n';
    friend bool operator==(const Spin&, const Spin&) = default;
};

// One frame on: A by SA, then B by SB, each wrapping within 0 .. 179.
void advance(Spin& s);

// The page the frame is drawn on and then shown: (A + B) mod 2, which
// alternates every frame because 180 is even.
inline int drawing_page(const Spin& s) {
    return (s.a + s.b) % 2;
}

enum class SpinAction {
    none,      // nothing more to do (a direction may have changed)
    wait_key,  // End: stop until a further key, whose character becomes the last key
    zoom_in,   // '+'
    zoom_out,  // '-'
    leave,     // Space: back to the file list
};

// The rule of one key during the animation: arrows set the steps (Up SB
// -1, Down SB +1, Left SA -1, Right SA +1, the other step 0), End asks for
// a further key, '+' and '-' zoom, Space leaves; anything else does
// nothing.
SpinAction spin_key(Spin& s, ViewerKey k);

}  // namespace orbi::viewer
