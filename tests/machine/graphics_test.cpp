/*
 * Tests for Graphics, the emulated display adapter: mode sizes, colours, pages and BIOS numbers,
 * pixel masking and palettes, viewports and clipping, ellipse fills, line styles, justified text,
 * text cells, page flips and the generation counter. Each test builds a fresh Graphics through
 * make and checks drawing by reading the active page, a flat row-major buffer of one byte per
 * pixel, with the helpers at, count and ink. Shown colours are checked through pixel_rgb or
 * render. The ellipse fill is also compared pixel for pixel against PlainFill, a slow fill that
 * uses the same row arithmetic, over thousands of placed and random ellipses.
 */
#include "machine/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "machine/fonts.h"

namespace orbi {
namespace {

// Each pair is {driver, mode}; GraphicsModes.EveryModeHasItsSizeColoursPagesAndBiosNumber checks
// the sizes, colour counts and page counts given in these comments.
constexpr DriverMode k_vga{9, 2};    // 640x480, 16 colours, 1 page
constexpr DriverMode k_ega{9, 1};    // 640x350, 16 colours, 2 pages, 8x14 text
constexpr DriverMode k_cga2{1, 4};   // 640x200, 2 colours, 8x8 text
constexpr DriverMode k_cga4{1, 1};   // 320x200, palette C1
constexpr DriverMode k_mcga4{2, 0};  // 320x200, palette C0
constexpr DriverMode k_ega64{4, 1};  // 640x350, 4 colours

// EXPECT rather than ASSERT, so a refused pair is reported with its driver and mode and the test
// goes on with an uninitialised Graphics.
Graphics make(DriverMode dm, Adapter a = Adapter::vga) {
    Graphics g(a);
    EXPECT_TRUE(g.init(dm, "")) << dm.driver << "," << dm.mode;
    return g;
}

// Absolute pixel of the active page.
int at(const Graphics& g, int x, int y) {
    // Absolute coordinates: the viewport origin and clipping are ignored; the index is y times
    // mode().width plus x.
    return g.page(g.active_page())[static_cast<size_t>(y) * g.mode().width + x];
}

// Counts the pixels of the whole active page that equal value, e.g. 640 * 480 zeros on a cleared
// VGA page.
int count(const Graphics& g, int value) {
    int n = 0;
    for (uint8_t v : g.page(g.active_page())) n += v == value;
    return n;
}

struct Box {
    // Starts empty, with left and top far too large and right and bottom at -1, so the first pixel
    // found sets all four; a page with no ink returns Box{} unchanged, which the text-cell test
    // relies on.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    friend bool operator==(const Box&, const Box&) = default;
};

// Prints a box when an EXPECT_EQ on boxes fails.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// Bounding box of the non-zero pixels of the active page.
Box ink(const Graphics& g) {
    Box b;
    // Both limits are inclusive: max_x and max_y are the last pixel, not the size.
    for (int y = 0; y <= g.max_y(); ++y)
        for (int x = 0; x <= g.max_x(); ++x)
            if (at(g, x, y) != 0) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

Rgb rgb(uint32_t hex) {
    // Splits 0xRRGGBB into its bytes, e.g. 0xAA5500 gives {0xAA, 0x55, 0x00}.
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex)};
}

// The colours pixel values 0 to 15 show in a 16-colour mode with the default palette; entry 6 is
// brown 0xAA5500, not dark yellow.
const uint32_t k_colours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// --- modes ------------------------------------------------------------------

TEST(GraphicsModes, EveryModeHasItsSizeColoursPagesAndBiosNumber) {
    struct Case {
        DriverMode dm;
        int max_x, max_y, max_colour, pages, bios;
        const char* driver;
    };
    // The page count is checked indirectly: the last page can be made active, and one more is
    // refused and leaves the active page where it was.
    const Case cases[] = {
        {{1, 1}, 319, 199, 3, 1, 4, "CGA"},
        {{1, 4}, 639, 199, 1, 1, 6, "CGA"},
        {{2, 0}, 319, 199, 3, 1, 4, "CGA"},
        {{2, 4}, 639, 199, 1, 1, 6, "CGA"},
        {{2, 5}, 639, 479, 1, 1, 0x11, "CGA"},
        {{3, 0}, 639, 199, 15, 4, 0x0E, "EGAVGA"},
        {{3, 1}, 639, 349, 15, 2, 0x10, "EGAVGA"},
        {{4, 0}, 639, 199, 15, 1, 0x0E, "EGAVGA"},
        {{4, 1}, 639, 349, 3, 1, 0x10, "EGAVGA"},
        {{9, 0}, 639, 199, 15, 4, 0x0E, "EGAVGA"},
        {{9, 1}, 639, 349, 15, 2, 0x10, "EGAVGA"},
        {{9, 2}, 639, 479, 15, 1, 0x12, "EGAVGA"},
        {{7, 0}, 719, 347, 1, 2, k_bios_herc_graphics_mode, "HERC"},
    };
    for (const Case& c : cases) {
        const std::string m = std::to_string(c.dm.driver) + "," + std::to_string(c.dm.mode);
        Graphics g = make(c.dm);
        EXPECT_TRUE(g.in_graphics()) << m;
        EXPECT_EQ(g.max_x(), c.max_x) << m;
        EXPECT_EQ(g.max_y(), c.max_y) << m;
        EXPECT_EQ(g.max_colour(), c.max_colour) << m;
        EXPECT_EQ(g.bios_mode(), c.bios) << m;
        EXPECT_EQ(g.driver_name(), c.driver) << m;
        // One byte per pixel in each page, e.g. 640 * 480 = 307200 for mode 9,2.
        EXPECT_EQ(g.page(0).size(), static_cast<size_t>((c.max_x + 1) * (c.max_y + 1))) << m;
        g.set_active_page(c.pages - 1);
        EXPECT_EQ(g.active_page(), c.pages - 1) << m << ": last page";
        g.set_active_page(c.pages);
        EXPECT_EQ(g.active_page(), c.pages - 1) << m << ": one page too many is refused";
    }
}

TEST(GraphicsModes, InitRefusesPairsTheDisplayCannotShow) {
    // None of these pairs is in the modes table; a refused init leaves the object uninitialised,
    // on the text screen, with the text BIOS mode.
    for (DriverMode dm : {DriverMode{9, 3}, DriverMode{5, 0}, DriverMode{1, 2}}) {
        Graphics g(Adapter::vga);
        EXPECT_FALSE(g.init(dm, "")) << dm.driver << "," << dm.mode;
        EXPECT_FALSE(g.initialised());
        EXPECT_FALSE(g.in_graphics());
        EXPECT_EQ(g.bios_mode(), k_bios_text_mode);
    }
}

TEST(GraphicsModes, TextScreenAndBackToTheSameGraphicsMode) {
    struct Case {
        Adapter adapter;
        DriverMode dm;
        int text_bios, graphics_bios;
    };
    // The text BIOS mode before init is the adapter's own: 3 for VGA and CGA, 7 for Hercules.
    const Case cases[] = {
        {Adapter::vga, {9, 2}, 3, 0x12},
        {Adapter::cga, {1, 4}, 3, 6},
        {Adapter::herc, {7, 0}, 7, k_bios_herc_graphics_mode},
    };
    for (const Case& c : cases) {
        Graphics g(c.adapter);
        EXPECT_EQ(g.detect(), detect_pair(c.adapter));
        EXPECT_EQ(g.bios_mode(), c.text_bios) << "before init";
        ASSERT_TRUE(g.init(c.dm, ""));
        EXPECT_EQ(g.bios_mode(), c.graphics_bios) << "after init";
        // restore_crt_mode goes back to text but keeps the graphics mode number, so
        // set_graph_mode(get_graph_mode()) returns to the same graphics mode.
        g.restore_crt_mode();
        EXPECT_FALSE(g.in_graphics());
        EXPECT_EQ(g.bios_mode(), c.text_bios) << "after restore_crt_mode";
        EXPECT_EQ(g.get_graph_mode(), c.dm.mode) << "the mode stays known";
        g.set_graph_mode(g.get_graph_mode());
        EXPECT_TRUE(g.in_graphics());
        EXPECT_EQ(g.bios_mode(), c.graphics_bios) << "back in graphics";
    }
}

// Everything a program may have changed comes back to the mode's defaults,
// and every page is cleared.
TEST(GraphicsModes, SetGraphModeClearsPagesAndRestoresDefaults) {
    // EGA 640x350 has two pages, so ink is left on both before the reset.
    Graphics g = make(k_ega);
    g.set_active_page(1);
    g.put_pixel(5, 5, 3);
    g.set_active_page(0);
    g.put_pixel(5, 5, 3);
    g.set_visual_page(1);
    g.set_viewport(10, 10, 100, 100, false);
    g.set_colour(2);
    g.set_bk_colour(4);
    g.set_all_palette({63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63});
    g.set_line_style(LineStyle::dotted, 0, 3);
    g.set_fill_style(1, 2);
    g.set_text_justify(1, 1);

    // Only set_graph_mode is called between the changes above and the checks below; every default
    // checked here comes from it.
    g.set_graph_mode(g.get_graph_mode());

    EXPECT_EQ(count(g, 0), 640 * 350) << "page 0 cleared";
    EXPECT_EQ(g.page(1), std::vector<uint8_t>(640 * 350, 0)) << "page 1 cleared";
    EXPECT_EQ(g.active_page(), 0);
    EXPECT_EQ(g.visual_page(), 0);
    const Viewport& vp = g.viewport();
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 639);
    EXPECT_EQ(vp.bottom, 349);
    EXPECT_TRUE(vp.clip);
    EXPECT_EQ(g.colour(), 15);
    EXPECT_EQ(g.bk_colour(), 0);
    // EGA palette values: entries 0 to 5 and 7 equal their index, entry 6 is 20 (brown) and
    // entries 8 to 15 are 56 to 63, the bright colours.
    const std::array<uint8_t, 16> default_palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(g.palette(), default_palette);

