/*
 * Scales a frame in two passes: each source row is first stretched across into wide_ using the
 * column taps, then each output row is copied from one of those rows or blended from two using the
 * row taps. The taps come from taps(), which places every output pixel on a whole-factor
 * enlargement of the source and maps it back to source pixels. Taps and wide_ are kept until an
 * input or output size changes. Pixels travel as packed 0x00RRGGBB words and are blended by mix().
 */
#include "hosts/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "machine/image.h"

namespace orbi {

namespace {

uint32_t pack(const Rgb& c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Both pixels' channels mixed at once: red and blue in one word, green in
// another, so a channel never carries into its neighbour.
uint32_t mix(uint32_t p, uint32_t q, uint32_t wb) {
    // wa + wb is 256, so each channel's weighted sum stays at most 255 × 256 and fits in its 16
    // bits before the shift.
    const uint32_t wa = 256 - wb;
    const uint32_t rb = ((p & 0xFF00FFu) * wa + (q & 0xFF00FFu) * wb) >> 8;
    const uint32_t g = ((p & 0x00FF00u) * wa + (q & 0x00FF00u) * wb) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::taps(int in, int out) {
    std::vector<Tap> t(static_cast<size_t>(std::max(out, 0)));
    if (in <= 0 || out <= 0) return t;
    // The whole-factor enlargement that reaches at least the output size;
    // the smoothing step then samples it at pixel centres.
    const int factor = std::max(1, (out + in - 1) / in);
    const int wide = in * factor;
    const double step = static_cast<double>(wide) / out;
    for (int i = 0; i < out; ++i) {
        const double u = std::max(0.0, (i + 0.5) * step - 0.5);
        const int i0 = std::min(static_cast<int>(u), wide - 1);
        const int i1 = std::min(i0 + 1, wide - 1);
        Tap& tap = t[static_cast<size_t>(i)];
        tap.a = i0 / factor;
        tap.b = i1 / factor;
        // When both wide positions fall in the same source pixel, nothing is blended.
        tap.weight_b = tap.a == tap.b ? 0 : static_cast<uint32_t>(std::lround((u - i0) * 256));
        // Rounding can reach 256, which would leave no weight for a; such a tap becomes a plain
        // copy of b.
        if (tap.weight_b == 256) {
            tap.a = tap.b;
            tap.weight_b = 0;
        }
    }
    return t;
}

void SharpScaler::scale(const Image& frame, int out_w, int out_h, uint32_t* out, int pitch) {
    if (frame.width <= 0 || frame.height <= 0 || out_w <= 0 || out_h <= 0) return;
    // Taps and the row buffer are rebuilt only when a size changes; otherwise the ones from the
    // previous frame are reused.
    if (frame.width != in_w_ || frame.height != in_h_ || out_w != out_w_ || out_h != out_h_) {
        cols_ = taps(frame.width, out_w);
        rows_ = taps(frame.height, out_h);
        in_w_ = frame.width;
        in_h_ = frame.height;
        out_w_ = out_w;
        out_h_ = out_h;
        wide_.assign(static_cast<size_t>(out_w) * static_cast<size_t>(frame.height), 0);
    }

    const size_t w = static_cast<size_t>(out_w);
    // First pass: each source row is scaled across once, because several output rows may read the
    // same one.
    for (int y = 0; y < frame.height; ++y) {
        const Rgb* src = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width);
        uint32_t* dst = wide_.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) {
            const Tap& t = cols_[x];
            const uint32_t a = pack(src[t.a]);
            dst[x] = t.weight_b == 0 ? a : mix(a, pack(src[t.b]), t.weight_b);
        }
    }

    auto* row_out = reinterpret_cast<unsigned char*>(out);
    for (int y = 0; y < out_h; ++y, row_out += pitch) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        const uint32_t* a = wide_.data() + static_cast<size_t>(t.a) * w;
        auto* dst = reinterpret_cast<uint32_t*>(row_out);
        // A zero weight means the output row is one scaled row unchanged, so it is copied whole.
        if (t.weight_b == 0) {
            std::memcpy(dst, a, w * sizeof(uint32_t));
            continue;
        }
        const uint32_t* b = wide_.data() + static_cast<size_t>(t.b) * w;
        for (size_t x = 0; x < w; ++x) dst[x] = mix(a[x], b[x], t.weight_b);
    }
}

}  // namespace orbi
