// A worksheet picture made a part at a time is the picture made at once.
#include "tool/worksheet_drawing.h"

#include <gtest/gtest.h>

#include "store/facts.h"
#include "support/tutorial_molecules.h"

namespace orbi::tool {
namespace {

// For each case the picture is drawn once whole, then again in steps of 1 and then 3 units of work
// per call. The stepped picture must match the whole one in width and in every pixel. Its progress
// may never fall between steps, must end at exactly 1.0, and must take more than one step.
TEST(WorksheetDrawing, InStepsItIsThePictureMadeAtOnce) {
    struct Case {
        const char* molecule;
        int mode_row;
        int16_t options;
        WorksheetStyle style;
    };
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
            // step returns false while work remains, so steps counts only the calls that left work
            // behind, not the final one that finished.
            while (!drawing->step(work)) {
                ++steps;
                EXPECT_GE(drawing->progress(), before) << c.molecule;
                before = drawing->progress();
            }
            EXPECT_EQ(drawing->progress(), 1.0);
            EXPECT_GT(steps, 1) << c.molecule << ": several steps of " << work;
            // take is called only after step has reported the drawing done.
            const Image parts = drawing->take();
            EXPECT_TRUE(parts.width == whole->width && parts.pixels == whole->pixels)
                << c.molecule << " in steps of " << work;
        }
    }
}

}  // namespace
}  // namespace orbi::tool