    // Solid thin line in the maximum colour.
    g.line(0, 0, 31, 0);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(at(g, x, 0), 15) << "line pixel " << x;
    // Exactly 32 pixels in colour 15 shows the width-3 style set earlier was reset to a thin line.
    EXPECT_EQ(count(g, 15), 32) << "thin: nothing above or below";
    // Solid fill in the maximum colour.
    g.fill_ellipse_plain(100, 100, 5, 5);
    EXPECT_EQ(at(g, 100, 100), 15) << "fill colour";
    // Text left/top: the full block's cell starts at (x, y).
    g.clear_device();
    // "\xDB" is the full block, whose glyph fills its whole cell, so the ink box is the cell: 8 x
    // 8 from (200, 200).
    g.out_text_xy(200, 200, "\xDB");
    EXPECT_EQ(ink(g), (Box{200, 200, 207, 207})) << "left/top justification";
}

// --- colours ----------------------------------------------------------------

TEST(GraphicsColours, PixelValuesAreMaskedToTheMaxColour) {
    struct Case {
        DriverMode dm;
        int written, stored;
    };
    // Values are ANDed with max_colour: 0x1C & 15 = 12, 6 & 3 = 2, 7 & 3 = 3 in the 4-colour EGA
    // mode, 2 & 1 = 0 and 15 & 1 = 1 in 2 colours.
    const Case cases[] = {
        {k_vga, 15, 15}, {k_vga, 0x1C, 12}, {k_cga4, 3, 3}, {k_cga4, 6, 2},
        {k_ega64, 7, 3}, {k_cga2, 1, 1},    {k_cga2, 2, 0}, {k_cga2, 15, 1},
    };
    for (const Case& c : cases) {
        Graphics g = make(c.dm);
        g.put_pixel(3, 4, c.written);
        EXPECT_EQ(g.get_pixel(3, 4), c.stored) << c.dm.driver << "," << c.dm.mode << " writing " << c.written;
    }
}

TEST(GraphicsColours, DefaultSixteenColours) {
    Graphics g = make(k_vga);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(g.pixel_rgb(c), rgb(k_colours[c])) << "colour " << c;
}

