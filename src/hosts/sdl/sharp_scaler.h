#pragma once
// Scales the emulated display to the window's 4:3 rectangle on the CPU, in
// the look the window has always had: every source pixel enlarged by whole
// factors (nearest), then smoothed down to the exact size. 640 x 200 is
// stretched 2.4 times as much vertically as across; done this way every
// source row gets the same height give or take one blended line, and the
// pixels stay sharp.
//
// The taps for each output column and row depend only on the sizes, so
// they are worked out again only when a size changes; a frame then costs
// one pass across each source row and one blend per output pixel, with no
// render targets and nothing read back from the renderer.
#include <cstdint>
#include <vector>

namespace orbi {

struct Image;

class SharpScaler {
public:
    // Writes `frame` scaled to out_w x out_h as 0x00RRGGBB words into
    // `out`, rows `pitch` bytes apart. Does nothing for an empty frame or
    // output.
    void scale(const Image& frame, int out_w, int out_h, uint32_t* out, int pitch);

    // Where an output column (or row) samples the source: the mix of two
    // neighbouring source pixels, `weight_b` of 256 from `b`.
    struct Tap {
        int a = 0, b = 0;
        uint32_t weight_b = 0;
    };
    // The taps for `out` pixels taken from `in`, as the two-step scaling
    // places them; exposed for tests.
    static std::vector<Tap> taps(int in, int out);

private:
    std::vector<Tap> cols_, rows_;
    int in_w_ = 0, in_h_ = 0, out_w_ = 0, out_h_ = 0;
    // Every source row already scaled across.
    std::vector<uint32_t> wide_;
};

}  // namespace orbi
