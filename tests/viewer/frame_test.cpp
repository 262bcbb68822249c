// One frame: the sine table, the turned atoms worked out by hand, the depth
// order with its 16-bit difference, and the ellipses drawn.
#include "viewer/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "machine/graphics.h"
#include "viewer/spin.h"

namespace orbi::viewer {
namespace {

TEST(SineTable, EntriesAreTenThousandSinOfTwoDegreeSteps) {
    const SineTable t = make_sine_table();
    for (std::size_t k = 0; k < t.size(); ++k) {
        const double exact = 10000.0 * std::sin(static_cast<double>(k) * 2.0 * std::numbers::pi / 180.0);
        EXPECT_LE(std::abs(t[k] - exact), 0.5) << "entry " << k;
        EXPECT_EQ(t[k], static_cast<int32_t>(std::lround(exact))) << "entry " << k;
    }
    EXPECT_EQ(t[15], 5000) << "sin 30";
    EXPECT_EQ(t[30], 8660) << "sin 60";
    EXPECT_EQ(t[45], 10000) << "sin 90, the cosine of index 0";
    EXPECT_EQ(t[90], 0) << "sin 180";
    EXPECT_EQ(t[135], -10000) << "sin 270";
    EXPECT_EQ(t[226], 9994) << "the last entry: sin 452 = sin 92";
}

// Two atoms, (1000, -500, 0) R 1389 colour 5 and (0, 2000, 3000) R 900
// colour 15, worked out by hand from the turning formulas.
TEST(Frame, ProjectedAtomsAtTwoAnglePairs) {
    const std::vector<ViewerAtom> atoms{{1000, -500, 0, 1389, 5, 10}, {0, 2000, 3000, 900, 15, 15}};
    const SineTable t = make_sine_table();
    struct Case {
        int a, b;
        ProjectedAtom first, second;
        const char* what;
    };
    const Case cases[] = {
        // A 90 degrees: S 10000, C 0; B 0: S 0, C 10000.
        {45, 0, {0, -500, -1000, 1389, 5}, {3000, 2000, 0, 900, 15}, "A = 45, B = 0"},
        // A 30 degrees: S 5000, C 8660; B 60 degrees: S 8660, C 5000.
        // Second atom: z1 = 8660 * 3000 / 10000 = 2598,
        // y2 = (5000 * 2000 - 8660 * 2598) / 10000 = -1249.868 -> -1249,
        // z2 = (8660 * 2000 + 5000 * 2598) / 10000 = 3031.
        {15, 30, {866, 183, -683, 1389, 5}, {1500, -1249, 3031, 900, 15}, "A = 15, B = 30"},
    };
    for (const Case& c : cases) {
        std::vector<ProjectedAtom> out;
        project_atoms(atoms, c.a, c.b, t, out);
        ASSERT_EQ(out.size(), 2u) << c.what;
        EXPECT_EQ(out[0], c.first) << c.what;
        EXPECT_EQ(out[1], c.second) << c.what;
    }
    // Centre ((x1 + 16000) / 54, (y2 + 12000) / 72), radii R / 73, R / 95.
    EXPECT_EQ(ellipse_of({0, -500, -1000, 1389, 5}), (EllipseSpec{296, 159, 19, 14, 5}));
    EXPECT_EQ(ellipse_of({1500, -1249, 3031, 900, 15}), (EllipseSpec{324, 149, 12, 9, 15}));
    EXPECT_EQ(ellipse_of({-20000, -20000, 0, -800, 1}), (EllipseSpec{-74, -111, -10, -8, 1}))
        << "truncation towards zero";
}

std::vector<int32_t> depths(const std::vector<ProjectedAtom>& v) {
    std::vector<int32_t> out;
    for (const auto& p : v) out.push_back(p.z2);
    return out;
}

TEST(Frame, SortBySixteenBitDifference) {
    auto atom = [](int32_t z2, int colour = 0) { return ProjectedAtom{0, 0, z2, 0, colour}; };
    std::vector<ProjectedAtom> scratch;

    std::vector<ProjectedAtom> near_far{atom(-20000), atom(20000)};
    sort_by_depth(near_far, scratch);
    EXPECT_EQ(depths(near_far), (std::vector<int32_t>{20000, -20000}))
        << "-20000 - 20000 = -40000 is 25536 in 16 bits: the nearer atom is drawn first";

    std::vector<ProjectedAtom> plain{atom(300), atom(-5), atom(300, 1), atom(0), atom(-32000)};
    sort_by_depth(plain, scratch);
    EXPECT_EQ(depths(plain), (std::vector<int32_t>{-32000, -5, 0, 300, 300})) << "smallest first";
    EXPECT_EQ(plain[3].colour, 0) << "equal depths keep table order";
    EXPECT_EQ(plain[4].colour, 1) << "equal depths keep table order";

    // Many atoms within a span the 16-bit difference orders like the
    // numbers: the runs and merges agree with a stable sort.
    std::vector<ProjectedAtom> many;
    uint32_t seed = 7;
    for (int i = 0; i < 1000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        many.push_back(atom(static_cast<int32_t>(seed >> 16) % 16000 - 8000, i));
    }
    auto want = many;
    std::stable_sort(want.begin(), want.end(), [](auto& p, auto& q) { return p.z2 < q.z2; });
    sort_by_depth(many, scratch);
    EXPECT_EQ(many, want);

    // Depths that wrap in every direction still give back every atom once.
    std::vector<ProjectedAtom> wild;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1664525u + 1013904223u;
        wild.push_back(atom(static_cast<int32_t>(seed >> 8) % 90000 - 45000, i));
    }
    sort_by_depth(wild, scratch);
    std::vector<int> seen;
    for (const auto& p : wild) seen.push_back(p.colour);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 300; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i) << "atom lost or doubled";
}

TEST(Frame, LargerDepthCoversAndOutlineIsBlack) {
    Graphics g(Adapter::vga);
    ASSERT_TRUE(g.init({9, 1}, ""));
    // Same place, the second atom nearer (z2 larger): it covers the first
    // whatever their order in the table.
    const std::vector<ProjectedAtom> sorted_in{{0, 0, 500, 2000, 9}, {0, 0, -500, 1000, 4}};
    std::vector<ProjectedAtom> sorted = sorted_in, scratch;
    sort_by_depth(sorted, scratch);
    draw_sorted(g, 1, sorted);
    EXPECT_EQ(g.active_page(), 1);
    const auto& page = g.page(1);
    auto at = [&](int x, int y) { return page[static_cast<std::size_t>(y) * 640 + x]; };
    EXPECT_EQ(at(296, 166), 9) << "centre: the nearer atom";
    EXPECT_EQ(at(296 + 2000 / 73, 166), 0) << "its outline is colour 0";
    EXPECT_EQ(at(296 + 2000 / 73 - 1, 166), 9) << "inside the outline";
    EXPECT_EQ(at(0, 0), 0) << "the page was cleared";
    EXPECT_EQ(g.page(0)[166 * 640 + 296], 0) << "the other page untouched";
}

}  // namespace
}  // namespace orbi::viewer