TEST(GraphicsColours, PaletteEntriesAreEgaValuesAndMinusOneLeavesAnEntry) {
    Graphics g = make(k_vga);
    const uint64_t before = g.generation();
    //                         0   1   2   3   4   5   6   7   8  ...
    g.set_all_palette({-1, 0x3F, 0x09, 0x20, 0x12, -1, 0x07, 0x38, -1, -1, -1, -1, -1, -1, -1, 0});
    EXPECT_GT(g.generation(), before) << "a palette change shows at once";
    struct Case {
        int value;
        uint32_t shown;
        const char* why;
    };
    const Case cases[] = {
        {0, 0x000000, "-1: left as it was"},          {1, 0xFFFFFF, "0x3F: all six bits"},
        {2, 0x0000FF, "0x09: B strong + b weak"},     {3, 0x550000, "0x20: r weak only"},
        {4, 0x00FF00, "0x12: G strong + g weak"},     {5, 0xAA00AA, "-1: left as it was"},
        {6, 0xAAAAAA, "0x07: the three strong bits"}, {7, 0x555555, "0x38: the three weak bits"},
        {8, 0x555555, "-1: left as it was"},          {15, 0x000000, "0: black"},
    };
    for (const Case& c : cases) EXPECT_EQ(g.pixel_rgb(c.value), rgb(c.shown)) << c.why;
}

TEST(GraphicsColours, BackgroundColourPerPaletteKind) {
    struct Case {
        DriverMode dm;
        int bk;
        uint32_t shown[4];  // pixel values 0..3 (0..1 in 2-colour modes)
        const char* why;
    };
    // In 16-colour modes the background replaces what pixel 0 shows; in the 4-colour CGA and MCGA
    // modes pixel 0 takes the background and 1 to 3 keep palette C1 or C0; in 2-colour modes pixel
    // 0 stays black and the background colour is what pixel 1 shows.
    const Case cases[] = {
        {k_vga, 0, {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA}, "16 colours, default"},
        {k_vga, 1, {0x0000AA, 0x0000AA, 0x00AA00, 0x00AAAA}, "16 colours: entry 0 becomes blue"},
        {k_vga, 6, {0xAA5500, 0x0000AA, 0x00AA00, 0x00AAAA}, "16 colours: brown is EGA 20"},
        {k_cga4, 0, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}, "CGA C1"},
        {k_cga4, 1, {0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF}, "CGA C1 on blue"},
        {k_mcga4, 0, {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55}, "MCGA C0"},
        {k_mcga4, 8, {0x555555, 0x55FF55, 0xFF5555, 0xFFFF55}, "MCGA C0 on grey"},
        {k_ega64, 0, {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA}, "EGA64 4 colours"},
        {k_ega64, 4, {0xAA0000, 0x0000AA, 0x00AA00, 0x00AAAA}, "EGA64 on red"},
        {k_cga2, -1, {0x000000, 0xFFFFFF}, "2 colours: white by default"},
        {k_cga2, 4, {0x000000, 0xAA0000}, "2 colours: bk colour is what 1 shows"},
        {k_cga2, 15, {0x000000, 0xFFFFFF}, "2 colours: bk 15 is white drawing"},
        {DriverMode{2, 5}, 2, {0x000000, 0x00AA00}, "MCGA 640x480"},
        {DriverMode{7, 0}, 14, {0x000000, 0xFFFF55}, "Hercules"},
    };
    for (const Case& c : cases) {
        Graphics g = make(c.dm);
        // -1 marks a case that keeps the mode's default background.
        if (c.bk >= 0) g.set_bk_colour(c.bk);
        // Stops at max_colour, so 2-colour cases read only shown[0] and shown[1].
        for (int v = 0; v <= std::min(3, g.max_colour()); ++v)
            EXPECT_EQ(g.pixel_rgb(v), rgb(c.shown[v])) << c.why << ", pixel value " << v;
    }
}

