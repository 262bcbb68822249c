// The drawing of the model, checked on the pixels it leaves.
#include "render/drawing.h"

#include <gtest/gtest.h>

#include <random>

#include "geometry/view.h"
#include "render/graphics_view.h"
#include "support/harness.h"

namespace orbi {
namespace {

using testing::Harness;

// Each pair is passed as a DriverMode to Harness::started. In the tests below, k_ega350 is the
// only mode that shows the text windows. k_cga2, k_cga4 and k_ega64_4 are the modes with fewer
// colours.
constexpr DriverMode k_ega350{3, 1}, k_vga480{9, 2}, k_cga2{1, 4}, k_cga4{1, 1}, k_ega64_4{4, 1};

// Appends a Chemical fact and an AtomLocation fact that share atom number n. This is the minimum
// the drawing needs to place and colour one atom; radius and colour word go into the location
// record.
void add_atom(Harness& h, int16_t n, const char* symbol, Point3 p, double radius, int16_t colour) {
    h.store.chemical.append(Chemical{A{n, Symbol(symbol), O{Symbol("2s"), 2, Symbol("no"), 0}}});
    h.store.atomlocation.append(AtomLocation{n, L{p.x, p.y, p.z, radius, 6.2832, 6.2832, 6.2832, colour}, 1});
}

// One full pass is entering the graphics view and then drawing. Tests that call draw twice
// therefore run two complete passes over the same store.
void draw(Harness& h) {
    enter_graphics_view(h.s);
    draw_model(h.s);
}

int px(Harness& h, int x, int y) {
    return h.pc.graphics.get_pixel(x, y);
}

// An atom at the origin lands at (316, 175) in this mode. The test probes the ellipse one pixel
// inside and one pixel outside each extent.
TEST(DrawModel, AtomAtTheOriginIn640x350) {
    Harness h("");
    h.started(k_ega350);
    add_atom(h, 1, "C ", {0, 0, 0}, 0.77, 0x050A);
    draw(h);
    // Centre (316, 175), radii (19, 13), element colour 5, no outline.
    EXPECT_EQ(px(h, 316, 175), 5);
    // The horizontal radius is exactly 19, so x ± 19 is filled and x ± 20 is background.
    EXPECT_EQ(px(h, 316 - 19, 175), 5);
    EXPECT_EQ(px(h, 316 + 19, 175), 5);
    EXPECT_EQ(px(h, 316 + 20, 175), 0);
    EXPECT_EQ(px(h, 316 - 20, 175), 0);
    EXPECT_EQ(px(h, 316, 175 - 13), 5);
    EXPECT_EQ(px(h, 316, 175 + 13), 5);
    EXPECT_EQ(px(h, 316, 175 + 14), 0);
    EXPECT_EQ(px(h, 316, 175 - 14), 0);
    // Symbol column and axis label (text windows show in this mode).
    EXPECT_EQ(h.pc.screen.row_text(2).substr(0, 2), "C ");
    // The first cell of the symbol row carries the element colour 5, the same colour as the
    // ellipse fill.
    EXPECT_EQ(h.pc.screen.get(2, 0).attr, 5);
    // The axis label takes columns 77 to 79 of rows 2 and 3, beside the symbol column.
    EXPECT_EQ(h.pc.screen.row_text(2).substr(77, 3), "> X");
    EXPECT_EQ(h.pc.screen.row_text(3).substr(77, 3), "^ Y");
}

TEST(DrawModel, ColourWordChoosesTheColour) {
    struct Case {
        int16_t word;
        bool scale;
        int want;
    };
    // Traced from the cases: without the colour-scale option, 0x050A draws in its high byte, 5.
    // With the option it draws in its low byte, 10. A word with a zero high byte, 0x0009, draws 9
    // either way.
    const Case cases[] = {{0x050A, false, 5}, {0x050A, true, 10}, {0x0009, false, 9}, {0x0009, true, 9}};
    for (const auto& c : cases) {
        Harness h("");
        h.started(k_vga480);
        // Every grid here includes 8. DrawBonds below shows that a grid of 0 leaves out bond
        // lines.
        if (c.scale) h.store.set_grid(8 | k_option_colour_scale);
        add_atom(h, 1, "C ", {0, 0, 0}, 0.77, c.word);
        draw(h);
        // (316, 241) is where an atom at the origin is centred in the 639 x 479 modes.
        EXPECT_EQ(px(h, 316, 241), c.want) << std::hex << c.word << " scale " << c.scale;
    }
}

TEST(DrawModel, NearAtomsCoverFarOnesAndTiesSwapEachPass) {
    Harness h("");
    h.started(k_vga480);
    add_atom(h, 1, "O ", {0, 0, 500}, 0.77, 0x0100);   // near, colour 1
    add_atom(h, 2, "C ", {0, 0, -500}, 0.77, 0x0200);  // far, colour 2
    draw(h);
    // Depth z = 500 sorts after z = -500, so the near atom is painted over the far one.
    EXPECT_EQ(px(h, 316, 241), 1) << "the near atom is painted last";

    Harness t("");
    t.started(k_vga480);
    // Equal depths: the order of the store's location list decides which atom ends on top.
    add_atom(t, 1, "O ", {0, 0, 0}, 0.77, 0x0100);
    add_atom(t, 2, "C ", {0, 0, 0}, 0.77, 0x0200);
    draw(t);
    EXPECT_EQ(px(t, 316, 241), 1) << "collected first, drawn over the second";
    // After a pass the store's location list comes back reversed, and every entry's mark is set to
    // 1.
    auto order = t.store.atomlocation.all();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].atom, 2) << "a pass reverses the list";
    EXPECT_EQ(order[0].mark, 1);
    EXPECT_EQ(order[1].mark, 1);
    // The second pass collects atom 2 first from the reversed list, so this time atom 2 ends on
    // top.
    draw(t);
    EXPECT_EQ(px(t, 316, 241), 2) << "the next pass puts the other on top";
}

