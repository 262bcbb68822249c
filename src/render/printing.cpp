/*
 * Sends a screen rectangle to the printer as bit-image bands: ESC '1', then each band is an ESC
 * 'K' header giving its column count, one byte per pixel column (top row in the high bit), and CR
 * LF. On wide rectangles each eight-row band is sent as two passes of four rows, each row filling
 * two adjacent bits.
 */
#include "render/printing.h"

#include <cstdint>

namespace orbi {
namespace {

// The count goes low byte first: 640 columns gives 128 then 2.
void band_header(Printer& p, int count) {
    p.write(27);
    p.write('K');
    p.write(static_cast<uint8_t>(count % 256));
    p.write(static_cast<uint8_t>(count / 256));
}

void line_end(Printer& p) {
    p.write(13);
    p.write(10);
}

}  // namespace

Status dump_area(Pc& pc, int x1, int y1, int x2, int y2) {
    Graphics& g = pc.graphics;
    Printer& p = pc.printer;
    // Spans are inclusive, so x1 = 0 and x2 = 639 give w = 639 and w + 1 = 640 columns.
    const int w = static_cast<int16_t>(x2 - x1);
    const int h = static_cast<int16_t>(y2 - y1);
    g.set_viewport(x1, y1, x2, y2, false);
    auto ink = [&](int x, int y) { return g.get_pixel(x, y) != 0; };

    p.write(27);
    p.write('1');
    if (w > 320) {
        // There are h / 8 + 1 bands, so the last band can read up to seven rows past the
        // rectangle.
        for (int j = 0; j <= h / 8; ++j) {
            for (int half = 0; half < 2; ++half) {
                band_header(p, w + 1);
                int top = 8 * j + 4 * half;
                for (int x = 0; x <= w; ++x) {
                    uint8_t b = 0;
                    for (int d = 0; d < 4; ++d)
                        if (ink(x, top + d)) b |= static_cast<uint8_t>(0xC0 >> (2 * d));
                    p.write(b);
                }
                line_end(p);
            }
        }
    } else {
        for (int j = 0; j <= h / 8; ++j) {
            band_header(p, w + 1);
            for (int x = 0; x <= w; ++x) {
                uint8_t b = 0;
                for (int d = 0; d < 8; ++d)
                    if (ink(x, 8 * j + d)) b |= static_cast<uint8_t>(0x80 >> d);
                p.write(b);
            }
            line_end(p);
        }
    }
    return p.flush();
}

}  // namespace orbi