TEST(GraphicsColours, Ega64FourColourModeShowsPaletteEntriesZeroToThree) {
    Graphics g = make(k_ega64);
    // In this 4-colour mode pixel values 1 to 3 show palette entries 1 to 3: 0x3F is white, entry
    // 2 keeps its default green and 0x38 is the grey of the three weak bits.
    g.set_all_palette({-1, 0x3F, -1, 0x38, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(g.pixel_rgb(1), rgb(0xFFFFFF));
    EXPECT_EQ(g.pixel_rgb(2), rgb(0x00AA00));
    EXPECT_EQ(g.pixel_rgb(3), rgb(0x555555));
}

TEST(GraphicsColours, RenderShowsTheVisualPageThroughThePalette) {
    Graphics g = make(k_cga4);
    g.put_pixel(0, 0, 1);
    g.put_pixel(319, 199, 3);
    // The background is changed after drawing and still shows in render, so pixel values are
    // turned into colours only when rendering.
    g.set_bk_colour(1);
    std::vector<Rgb> out;
    g.render(out);
    // render fills the vector with the visual page, row-major, one Rgb per pixel.
    ASSERT_EQ(out.size(), 320u * 200u);
    EXPECT_EQ(out[0], rgb(0x55FFFF));
    EXPECT_EQ(out[1], rgb(0x0000AA)) << "pixel 0 shows the background";
    EXPECT_EQ(out.back(), rgb(0xFFFFFF));
}

// --- viewport and clipping ----------------------------------------------------

TEST(GraphicsViewport, InvalidViewportsAreRefusedAndTheOldOneStays) {
    struct Case {
        int l, t, r, b;
        bool accepted;
        const char* why;
    };
    // From these cases a viewport is accepted only when 0 <= left <= right <= max_x and 0 <= top
    // <= bottom <= max_y.
    const Case cases[] = {
        {0, 0, 639, 479, true, "whole screen"},
        {639, 479, 639, 479, true, "one pixel at the far corner"},
        {-1, 0, 100, 100, false, "left off the screen"},
        {0, -1, 100, 100, false, "top off the screen"},
        {0, 0, 640, 100, false, "right off the screen"},
        {0, 0, 100, 480, false, "bottom off the screen"},
        {101, 0, 100, 100, false, "left beyond right"},
        {0, 101, 100, 100, false, "top below bottom"},
    };
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        // The starting viewport has clipping off, so a refused call shows as clip staying false.
        ASSERT_TRUE(g.set_viewport(10, 20, 30, 40, false));
        EXPECT_EQ(g.set_viewport(c.l, c.t, c.r, c.b, true), c.accepted) << c.why;
        const Viewport& vp = g.viewport();
        if (c.accepted) {
            EXPECT_EQ(vp.left, c.l) << c.why;
            EXPECT_EQ(vp.bottom, c.b) << c.why;
            EXPECT_TRUE(vp.clip) << c.why;
        } else {
            EXPECT_EQ(vp.left, 10) << c.why;
            EXPECT_EQ(vp.top, 20) << c.why;
            EXPECT_EQ(vp.right, 30) << c.why;
            EXPECT_EQ(vp.bottom, 40) << c.why;
            EXPECT_FALSE(vp.clip) << c.why;
        }
    }
}

TEST(GraphicsViewport, DrawingIsRelativeAndClippedOnlyWhenAsked) {
    struct Case {
        bool clip;
        Box line_ink;  // the line from (-50, 10) to (150, 10), absolute
    };
    // Viewport (100, 50)-(199, 149): with clipping the line keeps to the
    // viewport; without, it runs from x = 50 to 250 and only the screen cuts.
    const Case cases[] = {{true, {100, 60, 199, 60}}, {false, {50, 60, 250, 60}}};
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        ASSERT_TRUE(g.set_viewport(100, 50, 199, 149, c.clip));
        g.line(-50, 10, 150, 10);
        EXPECT_EQ(ink(g), c.line_ink) << "clip " << c.clip;
    }
    Graphics g = make(k_vga);
    ASSERT_TRUE(g.set_viewport(0, 0, 99, 99, false));
    // Relative to origin (0, 0) the line spans -20 to 700; the page keeps only x 0 to 639.
    g.line(-20, 5, 700, 5);
    EXPECT_EQ(ink(g), (Box{0, 5, 639, 5})) << "without clipping the screen still cuts";
}

TEST(GraphicsViewport, PixelsReadRelativeToTheViewportWithoutClipping) {
    Graphics g = make(k_vga);
    g.put_pixel(0, 0, 9);
    g.put_pixel(639, 479, 10);
    ASSERT_TRUE(g.set_viewport(100, 50, 199, 149, true));
    g.put_pixel(-1, 0, 5);  // outside the viewport: clipped
    g.put_pixel(0, 0, 6);
    EXPECT_EQ(at(g, 99, 50), 0) << "put_pixel is clipped";
    EXPECT_EQ(at(g, 100, 50), 6) << "put_pixel is relative";
    // (-100, -50) relative to origin (100, 50) is absolute (0, 0), outside the viewport but still
    // read.
    EXPECT_EQ(g.get_pixel(-100, -50), 9) << "reads are not clipped to the viewport";
    EXPECT_EQ(g.get_pixel(539, 429), 10);
    // (540, 429) relative is absolute x 640, one past the right edge.
    EXPECT_EQ(g.get_pixel(540, 429), 0) << "off the screen reads 0";
    EXPECT_EQ(g.get_pixel(-101, 0), 0) << "off the screen reads 0";
}

TEST(GraphicsViewport, ClearViewportClearsOnlyTheViewport) {
    Graphics g = make(k_vga);
    g.set_fill_style(1, 7);
    // The ellipse covers the screen's middle, so the whole 40 x 10 viewport below is in colour 7
    // before clearing.
    g.fill_ellipse_plain(320, 240, 300, 200);
    const int before = count(g, 7);
    ASSERT_TRUE(g.set_viewport(300, 200, 339, 209, false));
    g.clear_viewport();
    // The viewport 300..339 by 200..209 is 40 by 10 pixels, so exactly 400 pixels are cleared,
    // with clipping off.
    EXPECT_EQ(count(g, 7), before - 40 * 10);
    EXPECT_EQ(at(g, 299, 200), 7);
    EXPECT_EQ(at(g, 300, 200), 0);
    EXPECT_EQ(at(g, 339, 209), 0);
    EXPECT_EQ(at(g, 340, 209), 7);
    g.clear_device();
    EXPECT_EQ(count(g, 0), 640 * 480);
    EXPECT_EQ(g.viewport().left, 300) << "clear_device keeps the viewport";
}

// --- ellipses ---------------------------------------------------------------

// Pixels of the shape (any non-zero value) on a blank VGA page.
std::vector<bool> shape(const Graphics& g) {
    // Reads page 0, the active page on a fresh Graphics, as a yes/no mask so an outline and a fill
    // of the same shape compare equal.
    std::vector<bool> s;
    for (uint8_t v : g.page(0)) s.push_back(v != 0);
    return s;
}

