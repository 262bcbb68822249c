/*
 * Steers the animation. spin_key turns a key into step changes or a SpinAction for the loop to
 * carry out. advance then moves both angles by their steps every frame.
 */
#include "viewer/spin.h"

#include "machine/keyboard.h"
#include "viewer/sine_table.h"

namespace orbi::viewer {
namespace {

// Steps are only -1, 0 or +1, so 180 wraps to 0 and -1 wraps to 179.
int wrap_index(int i) {
    if (i > k_angle_steps - 1) return 0;
    if (i < 0) return k_angle_steps - 1;
    return i;
}

}  // namespace

void advance(Spin& s) {
    s.a = wrap_index(s.a + s.sa);
    s.b = wrap_index(s.b + s.sb);
}

SpinAction spin_key(Spin& s, ViewerKey k) {
    if (k.extended()) {
        switch (k.scan) {
            // Each arrow sets one step and zeroes the other, so only one axis turns at a time.
            case scan::up: s.sb = -1, s.sa = 0; break;
            case scan::down: s.sb = +1, s.sa = 0; break;
            case scan::left: s.sa = -1, s.sb = 0; break;
            case scan::right: s.sa = +1, s.sb = 0; break;
            case scan::end: return SpinAction::wait_key;
            default: break;
        }
        return SpinAction::none;
    }
    switch (k.ch) {
        case '+': return SpinAction::zoom_in;
        case '-': return SpinAction::zoom_out;
        // Space is stored in last_key, and the animation loop tests last_key to stop.
        case ' ': s.last_key = ' '; return SpinAction::leave;
        default: return SpinAction::none;
    }
}

}  // namespace orbi::viewer
