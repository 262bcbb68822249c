// The printer dump's byte stream.
#include "render/printing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/harness.h"

namespace orbi {
namespace {

using testing::Harness;

std::vector<uint8_t> dump(Harness& h, int x1, int y1, int x2, int y2) {
    std::remove(h.pc.printer.path().c_str());
    EXPECT_TRUE(dump_area(h.pc, x1, y1, x2, y2).ok());
    std::ifstream in(h.pc.printer.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(h.pc.printer.path().c_str());
    return bytes;
}

// Walks the stream: ESC 1, then `passes` headers of count bytes lo/hi,
// each followed by count image bytes and CR LF. Returns the image bytes of
// every pass.
std::vector<std::vector<uint8_t>> passes_of(const std::vector<uint8_t>& b, int lo, int hi) {
    std::vector<std::vector<uint8_t>> out;
    EXPECT_GE(b.size(), 2u);
    EXPECT_EQ(b[0], 27);
    EXPECT_EQ(b[1], '1');
    size_t i = 2;
    const size_t count = static_cast<size_t>(lo + 256 * hi);
    while (i < b.size()) {
        EXPECT_EQ(b[i], 27) << "header at " << i;
        EXPECT_EQ(b[i + 1], 'K') << "header at " << i;
        EXPECT_EQ(b[i + 2], lo) << "count low at " << i;
        EXPECT_EQ(b[i + 3], hi) << "count high at " << i;
        i += 4;
        if (i + count + 2 > b.size()) {
            ADD_FAILURE() << "stream ends inside a pass";
            break;
        }
        out.emplace_back(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i + count));
        i += count;
        EXPECT_EQ(b[i], 13);
        EXPECT_EQ(b[i + 1], 10);
        i += 2;
    }
    return out;
}

Harness& in_mode(Harness& h, DriverMode dm) {
    EXPECT_TRUE(h.pc.graphics.init(dm, ""));
    return h;
}

TEST(PrinterDump, BandLayoutsAndByteCounts) {
    struct Case {
        const char* what;
        DriverMode mode;
        int x1, y1, x2, y2;
        int lo, hi;
        size_t passes;
        size_t total;
    };
    const Case cases[] = {
        {"narrow screen, one pass per band", {1, 1}, 0, 9, 319, 180, 64, 1, 22, 2 + 22 * (4 + 320 + 2)},
        {"640x350, two passes per band", {9, 1}, 100, 49, 580, 300, 225, 1, 64, 2 + 64 * (4 + 481 + 2)},
        {"640x480, two passes per band", {9, 2}, 100, 68, 580, 411, 225, 1, 86, 41884},
    };
    for (const auto& c : cases) {
        Harness h("");
        in_mode(h, c.mode);
        auto bytes = dump(h, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(bytes.size(), c.total) << c.what;
        auto passes = passes_of(bytes, c.lo, c.hi);
        EXPECT_EQ(passes.size(), c.passes) << c.what;
        for (const auto& p : passes)
            for (uint8_t v : p) ASSERT_EQ(v, 0) << c.what << ": background prints nothing";
        const Viewport& vp = h.pc.graphics.viewport();
        EXPECT_EQ(vp.left, c.x1);
        EXPECT_EQ(vp.bottom, c.y2);
        EXPECT_FALSE(vp.clip) << c.what << ": viewport left at the rectangle without clipping";
    }
}

TEST(PrinterDump, WideScreenPrintsEachRowTwice) {
    Harness h("");
    in_mode(h, {9, 2});
    Graphics& g = h.pc.graphics;
    // Ink at rows 0 and 3 of the first band in column 0, and row 5 in column 2
    // (relative to the rectangle), colour 13 counts as ink like any non-zero.
    g.put_pixel(100, 68, 13);
    g.put_pixel(100, 71, 1);
    g.put_pixel(102, 73, 15);
    auto passes = passes_of(dump(h, 100, 68, 580, 411), 225, 1);
    ASSERT_EQ(passes.size(), 86u);
    EXPECT_EQ(passes[0][0], 0xC3) << "rows 0 and 3 -> bits 7,6 and 1,0";
    EXPECT_EQ(passes[1][2], 0x30) << "row 5 is the second row of the second pass";
    EXPECT_EQ(passes[0][1], 0);
}

TEST(PrinterDump, NarrowScreenOneBitPerRowAndRowsBelowTheRectangle) {
    Harness h("");
    in_mode(h, {1, 1});
    Graphics& g = h.pc.graphics;
    g.put_pixel(0, 9, 3);      // row 0 of band 0
    g.put_pixel(0, 16, 1);     // row 7 of band 0
    g.put_pixel(319, 185, 2);  // row 176: band 22 would be past the last band (21)
    g.put_pixel(5, 181, 1);    // row 172 = band 21, d = 4, below y2 = 180
    auto passes = passes_of(dump(h, 0, 9, 319, 180), 64, 1);
    ASSERT_EQ(passes.size(), 22u);
    EXPECT_EQ(passes[0][0], 0x81);
    EXPECT_EQ(passes[21][5], 0x08) << "the last band reads pixels below the rectangle";
    EXPECT_EQ(passes[21][319], 0);
}

TEST(PrinterDump, ImageBytesAreSentUntranslated) {
    Harness h("");
    in_mode(h, {1, 1});
    Graphics& g = h.pc.graphics;
    // Column 0: rows 4 and 6 -> 0x0A (LF); column 1: rows 4, 5, 7 -> 0x0D (CR);
    // column 2: rows 3, 4, 6 -> 0x1A (end-of-file mark in DOS text).
    for (int y : {4, 6}) g.put_pixel(0, y, 1);
    for (int y : {4, 5, 7}) g.put_pixel(1, y, 1);
    for (int y : {3, 4, 6}) g.put_pixel(2, y, 1);
    auto passes = passes_of(dump(h, 0, 0, 319, 7), 64, 1);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0][0], 10);
    EXPECT_EQ(passes[0][1], 13);
    EXPECT_EQ(passes[0][2], 26);
}

}  // namespace
}  // namespace orbi