TEST(DrawModel, NumberAtomsDrawsNumbersOnly) {
    Harness h("");
    h.started(k_vga480);
    h.store.set_grid(8 | k_option_number_atoms);
    add_atom(h, 7, "C ", {0, 0, 0}, 0.77, 0x0C00);
    draw(h);
    // The scan window of 52 x 42 pixels around the centre must hold only digit pixels in colour 12
    // or background.
    int lit = 0, wrong = 0;
    for (int y = 220; y < 262; ++y)
        for (int x = 290; x < 342; ++x) {
            int v = px(h, x, y);
            if (v == 12)
                ++lit;
            else if (v != 0)
                ++wrong;
        }
    EXPECT_GT(lit, 5) << "the digit 7 in colour 12";
    EXPECT_LT(lit, 64) << "no ellipse";
    EXPECT_EQ(wrong, 0);
    // After drawing, the graphics colour is left at 1.
    EXPECT_EQ(h.pc.graphics.colour(), 1);
}

TEST(DrawModel, NumbersStayVisibleBelowSixteenColours) {
    for (DriverMode dm : {k_cga2, k_cga4}) {
        Harness h("");
        h.started(dm);
        h.store.set_grid(8 | k_option_number_atoms);
        add_atom(h, 1, "O ", {0, 0, 0}, 0.77, 0x0C00);  // colour 12: 0 in two or four colours
        draw(h);
        Graphics& g = h.pc.graphics;
        // (14600, 13440) in U, V units is the origin's screen position. ExpandView below offsets U
        // from 14600, which shows this.
        Pixel at = screen_point(g.max_x(), g.max_y(), 14600, 13440);
        int lit = 0;
        for (int y = at.y - 5; y <= at.y + 5; ++y)
            for (int x = at.x - 5; x <= at.x + 5; ++x) lit += px(h, x, y) != 0;
        EXPECT_GT(lit, 3) << "mode " << dm.driver << "," << dm.mode;
    }
}

