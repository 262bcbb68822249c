// Pictures for worksheets, looked at pixel by pixel.
#include "companion/worksheet_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/tutorial_molecules.h"

namespace orbi {
namespace {

const std::filesystem::path k_render_golden = ORBI_SOURCE_DIR "/tests/orbitool/golden/render";
constexpr DriverMode k_vga{9, 2};  // row 12 of the start-up dialog
constexpr DriverMode k_ega{3, 1};  // row 6: the text windows on the picture
constexpr Rgb k_paper{255, 255, 255};

using testing::molecule;
using testing::parsed;

Image picture(const FactStore& store, DriverMode mode, WorksheetOptions o) {
    auto r = worksheet_picture(store, mode, o);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? std::move(*r) : Image{};
}

int luma(Rgb c) {
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// A pixel well inside a patch of one colour: its neighbours two pixels
// away on every side have it too.
bool interior(const Image& img, int x, int y) {
    if (x < 2 || y < 2 || x >= img.width - 2 || y >= img.height - 2) return false;
    const Rgb c = img.at(x, y);
    return img.at(x - 2, y) == c && img.at(x + 2, y) == c && img.at(x, y - 2) == c && img.at(x, y + 2) == c;
}

// Two overlapping atoms of one depth: which covers which is the drawing's
// order for equal depths, the reverse of the list as View meets it.
const char* const k_tie =
    "chemical(a(1,\"C \",o(\"sp3'\",1,\"no\",0)))\n"
    "chemical(a(2,\"O \",o(\"sp3'\",1,\"no\",0)))\n"
    "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n"
    "atomlocation(2,l(700,0,0,0.7,0,0,0,269),1)\n";

TEST(WorksheetPicture, PlainIsTheBuildersViewPicture) {
    struct Case {
        DriverMode mode;
        const char* golden;
    };
    for (const Case& c : {Case{k_vga, "methane_mode12_Fnt.png"}, Case{k_ega, "methane_mode6_Fnt.png"}}) {
        const Image got = picture(molecule("methane"), c.mode, {});
        auto want = read_png((k_render_golden / c.golden).string());
        ASSERT_TRUE(want.ok()) << c.golden;
        EXPECT_TRUE(got.width == want->width && got.height == want->height && got.pixels == want->pixels)
            << "scale 1, no option: the builder's own picture, " << c.golden;
    }
}

// On paper the atoms keep their colours and their order: every pixel well
// inside an atom of the builder's picture has that colour, at 1x and drawn
// again at 2x (edges may fall half a pixel apart); the black of the screen
// became paper. Bond lines, dark on paper, are left out here, and the
// texts around the model, which are dark too.
TEST(WorksheetPicture, AtomsKeepColoursAndDepthOrder) {
    struct Case {
        FactStore model;
        DriverMode mode;
        const char* what;
    };
    Case cases[] = {
        {molecule("methane"), k_vga, "methane"},
        {molecule("ethane"), k_vga, "ethane"},
        {molecule("water"), k_ega, "water, EGA"},
        {parsed(k_tie), k_vga, "two atoms of one depth"},
    };
    const std::set<std::tuple<int, int, int>> atom_colours = {
        {0xFF, 0xFF, 0xFF}, {0xAA, 0x00, 0xAA}, {0x00, 0x00, 0xAA}};
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
    };
    for (Case& c : cases) {
        c.model.set_grid(0);
        const Image plain = picture(c.model, c.mode, {});
        for (int scale : {1, 2}) {
            const Image white = picture(c.model, c.mode, {.scale = scale, .white = true});
            ASSERT_EQ(white.width, plain.width * scale) << c.what;
            ASSERT_EQ(white.height, plain.height * scale) << c.what;
            int atom_pixels = 0, wrong = 0, not_paper = 0;
            for (int y = 0; y < plain.height; ++y)
                for (int x = 0; x < plain.width; ++x) {
                    if (!interior(plain, x, y)) continue;
                    const Rgb want = plain.at(x, y);
                    const Rgb got = white.at(x * scale + scale / 2, y * scale + scale / 2);
                    if (want == Rgb{}) {
                        not_paper += !(got == k_paper);
                    } else if (atom_colours.count({want.r, want.g, want.b}) && x > plain.width / 4 &&
                               x < plain.width * 3 / 4 && y > plain.height / 4 && y < plain.height * 3 / 4) {
                        ++atom_pixels;
                        wrong += !near(got, want);
                    }
                }
            EXPECT_GT(atom_pixels, 100) << c.what;
            EXPECT_EQ(wrong, 0) << c.what << " at " << scale << "x: atom pixels of another colour";
            EXPECT_EQ(not_paper, 0) << c.what << " at " << scale << "x: background not white";
        }
    }
}

// A lone hydrogen, white on the screen, stays visible on white paper: a
// dark ring between its fill and the paper. At 2x it is drawn, not blown
// up: twice as wide, with edge pixels between the colours.
TEST(WorksheetPicture, OutlinedOnPaperAndDrawnLarger) {
    const FactStore h = parsed(
        "chemical(a(1,\"H \",o(\"1s\",1,\"no\",0)))\n"
        "atomlocation(1,l(0,0,0,1.5,0,0,0,3848),1)\n");
    const Image plain = picture(h, k_vga, {});
    // The atom's centre row: from the middle of its fill to the right edge.
    int cx = 0, cy = 0, n = 0;
    for (int y = 20; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            if (plain.at(x, y) == Rgb{255, 255, 255}) cx += x, cy += y, ++n;
    ASSERT_GT(n, 50);
    cx /= n;
    cy /= n;
    int reach1 = 0;  // the builder's atom: centre pixel and those right of it
    while (plain.at(cx + reach1, cy) == Rgb{255, 255, 255}) ++reach1;
    for (int scale : {1, 2, 3}) {
        const Image white = picture(h, k_vga, {.scale = scale, .white = true});
        // Right from the centre: white fill, a dark ring, paper.
        const int x0 = cx * scale + scale / 2, y = cy * scale + scale / 2;
        int first_dark = -1, last_dark = -1;
        for (int x = x0; x < white.width; ++x)
            if (luma(white.at(x, y)) < 128) {
                if (first_dark < 0) first_dark = x;
                last_dark = x;
            }
        ASSERT_GE(first_dark, 0) << scale << "x: a dark outline";
        EXPECT_EQ(white.at(x0, y), (Rgb{255, 255, 255})) << scale << "x: the atom keeps its colour";
        EXPECT_LE(last_dark - first_dark + 1, 2 * scale + 1) << scale << "x: a thin outline";
        EXPECT_EQ(white.at(last_dark + 2, y), k_paper) << scale << "x: paper outside";
        EXPECT_NEAR(last_dark + 1 - x0, reach1 * scale, scale + 1)
            << scale << "x: as large as the builder's atom";
    }
    const Image big = picture(h, k_vga, {.scale = 2});
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& p : big.pixels) colours.insert({p.r, p.g, p.b});
    EXPECT_GT(colours.size(), 3u) << "smooth edges: shades between white and black";
}

// Labels: the symbol beside each atom, with `numbers` its number too, in
// dark ink on paper, never over another label for a small molecule.
TEST(WorksheetPicture, LabelsBesideTheAtoms) {
    const FactStore methane = molecule("methane");
    const Image bare = picture(methane, k_vga, {.white = true});
    const Image labelled = picture(methane, k_vga, {.white = true, .labels = true});
    const Image numbered = picture(methane, k_vga, {.white = true, .labels = true, .numbers = true});
    auto ink_added = [&](const Image& img) {
        int added = 0;
        for (size_t i = 0; i < img.pixels.size(); ++i)
            added += bare.pixels[i] == k_paper && luma(img.pixels[i]) < 64;
        return added;
    };
    EXPECT_GT(ink_added(labelled), 0) << "labels in dark ink on the paper";
    EXPECT_GT(ink_added(numbered), ink_added(labelled)) << "numbers make each label longer";
    EXPECT_FALSE(labelled.pixels == numbered.pixels);

    // Not over the atoms where there is room: every interior atom pixel of
    // the bare picture stays as it was.
    int covered = 0;
    for (int y = 0; y < bare.height; ++y)
        for (int x = 0; x < bare.width; ++x)
            if (interior(bare, x, y) && !(bare.at(x, y) == k_paper) && y > 16)
                covered += !(numbered.at(x, y) == bare.at(x, y));
    EXPECT_EQ(covered, 0) << "labels beside the atoms, not on them";
}

TEST(WorksheetPicture, RefusesWhatItCannotDraw) {
    const FactStore methane = molecule("methane");
    EXPECT_FALSE(worksheet_picture(methane, DriverMode{9, 7}, {}).ok()) << "no such mode";
    EXPECT_FALSE(worksheet_picture(methane, k_vga, {.scale = 0}).ok());
    EXPECT_FALSE(worksheet_picture(methane, k_vga, {.scale = 17}).ok());
}

}  // namespace
}  // namespace orbi
