// The window's scaling: whole-factor enlargement then smoothing down,
// done on the CPU into the picture the window shows.
#include "hosts/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "machine/image.h"

namespace orbi {
namespace {

Image make_image(int w, int h, Rgb (*colour)(int x, int y)) {
    Image im;
    im.width = w;
    im.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) im.pixels.push_back(colour(x, y));
    return im;
}

uint32_t word(Rgb c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

int channel(uint32_t w, int shift) {
    return static_cast<int>((w >> shift) & 0xFF);
}

// The two steps done the plain way: a nearest enlargement by the smallest
// whole factor that reaches the output, then a linear sample of it at each
// output pixel's centre.
std::vector<uint32_t> reference(const Image& im, int out_w, int out_h) {
    const int fx = std::max(1, (out_w + im.width - 1) / im.width);
    const int fy = std::max(1, (out_h + im.height - 1) / im.height);
    const int big_w = im.width * fx, big_h = im.height * fy;
    auto big = [&](int x, int y) {
        x = std::clamp(x, 0, big_w - 1);
        y = std::clamp(y, 0, big_h - 1);
        return im.at(x / fx, y / fy);
    };
    std::vector<uint32_t> out;
    for (int y = 0; y < out_h; ++y) {
        const double v = std::max(0.0, (y + 0.5) * big_h / out_h - 0.5);
        const int y0 = static_cast<int>(v);
        const double ty = v - y0;
        for (int x = 0; x < out_w; ++x) {
            const double u = std::max(0.0, (x + 0.5) * big_w / out_w - 0.5);
            const int x0 = static_cast<int>(u);
            const double tx = u - x0;
            auto mix = [&](uint8_t Rgb::*c) {
                const double top = (1 - tx) * (big(x0, y0).*c) + tx * (big(x0 + 1, y0).*c);
                const double bottom = (1 - tx) * (big(x0, y0 + 1).*c) + tx * (big(x0 + 1, y0 + 1).*c);
                return static_cast<uint32_t>(std::lround((1 - ty) * top + ty * bottom));
            };
            out.push_back((mix(&Rgb::r) << 16) | (mix(&Rgb::g) << 8) | mix(&Rgb::b));
        }
    }
    return out;
}

TEST(SharpScaler, MatchesThePlainTwoStepScalingAtEverySize) {
    // Noise, so every tap and every channel is exercised.
    const Image noise = make_image(41, 23, [](int x, int y) {
        const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
        return Rgb{static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16)};
    });
    struct Case {
        int out_w, out_h;
        const char* what;
    };
    const Case cases[] = {
        {41, 23, "same size"}, {82, 46, "exactly twice"}, {100, 75, "2.4 x 3.3"},  {97, 61, "odd sizes"},
        {30, 17, "shrinking"}, {41, 80, "taller only"},   {200, 23, "wider only"}, {1, 1, "one pixel"},
    };
    // One scaler for all of them: it must redo its tables on each new size.
    SharpScaler scaler;
    for (const Case& c : cases) {
        std::vector<uint32_t> got(static_cast<size_t>(c.out_w) * static_cast<size_t>(c.out_h));
        scaler.scale(noise, c.out_w, c.out_h, got.data(), c.out_w * 4);
        const auto want = reference(noise, c.out_w, c.out_h);
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(channel(got[i], shift) - channel(want[i], shift)));
        EXPECT_LE(worst, 2) << c.what << ": a channel differs from the plain scaling by " << worst;
        EXPECT_EQ(got[0] >> 24, 0u) << c.what << ": the top byte stays clear";
    }
}

TEST(SharpScaler, WholeFactorsGiveSharpPixelsAndRowsKeepTheirHeight) {
    const Rgb white{255, 255, 255};
    // Stripes one pixel wide across, one pixel high down: the worst case for
    // uneven rows.
    const Image rows = make_image(640, 200, [](int, int y) { return y % 2 ? Rgb{} : Rgb{255, 255, 255}; });
    const Image cols = make_image(320, 240, [](int x, int) { return x % 2 ? Rgb{} : Rgb{255, 255, 255}; });
    SharpScaler scaler;

    // 320 x 240 to 960 x 720 is three times both ways: nothing is blended.
    std::vector<uint32_t> out(960 * 720);
    scaler.scale(cols, 960, 720, out.data(), 960 * 4);
    int blended = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x) {
            const uint32_t want = (x / 3) % 2 ? 0u : word(white);
            blended += out[static_cast<size_t>(y) * 960 + x] != want;
        }
    EXPECT_EQ(blended, 0) << "a whole factor is a plain enlargement";

    // 640 x 200 to 960 x 720: 3.6 lines a row. Every row is 2 to 4 clean
    // lines, with at most one blended line between two rows (a smooth step
    // straight from 200 lines would blur every line).
    scaler.scale(rows, 960, 720, out.data(), 960 * 4);
    std::vector<int> run;  // clean lines per stripe, in order
    uint32_t last = 1;     // neither colour
    int blends_in_a_row = 0;
    for (int y = 0; y < 720; ++y) {
        const uint32_t v = out[static_cast<size_t>(y) * 960 + 480];
        const bool clean = v == 0 || v == word(white);
        if (!clean) {
            ++blends_in_a_row;
            EXPECT_LE(blends_in_a_row, 1) << "line " << y << ": two blended lines running";
            last = 1;
            continue;
        }
        blends_in_a_row = 0;
        if (v == last)
            ++run.back();
        else
            run.push_back(1);
        last = v;
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(out[static_cast<size_t>(y) * 960 + x], v) << "line " << y << " is one colour across";
    }
    ASSERT_EQ(run.size(), 200u) << "every source row shows";
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_GE(run[i], 2) << "row " << i;
        EXPECT_LE(run[i], 4) << "row " << i;
    }
}

TEST(SharpScaler, WritesOnlyThePictureWhenRowsHavePadding) {
    const Image grey = make_image(16, 10, [](int, int) { return Rgb{0x80, 0x40, 0x20}; });
    constexpr int w = 24, h = 15, pitch_words = 32;
    std::vector<uint32_t> out(static_cast<size_t>(pitch_words) * h, 0xDEADBEEFu);
    SharpScaler scaler;
    scaler.scale(grey, w, h, out.data(), pitch_words * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < pitch_words; ++x) {
            const uint32_t want = x < w ? 0x804020u : 0xDEADBEEFu;
            ASSERT_EQ(out[static_cast<size_t>(y) * pitch_words + x], want)
                << "(" << x << ", " << y << ")" << (x < w ? " in the picture" : " in the padding");
        }
}

}  // namespace
}  // namespace orbi
