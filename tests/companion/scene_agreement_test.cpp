// View's drawing, the worksheet picture and the screen reader all take the
// atoms from one scene: checked on the tutorial's molecules in every face,
// against the pixels View leaves and the picture the worksheet makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "companion/screen_reading.h"
#include "render/drawing.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "render/scene.h"
#include "support/harness.h"
#include "support/tutorial_molecules.h"
#include "render/worksheet_drawing.h"
#include "ui/screen_layout.h"

namespace orbi {

void PrintTo(const SceneAtom& a, std::ostream* os) {
    *os << "atom " << a.atom << " at (" << a.at.x << ", " << a.at.y << ") radius (" << a.radius.x << ", "
        << a.radius.y << ") depth " << a.seen.z << " colour " << a.colour << " value " << a.value << " met "
        << a.taken;
}

namespace {

using testing::Harness;
using testing::molecule;

// The symbol column: the last atoms drawn, one a row, with their attributes.
struct ColumnRow {
    std::string symbol;
    uint8_t attr = 0;
    friend bool operator==(const ColumnRow&, const ColumnRow&) = default;
};
std::vector<ColumnRow> symbol_column(const Pc& pc) {
    std::vector<ColumnRow> out;
    for (int row = 2; row < 24; ++row) {
        std::string two = pc.screen.row_text(row).substr(0, 2);
        while (!two.empty() && (two.back() == ' ' || two.back() == 0)) two.pop_back();
        if (!two.empty()) out.push_back(ColumnRow{two, pc.screen.get(row, 0).attr});
    }
    return out;
}

std::string symbol_of(const FactStore& store, int16_t atom) {
    const Chemical* first = store.chemical.first_of_atom(atom);
    std::string s = first ? std::string(first->a.element.text()) : std::string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct Mode {
    int row;  // of the display-mode menu
    int16_t options;
};

// Draws `model` from `face` as R and then View do on a PC of its own (View's
// pass without the bond lines it draws over the atoms), and checks that the
// screen reader, the symbol column and the worksheet picture show the atoms
// of the scene View drew. Returns the PC's graphics and the scene.
struct Drawn {
    Scene scene;
    std::vector<uint8_t> page;
    std::array<Rgb, 16> colours{};
    Image sheet;
};
Drawn check_agreement(const FactStore& model, const char* face, Mode mode) {
    Drawn out;
    const DriverMode dm = k_mode_menu[static_cast<size_t>(mode.row - 1)].dm;
    Harness h("");
    h.started(dm);
    h.store = FactStore(model);
    h.store.set_face(Symbol(face));
    h.store.set_grid(mode.options);
    enter_graphics_view(h.s);
    redraw_model(h.s);
    h.pc.windows.go_to(win::symbols);
    h.pc.windows.clear();
    enter_graphics_view(h.s);
    out.scene = draw_model(h.s);
    const Scene& drawn = out.scene;
    const Graphics& g = h.pc.graphics;
    out.page = g.page(g.active_page());
    for (int v = 0; v < 16; ++v) out.colours[static_cast<size_t>(v)] = g.pixel_rgb(v);
    if (drawn.atoms().empty()) {
        ADD_FAILURE() << "nothing drawn";
        return out;
    }

    // The scene read back from the model the pass left is the one it drew.
    const SceneScreen screen{g.max_x(), g.max_y(), g.max_colour()};
    EXPECT_EQ(last_scene(h.store, screen).atoms(), drawn.atoms());

    // The screen reader says the atoms in the order drawn, and so does the
    // symbol column, in each atom's colour.
    const ScreenReading r = read_screen(h.pc, &h.store);
    std::vector<int16_t> said, want;
    for (const ReadAtom& a : r.atoms) said.push_back(a.number);
    std::vector<ColumnRow> column;
    const bool cga_text = h.pc.bios_video_mode() == 4;  // the column in one colour
    for (const SceneAtom& a : drawn.atoms()) {
        want.push_back(a.atom);
        column.push_back(ColumnRow{symbol_of(h.store, a.atom), static_cast<uint8_t>(cga_text ? 3 : a.colour)});
    }
    EXPECT_EQ(said, want);
    EXPECT_EQ(symbol_column(h.pc), column);

    // View's pixels: every atom's centre shows its own value or that of an
    // atom drawn after it, and the nearest atom shows its own. (The
    // few-colour modes write a symbol there.)
    if (g.max_colour() >= 5) {
        const SceneAtom& front = drawn.atoms().back();
        EXPECT_EQ(g.get_pixel(front.at.x, front.at.y), front.value);
        for (size_t i = 0; i < drawn.atoms().size(); ++i) {
            const SceneAtom& a = drawn.atoms()[i];
            const int shown = g.get_pixel(a.at.x, a.at.y);
            bool covered = false;
            for (size_t j = i; j < drawn.atoms().size() && !covered; ++j) covered = drawn.atoms()[j].value == shown;
            EXPECT_TRUE(covered) << "atom " << a.atom << " shows " << shown;
        }
    }

    // The worksheet picture, twice the size, draws the same atoms in the
    // same colours and order: at each atom's centre it shows what View
    // shows there.
    tool::PictureOptions po;
    po.mode_row = mode.row;
    po.face = face;
    po.option_bits = mode.options;
    tool::WorksheetStyle style;
    style.scale = 2;
    auto sheet = tool::worksheet_drawing(FactStore(model), po, style);
    if (!sheet.ok()) {
        ADD_FAILURE() << sheet.error().message;
        return out;
    }
    out.sheet = std::move(*sheet);
    EXPECT_EQ(out.sheet.width, 2 * (g.max_x() + 1));
    if (g.max_colour() >= 5) {
        for (const SceneAtom& a : drawn.atoms()) {
            EXPECT_EQ(out.sheet.at(2 * a.at.x + 1, 2 * a.at.y + 1), g.pixel_rgb(g.get_pixel(a.at.x, a.at.y)))
                << "atom " << a.atom;
        }
    }
    return out;
}

TEST(OneScene, ViewTheWorksheetAndTheScreenReaderAgreeOnTheTutorialsMolecules) {
    // 16 colours plain and with Expand View and Color Scale; 4 and 2 colours,
    // which write the symbol into each ellipse.
    const Mode modes[] = {{12, 0}, {12, k_option_expand_view | k_option_colour_scale}, {2, 0}, {1, 0}};
    for (const char* name : {"methane", "water", "ethylene", "sodium_chloride", "ethane"})
        for (const char* face : {"Fnt", "Top", "Rht", "Lft", "Bot", "Bak"})
            for (const Mode& mode : modes) {
                SCOPED_TRACE(std::string(name) + " from " + face + ", mode row " + std::to_string(mode.row) +
                             ", options " + std::to_string(mode.options));
                const FactStore model = molecule(name);
                ASSERT_FALSE(model.atomlocation.empty());
                const Drawn d = check_agreement(model, face, mode);
                EXPECT_EQ(d.scene.atoms().size(), model.atomlocation.size()) << "every atom drawn";
            }
}

TEST(OneScene, AnAtomViewNeverDrawsIsNeitherSaidNorPictured) {
    // A pass draws only the atoms whose pass mark is 1, and turns a 2 into
    // a 1 for the next pass; other marks stay, and those atoms stay undrawn.
    FactStore model = molecule("water");
    std::vector<AtomLocation> locs = model.atomlocation.all();
    ASSERT_EQ(locs.size(), 3u);
    locs[0].mark = 0;
    locs[1].mark = 2;
    model.atomlocation.remove_all();
    for (const AtomLocation& loc : locs) model.atomlocation.append(loc);
    const Drawn d = check_agreement(model, "Fnt", Mode{12, 0});
    std::vector<int16_t> drawn;
    for (const SceneAtom& a : d.scene.atoms()) drawn.push_back(a.atom);
    std::vector<int16_t> marked = {locs[1].atom, locs[2].atom};
    std::sort(drawn.begin(), drawn.end());
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(drawn, marked);

    // Where the undrawn atom would be, the worksheet shows what View shows.
    FactStore faced = model;
    faced.set_face(Symbol("Fnt"));
    faced.set_grid(0);
    Scene lone;
    lone.begin(faced, SceneScreen{639, 479, 15});
    lone.add(locs[0]);
    lone.finish();
    const Pixel at = lone.atoms().at(0).at;
    ASSERT_FALSE(d.sheet.pixels.empty());
    EXPECT_EQ(d.sheet.at(2 * at.x + 1, 2 * at.y + 1), d.colours[d.page[static_cast<size_t>(at.y) * 640 + static_cast<size_t>(at.x)]]);
}

}  // namespace
}  // namespace orbi