TEST(GraphicsEllipse, ShapeIsSymmetricAndSpansItsRadii) {
    struct Case {
        int rx, ry;
    };
    // Zero radii, unit radii, round, wide, tall and very flat shapes.
    const Case cases[] = {{0, 0},   {7, 0},  {0, 5},   {1, 1},   {10, 10},
                          {40, 17}, {9, 30}, {200, 3}, {3, 150}, {120, 90}};
    for (const Case& c : cases) {
        const std::string m = "rx " + std::to_string(c.rx) + " ry " + std::to_string(c.ry);
        Graphics g = make(k_vga);
        const int cx = 320, cy = 240;
        g.fill_ellipse_plain(cx, cy, c.rx, c.ry);
        // The ink spans exactly cx - rx to cx + rx and cy - ry to cy + ry.
        EXPECT_EQ(ink(g), (Box{cx - c.rx, cy - c.ry, cx + c.rx, cy + c.ry})) << m;
        int pixels = 0;
        for (int y = cy - c.ry; y <= cy + c.ry; ++y)
            for (int x = cx - c.rx; x <= cx + c.rx; ++x) {
                const int v = at(g, x, y);
                pixels += v != 0;
                // Mirror checks about the centre column and centre row.
                ASSERT_EQ(v, at(g, 2 * cx - x, y)) << m << ": left/right at " << x << "," << y;
                ASSERT_EQ(v, at(g, x, 2 * cy - y)) << m << ": up/down at " << x << "," << y;
            }
        if (c.rx == 0 || c.ry == 0) {
            // With a zero radius the shape is a line: rx 7, ry 0 gives 2 * 7 + 1 = 15 pixels.
            EXPECT_EQ(pixels, 2 * (c.rx + c.ry) + 1) << m << ": a line";
        } else {
            // The area of the ellipse through the outer pixels' edges.
            const double area = 3.14159265 * (c.rx + 0.5) * (c.ry + 0.5);
            EXPECT_NEAR(pixels, area, 0.06 * area + 2) << m;
        }
        // Convex: every row is one run.
        for (int y = cy - c.ry; y <= cy + c.ry; ++y) {
            int runs = 0;
            // Counts run starts, a lit pixel whose left neighbour is dark; the loop runs one past
            // the right edge.
            for (int x = cx - c.rx; x <= cx + c.rx + 1; ++x) runs += at(g, x, y) != 0 && at(g, x - 1, y) == 0;
            ASSERT_EQ(runs, 1) << m << " row " << y;
        }
    }
}

TEST(GraphicsEllipse, NegativeRadiiDrawTheSameEllipse) {
    Graphics a = make(k_vga), b = make(k_vga);
    a.fill_ellipse_plain(100, 100, 20, 12);
    // Negative radii are taken by their absolute values.
    b.fill_ellipse_plain(100, 100, -20, -12);
    EXPECT_EQ(a.page(0), b.page(0));
}

// The outline is exactly the shape's pixels that touch the outside; the
// plain ellipse has the same shape and no outline.
TEST(GraphicsEllipse, OutlineIsTheBoundaryInTheCurrentColour) {
    struct Case {
        int rx, ry;
    };
    // The zero-radius cases are lines, where every pixel has an outside neighbour and so is
    // outline.
    for (const Case& c : {Case{25, 12}, Case{6, 6}, Case{1, 4}, Case{0, 3}, Case{5, 0}}) {
        const std::string m = "rx " + std::to_string(c.rx) + " ry " + std::to_string(c.ry);
        Graphics outlined = make(k_vga), plain = make(k_vga);
        for (Graphics* g : {&outlined, &plain}) {
            g->set_colour(14);
            g->set_fill_style(1, 4);
        }
        outlined.fill_ellipse(100, 100, c.rx, c.ry);
        plain.fill_ellipse_plain(100, 100, c.rx, c.ry);
        // shape compares lit or not, so the two differ only in colours.
        EXPECT_EQ(shape(outlined), shape(plain)) << m << ": same shape";
        EXPECT_EQ(count(plain, 14), 0) << m << ": plain has no outline";
        int outline = 0;
        for (int y = 100 - c.ry; y <= 100 + c.ry; ++y)
            for (int x = 100 - c.rx; x <= 100 + c.rx; ++x) {
                if (at(plain, x, y) == 0) continue;
                // A shape pixel is outline when any of its four neighbours is dark; diagonal
                // neighbours do not count.
                const bool boundary = at(plain, x - 1, y) == 0 || at(plain, x + 1, y) == 0 ||
                                      at(plain, x, y - 1) == 0 || at(plain, x, y + 1) == 0;
                outline += boundary;
                // 14 is the drawing colour set above for the outline, 4 the fill colour.
                ASSERT_EQ(at(outlined, x, y), boundary ? 14 : 4) << m << " at " << x << "," << y;
            }
        EXPECT_GT(outline, 0) << m;
    }
}

TEST(GraphicsEllipse, ClippedToTheViewportAndUnchangedInside) {
    Graphics whole = make(k_vga), clipped = make(k_vga);
    for (Graphics* g : {&whole, &clipped}) {
        g->set_colour(14);
        g->set_fill_style(1, 4);
    }
    whole.fill_ellipse(130, 110, 50, 30);
    ASSERT_TRUE(clipped.set_viewport(100, 100, 199, 199, true));
    // Relative (30, 10) plus origin (100, 100) is absolute (130, 110), the centre of the unclipped
    // one.
    clipped.fill_ellipse(30, 10, 50, 30);  // the same place, relative
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 100 && x <= 199 && y >= 100 && y <= 199;
            ASSERT_EQ(at(clipped, x, y), inside ? at(whole, x, y) : 0) << x << "," << y;
        }
    // Partly off the screen with clipping off: the screen cuts, no wrap-around.
    Graphics edge = make(k_vga);
    ASSERT_TRUE(edge.set_viewport(0, 0, 10, 10, false));
    // x spans -22 to 18 and y -20 to 20; the page keeps 0 to 18 and 0 to 20.
    edge.fill_ellipse_plain(-2, 0, 20, 20);
    EXPECT_EQ(ink(edge), (Box{0, 0, 18, 20}));
}

// A plain fill to hold the quick one to, pixel by pixel: row k's half width
// in the same real arithmetic (the pictures must not move by a pixel), a
// pixel of the shape with a 4-neighbour outside it as the outline, and only
// what lies in the clip rectangle written.
struct PlainFill {
    // A copy of the page, compared whole against the Graphics page after each ellipse.
    std::vector<uint8_t> page;
    int width, height;

