#include "render/cross.h"

#include "common/int16.h"

namespace orbi {

void draw_cross(Session& s, int16_t u, int16_t v, int16_t d, int colour) {
    Graphics& g = s.pc.graphics;
    const double mx = g.max_x(), my = g.max_y();
    // The sums are 16-bit like the model's coordinates; the scaling is real.
    int16_t xa = round16(wrap16(u + d + 1200) * mx / 32000);
    int16_t xb = round16(wrap16(u - d + 1200) * mx / 32000);
    int16_t ya = round16(my - wrap16(v - d - 1500) * my / 24000);
    int16_t yb = round16(my - wrap16(v + d - 1500) * my / 24000);
    g.set_colour(colour);
    g.line(xa, ya, xb, yb);
    g.line(xa, yb, xb, ya);
    g.set_colour(1);
}

}  // namespace orbi
