#pragma once
// The graphics device: a BGI-style drawing library over page frame buffers
// of pixel values (colour numbers). Coordinates are pixels, origin top left;
// drawing and pixel reads are relative to the current viewport.
//
// The device is either on the text screen (the 80x25 cell screen is shown)
// or in its graphics mode. Text-window output is mirrored into the active
// page by TextScreen in modes where ModeInfo::text_cell_height != 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/ellipse_rows.h"
#include "machine/modes.h"

namespace orbi {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the PC, in colour-number order.
inline constexpr std::array<Rgb, 16> k_pc_colours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct Viewport {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool clip = true;
};

enum class LineStyle { solid = 0, dotted = 1 };

class Graphics {
public:
    explicit Graphics(Adapter adapter);

    // Detection: what the adapter reports as (driver, highest mode).
    DriverMode detect() const;

    // Initialise in (driver, mode); the driver path is accepted and ignored.
    // Returns false (and changes nothing) for a pair the display cannot show.
    bool init(DriverMode dm, const std::string& driver_path);
    bool initialised() const { return initialised_; }

    // Back to the text screen; the graphics mode stays known.
    void restore_crt_mode();
    // Into graphics: clears every page and restores the mode's defaults
    // (full viewport with clipping, default palette, background 0, colour
    // = max colour, solid fill in max colour, solid thin lines, left/top
    // text justification, active and visual page 0).
    void set_graph_mode(int mode);
    int get_graph_mode() const { return info_.dm.mode; }
    bool in_graphics() const { return in_graphics_; }
    const ModeInfo& mode() const { return info_; }
    // What the video BIOS reports: the text mode (3, or 7 on Hercules) on
    // the text screen, the mode's BIOS number in graphics.
    int bios_mode() const;

    int max_x() const { return info_.width - 1; }
    int max_y() const { return info_.height - 1; }
    int max_colour() const { return info_.max_colour; }
    std::string driver_name() const { return info_.driver_name; }

    // A viewport outside the screen or reversed is refused; the old one stays.
    bool set_viewport(int left, int top, int right, int bottom, bool clip);
    const Viewport& viewport() const { return vp_; }
    void clear_viewport();  // pixel value 0
    void clear_device();    // whole active page to 0, viewport position kept

    void set_colour(int c);
    int colour() const { return colour_; }
    // 2-colour modes: the colour pixel value 1 shows. 4-colour CGA/MCGA and
    // 16-colour modes: the colour pixel value 0 shows.
    void set_bk_colour(int c);
    int bk_colour() const { return bk_colour_; }
    // 16 entries of 6-bit EGA values; -1 leaves that entry as it is.
    void set_all_palette(const std::array<int, 16>& entries);
    const std::array<uint8_t, 16>& palette() const { return palette_; }

    void set_line_style(LineStyle style, uint16_t pattern, int thickness);
    void set_fill_style(int pattern, int colour);  // pattern 1 = solid
    void line(int x1, int y1, int x2, int y2);
    // Filled ellipse in the fill colour with an outline in the current colour.
    void fill_ellipse(int x, int y, int rx, int ry);
    // Filled ellipse in the fill colour, no outline.
    void fill_ellipse_plain(int x, int y, int rx, int ry);

    // horiz: 0 left, 1 centre, 2 right; vert: 0 bottom, 1 centre, 2 top.
    void set_text_justify(int horiz, int vert);
    // 8x8 default font in the current colour, transparent background.
    void out_text_xy(int x, int y, const std::string& cp437_text);

    void put_pixel(int x, int y, int colour);
    int get_pixel(int x, int y) const;  // pixels off the screen read as 0

    void set_active_page(int p);
    void set_visual_page(int p);
    int active_page() const { return active_page_; }
    int visual_page() const { return visual_page_; }

    // A text cell (row, col) of the mirrored text screen drawn into the
    // active page: glyph in attr & 15, cell background in (attr >> 4) & 7.
    void draw_text_cell(int row, int col, uint8_t ch, uint8_t attr);

    // Colour shown for a pixel value in the current mode and palette.
    Rgb pixel_rgb(int value) const;
    // The visual page as RGB, mode size, row-major.
    void render(std::vector<Rgb>& out) const;
    // Raw pixel values of a page (absolute coordinates).
    const std::vector<uint8_t>& page(int p) const { return pages_.at(p); }

    // Bumped on every change of what the visual page shows.
    uint64_t generation() const { return generation_; }

private:
    struct ClipRect {
        int left, top, right, bottom;  // absolute, inclusive
    };
    ClipRect clip_rect() const;
    void reset_mode(const ModeInfo& m);
    void touched();  // the active page changed
    void plot_abs(int ax, int ay, int c);
    void hline_abs(int x1, int x2, int y, int c);
    void fill_ellipse_impl(int x, int y, int rx, int ry, bool outline);
    void thin_line(int x1, int y1, int x2, int y2, bool use_pattern, int& step);

    Adapter adapter_;
    bool initialised_ = false;
    bool in_graphics_ = false;
    ModeInfo info_{};
    std::vector<std::vector<uint8_t>> pages_;
    int active_page_ = 0, visual_page_ = 0;
    Viewport vp_{};
    int colour_ = 15, bk_colour_ = 0;
    std::array<uint8_t, 16> palette_{};
    LineStyle line_style_ = LineStyle::solid;
    int thickness_ = 1;
    int fill_pattern_ = 1, fill_colour_ = 15;
    int justify_h_ = 0, justify_v_ = 2;
    int mono_fg_ = 15;              // 2-colour modes: the colour pixel value 1 shows
    EllipseRows ellipse_rows_;
    uint64_t generation_ = 0;
};

}  // namespace orbi