    // left, top, right and bottom are the clip rectangle and cx, cy the centre, all absolute; fill
    // and edge are pixel values.
    void ellipse(int left, int top, int right, int bottom, int cx, int cy, int rx, int ry, int fill, int edge,
                 bool outline) {
        rx = std::abs(rx);
        ry = std::abs(ry);
        std::vector<int> halves;
        for (int k = 0; k <= ry; ++k) {
            // Row k's half width samples the ellipse at k - 0.5 from the centre line, rounded; row
            // 0 takes rx. Worked: rx = ry = 10, k = 10 gives t = 0.95 and 10 * sqrt(0.0975) =
            // 3.12, so the top row spans cx - 3 to cx + 3.
            const double t = (k - 0.5) * (1.0 / ry);
            halves.push_back(k == 0 ? rx : static_cast<int>(std::floor(rx * std::sqrt(1.0 - t * t) + 0.5)));
        }
        auto inside = [&](int x, int y) {
            const int k = std::abs(y - cy);
            // The k <= ry test comes first, so halves is never read past its end.
            return k <= ry && std::abs(x - cx) <= halves[static_cast<size_t>(k)];
        };
        // Only the clip rectangle within the bounding box is written, but outline neighbours are
        // tested against the whole shape, so a clipped edge gets no outline of its own.
        for (int y = std::max(top, cy - ry); y <= std::min(bottom, cy + ry); ++y)
            for (int x = std::max(left, cx - rx); x <= std::min(right, cx + rx); ++x) {
                if (!inside(x, y)) continue;
                const bool boundary =
                    !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                page[static_cast<size_t>(y) * width + x] =
                    static_cast<uint8_t>(outline && boundary ? edge : fill);
            }
    }
};

// Thousands of ellipses of every small size and many large and flat ones,
// inside the screen, across each edge and off it, with clipping to a
// viewport and without, drawn over each other on one page by both fills:
// the page must agree after every ellipse.
TEST(GraphicsEllipse, EveryPixelAsAPlainFillDrawsIt) {
    struct Case {
        const char* what;
        int left, top, right, bottom;
        bool clip;
    };
    const Case cases[] = {
        {"whole screen", 0, 0, 639, 479, true},
        {"viewport clipping", 100, 60, 419, 299, true},
        {"viewport without clipping", 100, 60, 419, 299, false},
        {"one-pixel viewport", 300, 200, 300, 200, true},
    };
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        ASSERT_TRUE(g.set_viewport(c.left, c.top, c.right, c.bottom, c.clip)) << c.what;
        // The page copy starts from the fresh, all-zero page 0 of the same mode.
        PlainFill plain{g.page(0), g.mode().width, g.mode().height};
        // When clipping is off, the clip rectangle for the plain fill is the whole screen; the
        // viewport still moves the origin.
        const int cl = c.clip ? c.left : 0, ct = c.clip ? c.top : 0;
        const int cr = c.clip ? c.right : g.max_x(), cb = c.clip ? c.bottom : g.max_y();
        uint32_t seed = 77;
        auto next = [&seed](int n) {
            // A fixed seed makes every run draw the same ellipses; the low 8 bits are dropped
            // before taking the remainder.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
        };
        // First ellipses that end just inside, on and just past each side of
        // the clip rectangle, then random ones.
        struct Placed {
            int x, y, rx, ry;  // absolute centre
        };
        std::vector<Placed> placed;
        // For each size, centres one inside, on and one past each side and the bottom-right
        // corner: rx 5 with cl 100 puts centres at 104, 105 and 106, so the left edge lands at 99,
        // 100 and 101.
        for (const auto& [rx, ry] : {std::pair{0, 0}, {1, 1}, {5, 3}, {12, 7}, {40, 25}})
            for (int d = -1; d <= 1; ++d) {
                const int mx = (cl + cr) / 2, my = (ct + cb) / 2;
                placed.push_back({cl + rx + d, my, rx, ry});
                placed.push_back({cr - rx + d, my, rx, ry});
                placed.push_back({mx, ct + ry + d, rx, ry});
                placed.push_back({mx, cb - ry + d, rx, ry});
                placed.push_back({cr - rx + d, cb - ry + d, rx, ry});
            }
        for (int i = 0; i < 1500; ++i) {
            // Small sizes in full, then larger and flat ones, some negative.
            int rx = i < 900 ? i % 30 : next(4) == 0 ? next(400) : next(80);
            int ry = i < 900 ? i / 30 : next(4) == 0 ? next(300) : next(80);
            if (next(8) == 0) rx = -rx;
            if (next(8) == 0) ry = -ry;
            // Centres reaching well past each side of the screen.
            placed.push_back({next(g.max_x() + 201) - 100, next(g.max_y() + 201) - 100, rx, ry});
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            // Relative to the viewport's left and top even without clipping, because the origin
            // moves either way.
            const int x = placed[i].x - c.left, y = placed[i].y - c.top;  // relative to the viewport
            const int rx = placed[i].rx, ry = placed[i].ry;
            const bool outline = next(3) != 0;
            // Pattern 0 fills with value 0, so the plain fill is given 0 for those; the next calls
            // run in a fixed order, so reordering them changes every ellipse drawn.
            const int fill = next(16), edge = next(16), pattern = next(6) == 0 ? 0 : 1;
            g.set_colour(edge);
            g.set_fill_style(pattern, fill);
            if (outline)
                g.fill_ellipse(x, y, rx, ry);
            else
                g.fill_ellipse_plain(x, y, rx, ry);
            // The plain fill works in absolute coordinates, so the viewport origin is added back.
            plain.ellipse(cl, ct, cr, cb, c.left + x, c.top + y, rx, ry, pattern == 0 ? 0 : fill, edge,
                          outline);
            // Whole-page compare first; only on a mismatch is the page walked to name the first
            // differing pixel.
            if (g.page(0) == plain.page) continue;
            const std::string m = std::string(c.what) + ", ellipse " + std::to_string(i) + " at " +
                                  std::to_string(x) + "," + std::to_string(y) + " radii " +
                                  std::to_string(rx) + "," + std::to_string(ry) +
                                  (outline ? " outlined" : " plain");
            for (int py = 0; py <= g.max_y(); ++py)
                for (int px = 0; px <= g.max_x(); ++px)
                    ASSERT_EQ(at(g, px, py), plain.page[static_cast<size_t>(py) * plain.width + px])
                        << m << ": pixel " << px << "," << py;
        }
    }
}

// --- lines ------------------------------------------------------------------

