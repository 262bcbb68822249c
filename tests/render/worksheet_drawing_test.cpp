// A worksheet picture made a part at a time is the picture made at once.
#include "render/worksheet_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "store/facts.h"
#include "support/tutorial_molecules.h"

namespace orbi::tool {
namespace {

// A molecule drawn in a display mode (its menu row) with Setup options.
struct Case {
    const char* molecule;
    int mode_row;
    int16_t options;
    WorksheetStyle style;
};

TEST(WorksheetDrawing, InStepsItIsThePictureMadeAtOnce) {
    const Case cases[] = {
        {"ethylene", 12, k_option_bond_lines, {.scale = 2, .white = true, .labels = true, .numbers = true}},
        {"methane", 12, 0, {.scale = 3, .labels = true}},
        {"water", 1, 0, {.scale = 2, .white = true, .labels = true}},  // symbols inside the atoms
    };
    for (const Case& c : cases) {
        PictureOptions options;
        options.mode_row = c.mode_row;
        options.option_bits = c.options;
        auto whole = worksheet_drawing(testing::molecule(c.molecule), options, c.style);
        ASSERT_TRUE(whole.ok()) << c.molecule;
        for (size_t work : {1, 3}) {
            auto drawing = WorksheetDrawing::start(testing::molecule(c.molecule), options, c.style);
            ASSERT_TRUE(drawing.ok()) << c.molecule;
            double before = drawing->progress();
            int steps = 0;
            while (!drawing->step(work)) {
                ++steps;
                EXPECT_GE(drawing->progress(), before) << c.molecule;
                before = drawing->progress();
            }
            EXPECT_EQ(drawing->progress(), 1.0);
            EXPECT_GT(steps, 1) << c.molecule << ": several steps of " << work;
            const Image parts = drawing->take();
            EXPECT_TRUE(parts.width == whole->width && parts.pixels == whole->pixels)
                << c.molecule << " in steps of " << work;
        }
    }
}

// Cropped, the picture is the model alone with its margin of background:
// nothing but background within the margin, and every pixel the window of
// the whole screen drawn the same way, whose model lies all inside the
// window (in VGA only the screen's top line of text lies outside it).
TEST(WorksheetDrawing, CroppedToTheModelWithAMargin) {
    const Case cases[] = {
        {"methane", 12, 0, {.scale = 1, .white = true, .labels = true}},
        {"ethylene", 12, k_option_bond_lines, {.scale = 3, .white = true, .labels = true, .numbers = true}},
        {"water", 1, 0, {.scale = 2, .white = true}},                        // symbols inside the atoms
        {"ethane", 12, k_option_number_atoms, {.scale = 2, .white = true}},  // the builder's numbers
        {"methane", 12, 0, {.scale = 2}},                                    // on the screen's black
    };
    for (const Case& c : cases) {
        PictureOptions options;
        options.mode_row = c.mode_row;
        options.option_bits = c.options;
        WorksheetStyle cropped_style = c.style;
        cropped_style.crop = true;
        auto whole = WorksheetDrawing::start(testing::molecule(c.molecule), options, c.style);
        auto cropped = WorksheetDrawing::start(testing::molecule(c.molecule), options, cropped_style);
        ASSERT_TRUE(whole.ok() && cropped.ok()) << c.molecule;
        while (!whole->step(SIZE_MAX) || !cropped->step(SIZE_MAX)) {
        }
        const LabelBox w = cropped->window();
        const Image all = whole->take(), part = cropped->take();
        const Rgb background = all.at(all.width - 1, all.height - 1);
        ASSERT_EQ(part.width, w.right - w.left) << c.molecule;
        ASSERT_EQ(part.height, w.bottom - w.top) << c.molecule;
        EXPECT_LT(part.width, all.width / 2) << c.molecule << ": a small molecule, a small picture";
        EXPECT_EQ(cropped->labels(), whole->labels()) << c.molecule;

        const int margin = 16 * c.style.scale;
        int in_margin = 0, differ = 0, model = 0;
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x) {
                const Rgb p = part.at(x, y);
                const bool edge =
                    x < margin || y < margin || x >= part.width - margin || y >= part.height - margin;
                in_margin += edge && !(p == background);
                model += !(p == background);
                const int ax = x + w.left, ay = y + w.top;
                const bool on_screen = ax >= 0 && ay >= 0 && ax < all.width && ay < all.height;
                differ += !(p == (on_screen ? all.at(ax, ay) : background));
            }
        EXPECT_GT(model, 100) << c.molecule;
        EXPECT_EQ(in_margin, 0) << c.molecule << ": the margin is background";
        EXPECT_EQ(differ, 0) << c.molecule << ": the window of the whole picture";

        if (c.mode_row != 12) continue;  // bars and a menu around the model
        int outside = 0;
        for (int y = 12 * c.style.scale; y < all.height; ++y)
            for (int x = 0; x < all.width; ++x)
                if (x < w.left || x >= w.right || y < w.top || y >= w.bottom)
                    outside += !(all.at(x, y) == background);
        EXPECT_EQ(outside, 0) << c.molecule << ": the whole model lies in the window";
    }
}

// Ethylene seen from the front has a hydrogen right behind another: its
// label is drawn too, beside the one in front, with a line to its centre.
// At 1x a label is the 8 x 8 text; larger, smooth text.
TEST(WorksheetDrawing, EveryAtomIsLabelledEvenOneHidden) {
    PictureOptions options;
    options.option_bits = 0;
    for (int scale : {1, 2, 3}) {
        const WorksheetStyle bare{.scale = scale, .white = true};
        WorksheetStyle labelled = bare;
        labelled.labels = true;
        auto plain = worksheet_drawing(testing::molecule("ethylene"), options, bare);
        auto drawing = WorksheetDrawing::start(testing::molecule("ethylene"), options, labelled);
        ASSERT_TRUE(plain.ok() && drawing.ok());
        while (!drawing->step(SIZE_MAX)) {
        }
        const std::vector<PlacedLabel> labels = drawing->labels();
        const Image img = drawing->take();
        std::set<size_t> atoms;
        int leaders = 0;
        for (const PlacedLabel& l : labels) {
            atoms.insert(l.atom);
            // The label's dark ink, new to the picture; from 2x up its
            // edges are smooth, greys between the ink and the paper.
            int ink = 0, grey = 0;
            for (int y = l.box.top; y < l.box.bottom; ++y)
                for (int x = l.box.left; x < l.box.right; ++x) {
                    const Rgb p = img.at(x, y);
                    if (plain->at(x, y) == p) continue;
                    ink += p.r < 64 && p.g < 64;
                    grey += p.r == p.g && p.g == p.b && p.r > 0x30 && p.r < 0xF0;
                }
            EXPECT_GT(ink, 4 * scale * scale) << "atom " << l.atom << " at " << scale << "x";
            if (scale > 1) {
                EXPECT_GT(grey, 8 * scale) << "atom " << l.atom << " at " << scale << "x";
            }
            leaders += l.leader;
        }
        // Outside the labels (and their halo) only a leader line changes
        // the picture.
        int outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                bool in_label = false;
                for (const PlacedLabel& l : labels)
                    in_label = in_label || (x >= l.box.left - scale && x < l.box.right + scale &&
                                            y >= l.box.top - scale && y < l.box.bottom + scale);
                outside += !in_label && !(img.at(x, y) == plain->at(x, y));
            }
        EXPECT_GT(outside, 0) << scale << "x: a leader line to the hidden atom";
        EXPECT_EQ(atoms.size(), 6u) << scale << "x: six atoms, six labels";
        EXPECT_EQ(labels.size(), 6u);
        EXPECT_EQ(leaders, 1) << scale << "x: one atom hidden";
    }
}

}  // namespace
}  // namespace orbi::tool
