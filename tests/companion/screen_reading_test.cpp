// What the page's screen-reader mirror is told, read from screens the
// program's own services draw.
#include "companion/screen_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "files/chemical_text.h"
#include "render/graphics_view.h"
#include "render/redraw.h"
#include "render/view_screen.h"
#include "support/harness.h"
#include "ui/bars.h"
#include "ui/menu.h"

namespace orbi {
namespace {

using testing::Harness;

// Runs a menu until its keys are used up, leaving the bar where they took it.
void menu_until_keys_end(Harness& h, int start) {
    // The harness ends the program by throwing ProgramEnd once its keys run out, so the throw is
    // the normal way out of the menu loop, and the screen is read afterwards as the last key left
    // it.
    EXPECT_THROW(menu_select(h.s, start, {}), ProgramEnd);
}

TEST(ScreenReading, HighlightAndPromptOfTextScreens) {
    struct Case {
        const char* what;
        const char* keys;
        std::function<void(Harness&)> draw;
        const char* highlight;
        const char* prompt;
    };
    // Each case starts a harness with its own keys, draws a text screen, and gives the highlight
    // and prompt the reading must report for it.
    const Case cases[] = {
        {"the command bar's pointer", "",
         [](Harness& h) {
             h.store.set_command(Symbol("Hybrd"));
             show_command_bar(h.s);
             // The prompt is drawn with two leading spaces but read without them, while the double
             // space inside it is kept: "  Select Command  (FH for Help)" becomes "Select Command
             // (FH for Help)".
             show_prompt(h.s, "  Select Command  (FH for Help)");
         },
         "Hybrd", "Select Command  (FH for Help)"},
        {"a menu's bar wins over the command bar", "<down>",
         [](Harness& h) {
             show_command_bar(h.s);
             h.pc.windows.make({6, 15, 12, "Clear Buffer?", 6, 6, 5, 19});
             h.pc.windows.write(" No\n Yes");
             // One down key moves the bar from row 0 (" No") to row 1 (" Yes"), and the reading
             // drops the leading space, so it reports "Yes".
             menu_until_keys_end(h, 0);
         },
         "Yes", ""},
        {"a numbered row, the cells of its bar only", "<down*2>",
         [](Harness& h) {
             h.pc.windows.make({6, 15, 12, "Colours", 2, 10, 8, 30});
             h.pc.windows.write("   1 Red\n   2 Pink\n  12 Blue    x");
             // Two down keys put the bar on the third row, "  12 Blue    x"; the leading spaces go
             // and the inner run of spaces stays, giving "12 Blue    x".
             menu_until_keys_end(h, 0);
         },
         "12 Blue    x", ""},
        {"a bar on an empty row is no highlight", "<down*3>",
         [](Harness& h) {
             h.pc.windows.make({6, 15, 12, "Menu", 2, 10, 8, 30});
             h.pc.windows.write(" No\n Yes");
             // Three down keys take the bar past the two written rows, so it lies on an empty row
             // and the highlight is empty.
             menu_until_keys_end(h, 0);
         },
         "", ""},
        {"a '>' in other colours is text, not the bar", "",
         [](Harness& h) {
             h.pc.windows.make({6, 15, 12, "Menu", 2, 10, 8, 30});
             // No menu is run here, so the '>' at the start of the row is only text in the
             // window's own colours, and no highlight is found.
             h.pc.windows.write(">  2 H      1s1,");
         },
         "", ""},
    };
    for (const auto& c : cases) {
        Harness h(c.keys);
        h.started();
        c.draw(h);
        const ScreenReading r = read_screen(h.pc, &h.store);
        EXPECT_FALSE(r.graphics) << c.what;
        EXPECT_TRUE(r.text_shown) << c.what;
        EXPECT_EQ(r.highlight, c.highlight) << c.what;
        EXPECT_EQ(r.prompt, c.prompt) << c.what;
        // A text screen carries no atom list.
        EXPECT_TRUE(r.atoms.empty()) << c.what;
    }
}

FactStore molecule_file(const std::string& name) {
    std::ifstream in(std::string(ORBI_SOURCE_DIR "/tests/scenarios/golden/molecules/") + name + ".DAT",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto r = parse_chemical_text(text.str(), name);
    // A file that fails to parse is reported here, and an empty store comes back so that the loop
    // still runs; the case then fails at the atom count.
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() ? std::move(*r) : FactStore{};
}

// The symbol column: the last atoms drawn, one a row, in drawing order.
std::vector<std::string> symbol_column(const Pc& pc) {
    std::vector<std::string> out;
    // Rows 2 to 23 are scanned, and only the first two columns of each row are read.
    for (int row = 2; row < 24; ++row) {
        std::string two = pc.screen.row_text(row).substr(0, 2);
        while (!two.empty() && (two.back() == ' ' || two.back() == 0)) two.pop_back();
        if (!two.empty()) out.push_back(two);
    }
    return out;
}

TEST(ScreenReading, GraphicsViewSaysTheFaceAndTheAtomsInTheOrderDrawn) {
    // Two atoms of one depth: the order between them is the drawing's own.
    const char* const tie =
        "chemical_name(\"TIE\")\n"
        "chemical(a(1,\"C \",o(\"sp3'\",1,\"no\",0)))\n"
        "chemical(a(2,\"O \",o(\"sp3'\",1,\"no\",0)))\n"
        "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n"
        "atomlocation(2,l(700,0,0,0.7,0,0,0,269),1)\n";
    struct Case {
        const char* what;
        std::function<FactStore()> model;
        const char* face;
        const char* face_words;
        size_t atoms;
    };
    const Case cases[] = {
        {"water from the front", [] { return molecule_file("water"); }, "Fnt", "Front", 3},
        {"ethylene from the top", [] { return molecule_file("ethylene"); }, "Top", "Top", 6},
        {"ethylene from the left", [] { return molecule_file("ethylene"); }, "Lft", "Left", 6},
        {"a tie from the front",
         [&] {
             auto r = parse_chemical_text(tie, "tie");
             return r.ok() ? std::move(*r) : FactStore{};
         },
         "Fnt", "Front", 2},
    };
    for (const auto& c : cases) {
        Harness h("");
        h.started();
        FactStore model = c.model();
        // The face is set from the three-letter symbol before the model goes into the store, and
        // the reading gives it in words, so "Lft" is reported as "Left".
        model.set_face(Symbol(c.face));
        h.store = std::move(model);
        // As R and then View draw it.
        enter_graphics_view(h.s);
        redraw_model(h.s);
        show_view(h.s);
        const ScreenReading r = read_screen(h.pc, &h.store);
        EXPECT_TRUE(r.graphics) << c.what;
        EXPECT_FALSE(r.text_shown) << c.what << ": VGA's 640 x 480 carries no text";
        EXPECT_EQ(r.face, c.face_words) << c.what;
        ASSERT_EQ(r.atoms.size(), c.atoms) << c.what;
        std::vector<std::string> symbols;
        std::vector<int> numbers;
        for (const auto& a : r.atoms) {
            symbols.push_back(a.symbol);
            numbers.push_back(a.number);
            const Chemical* first = h.store.chemical.first_of_atom(a.number);
            ASSERT_NE(first, nullptr) << c.what << ": atom " << a.number;
            // The reported symbol is padded back to two characters to match the element text in
            // the data: "C" becomes "C ".
            EXPECT_EQ(a.symbol + std::string(2 - a.symbol.size(), ' '), first->a.element.text())
                << c.what << ": the symbol of atom " << a.number;
        }
        // The list must follow the on-screen column from top to bottom, which is the drawing
        // order, ties included.
        EXPECT_EQ(symbols, symbol_column(h.pc)) << c.what << ": the order the column shows";
        std::sort(numbers.begin(), numbers.end());
        // After sorting, the numbers must be exactly 1..n, so no atom is missing or repeated;
        // water gives {1, 2, 3}.
        for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1) << c.what;
    }
}

TEST(ScreenReading, JsonForThePage) {
    ScreenReading r;
    r.graphics = true;
    r.text_shown = false;
    r.highlight = "say \"hi\"";
    r.face = "Top";
    r.atoms = {{"C", 1}, {"Cl", 12}};
    // The keys are camelCase ("textShown"), quotes inside a string are escaped with a backslash,
    // the empty prompt is still written as "", and the atoms keep their given order.
    EXPECT_EQ(
        screen_reading_json(r),
        "{\"graphics\": true, \"textShown\": false, \"highlight\": \"say \\\"hi\\\"\", \"prompt\": \"\", "
        "\"face\": \"Top\", \"atoms\": [{\"symbol\": \"C\", \"number\": 1}, {\"symbol\": \"Cl\", \"number\": "
        "12}]}");
}

}  // namespace
}  // namespace orbi