TEST(GraphicsLines, DottedLinesFollowThePatternAlongTheLine) {
    struct Case {
        int x1, y1, x2, y2;
        const char* why;
    };
    // Pattern 0xCCCC from bit 15: two on, two off, along the pixels of the
    // line in the order they are drawn, continuing past 16 pixels.
    const Case cases[] = {
        {10, 10, 50, 10, "horizontal, left to right"},
        {50, 10, 10, 10, "horizontal, right to left"},
        {10, 10, 10, 50, "vertical"},
        {10, 10, 50, 50, "diagonal"},
    };
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        g.set_line_style(LineStyle::dotted, 0, 1);
        g.line(c.x1, c.y1, c.x2, c.y2);
        // The number of pixels is the longer axis plus one; sx and sy are the step direction, -1,
        // 0 or 1.
        const int n = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
        const int sx = (c.x2 > c.x1) - (c.x2 < c.x1), sy = (c.y2 > c.y1) - (c.y2 < c.y1);
        for (int i = 0; i < n; ++i) {
            const bool on = (0xCCCC >> (15 - i % 16)) & 1;
            EXPECT_EQ(at(g, c.x1 + i * sx, c.y1 + i * sy), on ? 15 : 0) << c.why << " pixel " << i;
        }
        // Two lit pixels per four, plus up to two in the last part group: 41 pixels give 10 * 2 +
        // 1 = 21.
        EXPECT_EQ(count(g, 15), (n / 4) * 2 + std::min(n % 4, 2)) << c.why;
    }
}

TEST(GraphicsLines, ThickLinesAreThreePixelsAcrossTheirDirection) {
    struct Case {
        int x1, y1, x2, y2;
        bool mostly_horizontal;
    };
    const Case cases[] = {{20, 20, 80, 35, true}, {20, 20, 35, 80, false}, {60, 60, 10, 60, true}};
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        g.set_line_style(LineStyle::solid, 0, 3);
        g.line(c.x1, c.y1, c.x2, c.y2);
        const int lo = c.mostly_horizontal ? std::min(c.x1, c.x2) : std::min(c.y1, c.y2);
        const int hi = c.mostly_horizontal ? std::max(c.x1, c.x2) : std::max(c.y1, c.y2);
        // For every column (or row) along the major axis, the perpendicular run is exactly three
        // pixels.
        for (int i = lo; i <= hi; ++i) {
            // Across: the column (or row) i holds one run of three pixels.
            int first = -1, n = 0;
            for (int j = 0; j < 200; ++j) {
                const int v = c.mostly_horizontal ? at(g, i, j) : at(g, j, i);
                if (v == 0) continue;
                if (first < 0) first = j;
                ++n;
                ASSERT_EQ(j, first + n - 1) << "not one run at " << i;
            }
            ASSERT_EQ(n, 3) << "across the line at " << i;
        }
        // Back to thin.
        Graphics t = make(k_vga);
        t.set_line_style(LineStyle::solid, 0, 3);
        // Setting width 1 after width 3 returns to thin lines: one pixel per step along the major
        // axis.
        t.set_line_style(LineStyle::solid, 0, 1);
        t.line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(count(t, 15), hi - lo + 1) << "thin again: one pixel per step";
    }
}

TEST(GraphicsLines, ThickDottedLinesKeepTheirDashesInStep) {
    Graphics g = make(k_vga);
    g.set_line_style(LineStyle::dotted, 0, 3);
    g.line(10, 10, 41, 10);
    for (int x = 10; x <= 41; ++x) {
        // The pattern bit depends only on x, so the three rows of the thick line are lit and dark
        // together.
        const int want = ((0xCCCC >> (15 - (x - 10) % 16)) & 1) ? 15 : 0;
        for (int y = 9; y <= 11; ++y) EXPECT_EQ(at(g, x, y), want) << x << "," << y;
    }
}

// --- text -------------------------------------------------------------------

TEST(GraphicsText, JustificationPlacesTheTextAroundThePoint) {
    struct Case {
        int horiz, vert;
        Box cells;  // two full blocks (16 x 8) drawn at (100, 50)
    };
    // Horizontal 0, 1, 2 put the point at the text's left, centre and right; vertical 0, 1, 2 at
    // its bottom, centre and top. Worked: centred 16 pixels from x 100 start at 92;
    // right-justified they end at 100, from 85.
    const Case cases[] = {
        {0, 2, {100, 50, 115, 57}}, {1, 2, {92, 50, 107, 57}},  {2, 2, {85, 50, 100, 57}},
        {0, 0, {100, 43, 115, 50}}, {0, 1, {100, 46, 115, 53}}, {1, 1, {92, 46, 107, 53}},
        {2, 0, {85, 43, 100, 50}},
    };
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        g.set_text_justify(c.horiz, c.vert);
        g.out_text_xy(100, 50, "\xDB\xDB");
        EXPECT_EQ(ink(g), c.cells) << "justify " << c.horiz << "," << c.vert;
    }
}

TEST(GraphicsText, TextIsTheFontInTheCurrentColourOverWhatIsThere) {
    Graphics g = make(k_vga);
    ASSERT_TRUE(g.set_viewport(0, 0, 639, 479, true));
    g.set_fill_style(1, 2);
    // A solid colour-2 disc under the letter shows that only the glyph's set bits are drawn and
    // the rest keeps its colour.
    g.fill_ellipse_plain(20, 20, 19, 19);
    g.set_colour(12);
    g.out_text_xy(8, 8, "A");
    const uint8_t* glyph = font_8x8().glyph('A');
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
            EXPECT_EQ(at(g, 8 + b, 8 + r), (glyph[r] & (0x80 >> b)) ? 12 : 2) << r << "," << b;
}

TEST(GraphicsText, ClippedToTheViewportWhenClipping) {
    for (bool clip : {true, false}) {
        Graphics g = make(k_vga);
        ASSERT_TRUE(g.set_viewport(100, 100, 111, 111, clip));
        // Cells start at absolute (104, 108): the viewport origin plus (4, 8).
        g.out_text_xy(4, 8, "\xDB\xDB");  // top/left: cells at x 104..119, y 108..115
        EXPECT_EQ(ink(g), clip ? (Box{104, 108, 111, 111}) : (Box{104, 108, 119, 115})) << "clip " << clip;
    }
}