TEST(DrawModel, FewColourModesCutTheSymbolOutOfTheEllipse) {
    struct Case {
        DriverMode mode;
        int fill;
    };
    // 0x0C00: colour 12; in four colours (12 mod 3) + 1 = 1.
    const Case cases[] = {{k_cga2, 1}, {k_cga4, 1}, {k_ega64_4, 1}};
    for (const auto& c : cases) {
        Harness h("");
        h.started(c.mode);
        add_atom(h, 1, "W ", {0, 0, 0}, 2.0, 0x0C00);
        draw(h);
        Graphics& g = h.pc.graphics;
        // p.u and p.v, mapped through screen_point, give the pixel at which the symbol is checked.
        Placed p = place(false, 0, 0, 4000);
        Pixel at = screen_point(g.max_x(), g.max_y(), p.u, p.v);
        int fill = 0, holes = 0;
        for (int y = at.y - 4; y <= at.y + 3; ++y)
            for (int x = at.x - 4; x <= at.x + 3; ++x) (px(h, x, y) == c.fill ? fill : holes) += 1;
        EXPECT_GT(holes, 5) << "symbol drawn in colour 0, mode " << c.mode.driver << "," << c.mode.mode;
        EXPECT_GT(fill, 5) << "ellipse around it";
        // Twenty pixels right of the symbol still lies inside an ellipse of radius 2.0, so it
        // shows plain fill.
        EXPECT_EQ(px(h, at.x + 20, at.y), c.fill);
    }
}

TEST(DrawModel, ExpandViewHalvesRadiiAndOffsets) {
    Harness h("");
    h.started(k_vga480);
    h.store.set_grid(8 | 4);
    // Grid bit 4 halves offsets, so x = 4000 becomes U offset 2000 and the radius is halved as
    // well.
    add_atom(h, 1, "C ", {4000, 0, 0}, 0.77, 0x0500);
    draw(h);
    // Offset 2000 -> U = 16600; radius 770 -> (9, 9).
    Pixel at = screen_point(639, 479, 16600, 13440);
    Pixel r = screen_radius(639, 479, 770);
    EXPECT_EQ(r, (Pixel{9, 9}));
    EXPECT_EQ(px(h, at.x + r.x, at.y), 5);
    EXPECT_EQ(px(h, at.x + r.x + 1, at.y), 0);
}

TEST(DrawModel, ColourScalePaletteAndStrip) {
    Harness h("");
    h.started(k_ega350);
    h.store.set_grid(8 | k_option_colour_scale);
    add_atom(h, 1, "C ", {0, 0, 0}, 0.77, 0x050A);
    draw(h);
    const auto& pal = h.pc.graphics.palette();
    // The first 15 palette entries are replaced by k_colour_scale_palette.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(pal[static_cast<size_t>(i)], k_colour_scale_palette[i]) << i;
    EXPECT_EQ(pal[15], 63) << "entry 15 left as it was";
    // Strip in window 11: rows 7.., column 76, colours 1..14.
    for (int c = 1; c <= 14; ++c) {
        // The strip runs down rows 7 to 20 at column 76. Each cell holds glyph 0xDC with an
        // attribute equal to its colour, so row 7 + c - 1 shows colour c.
        Cell cell = h.pc.screen.get(7 + c - 1, 76);
        EXPECT_EQ(cell.ch, 0xDC);
        EXPECT_EQ(cell.attr, c);
    }

    Harness four("");
    four.started(k_ega64_4);
    four.store.set_grid(8 | k_option_colour_scale);
    add_atom(four, 1, "C ", {0, 0, 0}, 0.77, 0x050A);
    draw(four);
    // The four-colour mode still sets the palette (entry 1 becomes 36) but draws no strip.
    EXPECT_EQ(four.pc.graphics.palette()[1], 36) << "the palette call is made";
    EXPECT_NE(four.pc.screen.get(7, 76).ch, 0xDC) << "no strip below 16 colours";
}

TEST(DrawModel, GridLines) {
    Harness h("");
    h.started(k_vga480);
    h.store.set_grid(8 | k_option_grid);
    // A tiny atom at y = -11000, z = -30000 stays clear of the grid pixels sampled below.
    add_atom(h, 1, "C ", {0, -11000, -30000}, 0.1, 0x0500);  // small, out of the way
    draw(h);
    Graphics& g = h.pc.graphics;
    // First vertical line at x = round(2800 * 639 / 32000) = 56, from
    // y = round(5860 * 479 / 32000) = 88 to round(26140 * 479 / 32000) = 391.
    EXPECT_EQ(round16(2800 * 639.0 / 32000), 56);
    int on = 0;
    for (int y = 88; y <= 391; ++y) on += g.get_pixel(56, y) != 0;
    // The line is dotted, so between 100 and 250 of the 304 pixels from y = 88 to 391 are lit.
    EXPECT_GT(on, 100) << "dotted: about half the pixels";
    EXPECT_LT(on, 250);
    // y = 86 lies above the line's start at 88, so that pixel stays dark.
    EXPECT_EQ(g.get_pixel(56, 86), 0);
    // First horizontal line at y = 88 from x = 56 to round(28800 * 639 / 32000) = 575.
    on = 0;
    for (int x = 56; x <= 575; ++x) on += g.get_pixel(x, 88) != 0;
    EXPECT_GT(on, 200);
    // Last vertical line: t = 29000 -> x = round(28800 * 639 / 32000) = 575.
    on = 0;
    for (int y = 88; y <= 391; ++y) on += g.get_pixel(575, y) != 0;
    EXPECT_GT(on, 100);
}