TEST(GraphicsText, TextFarLongerThanTheScreenDrawsOnlyWhatShows) {
    // 8 x 300 million pixels do not fit an int; centred on the screen, the
    // blocks cover it from edge to edge, and cells off the screen cost
    // nothing.
    const std::string text(300'000'000, '\xDB');
    struct Case {
        int horiz;
        Box cells;
    };
    // Centred on y 240 the 8-line cells cover 236 to 243; left-justified text starts at x 320,
    // right-justified text ends there.
    const Case cases[] = {{1, {0, 236, 639, 243}}, {0, {320, 236, 639, 243}}, {2, {0, 236, 320, 243}}};
    for (const Case& c : cases) {
        Graphics g = make(k_vga);
        g.set_text_justify(c.horiz, 1);
        g.out_text_xy(320, 240, text);
        EXPECT_EQ(ink(g), c.cells) << "justify " << c.horiz;
    }
}

// --- text cells -------------------------------------------------------------

TEST(GraphicsTextCells, CellsUseTheModesFontAndAttribute) {
    struct Case {
        DriverMode dm;
        const Font& font;
        uint8_t attr;
        int fg, bg;
    };
    // The attribute's low nibble is the glyph colour and the next three bits the cell's
    // background; bit 7 is dropped, so 0xF4 gives 4 on 7. Both are masked to the mode's colours:
    // 0x2F gives 15 & 3 = 3 on 2.
    const Case cases[] = {
        {k_ega, font_8x14(), 0x1E, 14, 1},
        {DriverMode{9, 0}, font_8x8(), 0xF4, 4, 7},  // blink bit is no colour
        {k_cga2, font_8x8(), 0x70, 0, 1},            // 2 colours: non-zero is 1
        {k_cga2, font_8x8(), 0x0A, 1, 0},
        {k_ega64, font_8x14(), 0x2F, 3, 2},  // masked to 3
    };
    for (const Case& c : cases) {
        Graphics g = make(c.dm);
        g.draw_text_cell(3, 5, 'g', c.attr);
        // Row 3, column 5: the cell is 8 pixels wide and as tall as the mode's font (8 or 14).
        const int x0 = 5 * 8, y0 = 3 * c.font.height;
        const uint8_t* glyph = c.font.glyph('g');
        for (int r = 0; r < c.font.height; ++r)
            for (int b = 0; b < 8; ++b)
                ASSERT_EQ(at(g, x0 + b, y0 + r), (glyph[r] & (0x80 >> b)) ? c.fg : c.bg)
                    << "attr " << int(c.attr) << " at " << r << "," << b;
        Box cell{x0, y0, x0 + 7, y0 + c.font.height - 1};
        // With background 0 the cell's unlit pixels are not ink, so the box check only holds for a
        // non-zero background.
        if (c.bg != 0) {
            EXPECT_EQ(ink(g), cell) << "attr " << int(c.attr) << ": only the cell";
        }
    }
}

TEST(GraphicsTextCells, NothingWhereTheModeCarriesNoTextOrOnTheTextScreen) {
    // These modes draw no text cells, and neither does the text screen after restore_crt_mode
    // below.
    for (DriverMode dm : {k_vga, k_cga4, DriverMode{7, 0}}) {
        Graphics g = make(dm);
        g.draw_text_cell(0, 0, 'X', 0x7F);
        EXPECT_EQ(ink(g), Box{}) << dm.driver << "," << dm.mode;
    }
    Graphics g = make(k_ega);
    g.restore_crt_mode();
    g.draw_text_cell(0, 0, 'X', 0x7F);
    EXPECT_EQ(ink(g), Box{}) << "text screen";
}

// --- pages and generation ---------------------------------------------------

TEST(GraphicsPages, DrawingGoesToTheActivePageAndTheVisualOneIsShown) {
    Graphics g = make(k_ega);
    g.set_active_page(1);
    g.set_fill_style(1, 4);
    // Drawn on page 1 while page 0 stays the visual page.
    g.fill_ellipse_plain(100, 100, 10, 10);
    EXPECT_EQ(g.page(0), std::vector<uint8_t>(640 * 350, 0)) << "page 0 untouched";
    std::vector<Rgb> out;
    g.render(out);
    EXPECT_EQ(out[100 * 640 + 100], rgb(0x000000)) << "page 0 is shown";
    const uint64_t before = g.generation();
    g.set_visual_page(1);
    EXPECT_GT(g.generation(), before) << "a page flip changes the picture";
    g.render(out);
    // 0xAA0000 is what colour 4 shows, the fill colour set above.
    EXPECT_EQ(out[100 * 640 + 100], rgb(0xAA0000)) << "page 1 is shown";
    g.set_visual_page(2);
    EXPECT_EQ(g.visual_page(), 1) << "no page 2 in this mode";
    // Page 1 is still the active page, and clear_device clears it.
    g.clear_device();
    EXPECT_EQ(g.page(1), std::vector<uint8_t>(640 * 350, 0)) << "clear_device clears page 1";
}

TEST(GraphicsPages, GenerationFollowsEveryVisibleChange) {
    Graphics g = make(k_vga);
    uint64_t last = g.generation();
    // Each call must raise the generation past the value seen after the previous call.
    auto changed = [&](const char* what) {
        EXPECT_GT(g.generation(), last) << what;
        last = g.generation();
    };
    g.put_pixel(1, 1, 3);
    changed("put_pixel");
    g.line(0, 0, 5, 5);
    changed("line");
    g.fill_ellipse(50, 50, 5, 5);
    changed("fill_ellipse");
    g.out_text_xy(10, 10, "x");
    changed("out_text_xy");
    g.clear_viewport();
    changed("clear_viewport");
    g.set_bk_colour(3);
    changed("set_bk_colour");
    // Even re-entering a mode counts as a visible change.
    g.set_graph_mode(2);
    changed("set_graph_mode");
    g.restore_crt_mode();
    changed("restore_crt_mode");
}

}  // namespace
}  // namespace orbi