TEST(DrawModel, AxisLabelPerFaceAndWhereItIsLeftOut) {
    struct Case {
        const char* face;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {{"Fnt", "> X", "^ Y"}, {"Top", "> X", "^-Z"}, {"Rht", ">-Z", "^ Y"},
                          {"Lft", "> Z", "^ Y"}, {"Bot", "> X", "^ Z"}, {"Bak", ">-X", "^ Y"}};
    for (const auto& c : cases) {
        Harness h("");
        h.started(k_ega350);
        add_atom(h, 1, "C ", {0, 0, 0}, 0.77, 0x0500);
        // The second pass must redraw the label for the new face. Reading after one pass would
        // only show the front view's label.
        draw(h);  // a first pass in the front view, then the face changes
        h.store.set_face(Symbol(c.face));
        draw(h);
        EXPECT_EQ(h.pc.screen.row_text(2).substr(77, 3), c.top) << c.face;
        EXPECT_EQ(h.pc.screen.row_text(3).substr(77, 3), c.bottom) << c.face;
        // The label has just two rows, so row 4 stays blank for every face.
        EXPECT_EQ(h.pc.screen.row_text(4).substr(77, 3), "   ") << c.face;
    }
    // These modes show no text windows, so no axis label is written at all.
    for (DriverMode dm : {k_vga480, k_cga4}) {
        Harness h("");
        h.started(dm);
        add_atom(h, 1, "C ", {0, 0, 0}, 0.77, 0x0500);
        draw(h);
        EXPECT_EQ(h.pc.screen.row_text(2).substr(77, 3), "   ") << "no label without text windows";
    }
}

TEST(DrawModel, SymbolColumnShowsTheLastAtomsDrawn) {
    // 30 atoms from far to near; the column (22 rows) keeps the 22 nearest,
    // the nearest at the bottom, each in its colour.
    const char* symbols[] = {"H ", "He", "Li", "Be", "B ", "C ", "N ", "O ", "F ", "Ne"};
    Harness h("");
    h.started(k_ega350);
    // Atom n sits at z = n * 100, so higher numbers are nearer and drawn later. Its symbol is
    // symbols[n % 10] and its colour 1 + n % 15, set in the high byte.
    for (int16_t n = 1; n <= 30; ++n)
        add_atom(h, n, symbols[n % 10], {0, 0, static_cast<int16_t>(n * 100)}, 0.2,
                 static_cast<int16_t>((1 + n % 15) << 8));
    draw(h);
    for (int row = 0; row < 22; ++row) {
        // The column keeps the last 22 of 30 atoms, which are atoms 9 to 30. Row 0 is atom 9:
        // symbol symbols[9] = "Ne", colour 1 + 9 = 10.
        int n = 9 + row;
        EXPECT_EQ(h.pc.screen.row_text(2 + row).substr(0, 2), symbols[n % 10]) << "row " << row;
        EXPECT_EQ(h.pc.screen.get(2 + row, 0).attr, 1 + n % 15) << "row " << row;
    }
    // Two more atoms on the next pass scroll two further symbols in.
    h.pc.windows.go_to(win::symbols);
    h.pc.windows.write("Xx");
    draw(h);
    // Row 23 is the bottom row (2 + 21). It holds atom 30, and 30 % 10 gives symbols[0].
    EXPECT_EQ(h.pc.screen.row_text(23).substr(0, 2), symbols[0]) << "atom 30 still last";
}

TEST(DrawModel, NothingWithoutLocatedAtoms) {
    Harness h("");
    h.started(k_ega350);
    h.store.set_chemical_name(Symbol("Water"));
    // A Chemical fact with no AtomLocation gives the pass nothing to place.
    h.store.chemical.append(Chemical{A{1, Symbol("O "), O{Symbol("2s"), 2, Symbol("no"), 0}}});
    draw(h);
    for (int x = 40; x < 100; ++x) EXPECT_EQ(px(h, x, 32), 0) << "no name drawn";
    // Even with nothing drawn, the pass leaves the work window current.
    EXPECT_EQ(h.pc.windows.current(), win::work);
}

TEST(DrawBonds, ThinAndThickOnlyWhereAsked) {
    auto bonded = [](Harness& h, int pairs) {
        add_atom(h, 1, "C ", {-6000, 0, 0}, 0.3, 0x0500);
        add_atom(h, 2, "C ", {6000, 0, 0}, 0.3, 0x0500);
        const char* lobes[] = {"sp2'", "p(z)"};
        for (int i = 0; i < pairs; ++i) {
            // Each pair adds one entry per atom. Atom 1's entry ends in 2 and atom 2's in 1, so
            // both atoms name each other.
            h.store.chemical.append(Chemical{A{1, Symbol("C "), O{Symbol(lobes[i]), 1, Symbol("\xE5"), 2}}});
            h.store.chemical.append(Chemical{A{2, Symbol("C "), O{Symbol(lobes[i]), 1, Symbol("\xE5"), 1}}});
        }
    };
    auto line_width = [](Harness& h) {
        // Half-way between the atoms, count lit rows across the line.
        int x = 316, n = 0;
        // The atoms sit at x = ±6000, symmetric about the origin, so column 316 cuts the bond at
        // its midpoint. Rows 230 to 251 span the line's thickness.
        for (int y = 230; y < 252; ++y) n += h.pc.graphics.get_pixel(x, y) != 0;
        return n;
    };
    struct Case {
        const char* what;
        DriverMode mode;
        int16_t grid;
        int pairs;
        int width;
    };
    // One pair gives a 1-pixel line and two pairs give 3 pixels. Dropping grid bit 8, adding the
    // number-atoms bit 2, or using mode {2, 5} gives no line.
    const Case cases[] = {
        {"single bond: thin", k_vga480, 8, 1, 1}, {"double bond: thick", k_vga480, 8, 2, 3},
        {"bond lines off", k_vga480, 0, 1, 0},    {"number atoms on", k_vga480, 8 | 2, 1, 0},
        {"two colours", {2, 5}, 8, 1, 0},
    };
    for (const auto& c : cases) {
        Harness h("");
        h.started(c.mode);
        h.store.set_grid(c.grid);
        bonded(h, c.pairs);
        draw(h);
        // Bonds are drawn in a separate call after the model pass.
        draw_bonds(h.s);
        EXPECT_EQ(line_width(h), c.width) << c.what;
    }
}

TEST(DrawAtomMarker, CrossAndItsRemoval) {
    Harness h("");
    h.started(k_vga480);
    h.pc.graphics.set_graph_mode(2);
    draw_atom_marker(h.s, 0, 0, 0, 0.77, 15);
    // D = round(1600 * 0.77) = 1232; the cross ends at U + D.
    int16_t xa = round16((14600 + 1232 + 1200) * 639.0 / 32000);
    int16_t ya = round16(479 - (13440 - 1232 - 1500) * 479.0 / 24000);
    EXPECT_EQ(px(h, xa, ya), 15);
    EXPECT_EQ(px(h, 316, 241), 15) << "the cross goes through the centre";
    // Redrawing the same marker in colour 0 clears its pixels.
    draw_atom_marker(h.s, 0, 0, 0, 0.77, 0);
    EXPECT_EQ(px(h, xa, ya), 0);
    // After the marker is drawn and erased, the graphics colour is back at 1.
    EXPECT_EQ(h.pc.graphics.colour(), 1);
}

// The quicksort as the drawing describes it, written out literally.
std::vector<std::pair<int32_t, int16_t>> literal_quicksort(std::vector<std::pair<int32_t, int16_t>> v) {
    // Empty and single lists are already sorted, which ends the recursion.
    if (v.size() <= 1) return v;
    auto pivot = v[0];
    std::vector<std::pair<int32_t, int16_t>> lower, upper;
    // The first element is the pivot. Entries whose depth is less than or equal to the pivot's go
    // before it, so ties always end up ahead of the pivot. Order within each part is kept, and the
    // result ascends by depth.
    for (size_t i = 1; i < v.size(); ++i) (v[i].second <= pivot.second ? lower : upper).push_back(v[i]);
    auto out = literal_quicksort(lower);
    out.push_back(pivot);
    auto up = literal_quicksort(upper);
    out.insert(out.end(), up.begin(), up.end());
    return out;
}

TEST(SceneOrder, SameOrderAsThePivotFirstQuicksort) {
    FactStore store;
    store.put_start_facts();
    store.set_face(Symbol("Fnt"));  // the depth is the atom's own z
    // A fixed seed makes all 300 rounds the same on every run.
    std::mt19937 rng(7);
    Scene scene;
    for (int round = 0; round < 300; ++round) {
        size_t n = rng() % 40;
        // Depths fall in -2 .. spread - 3, at most six values over up to 39 atoms, so ties
        // dominate.
        int spread = 1 + static_cast<int>(rng() % 6);  // few distinct depths: many ties
        std::vector<std::pair<int32_t, int16_t>> v;
        scene.begin(store, SceneScreen{639, 479, 15});
        for (size_t i = 0; i < n; ++i) {
            const auto depth = static_cast<int16_t>(static_cast<int>(rng() % spread) - 2);
            v.emplace_back(static_cast<int32_t>(i), depth);
            // Atom numbers start at 1, while taken records the 0-based insertion index compared
            // against v.
            scene.add(AtomLocation{static_cast<int16_t>(i + 1), L{0, 0, depth, 0.5, 0, 0, 0, 0x0F0F}, 1});
        }
        scene.finish();
        std::vector<std::pair<int32_t, int16_t>> got;
        // Each scene atom yields its insertion index and its depth, which must match the literal
        // sort pair for pair.
        for (const SceneAtom& a : scene.atoms()) got.emplace_back(a.taken, a.seen.z);
        ASSERT_EQ(got, literal_quicksort(v)) << "round " << round;
    }
}

}  // namespace
}  // namespace orbi
