// Host pointer motion to the mouse's whole-pixel steps, the sums both the
// window and the page use.
#include "machine/mouse_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orbi {
namespace {

TEST(MouseMotion, MotionsAddUpToWholeVirtualPixels) {
    struct Step {
        double dx, dy;
        MouseSteps want;
    };
    struct Case {
        const char* what;
        double w, h;  // the picture's size on the host
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one host pixel is one virtual pixel", 640, 200, {{3, -2, {3, -2}}, {-5, 7, {-5, 7}}}},
        {"two host pixels make one",
         1280,
         400,
         {{1, 1, {0, 0}}, {1, 1, {1, 1}}, {1, 0, {0, 0}}, {3, 0, {2, 0}}}},
        {"negative motion, toward zero, the rest kept",
         1280,
         400,
         {{-1, -1, {0, 0}}, {-1, -1, {-1, -1}}, {-3, 0, {-1, 0}}, {-1, 0, {-1, 0}}}},
        {"back and forth cancels, nothing left over",
         1280,
         400,
         {{1, 0, {0, 0}}, {-1, 0, {0, 0}}, {1, 0, {0, 0}}, {1, 0, {1, 0}}}},
        {"fractional host steps",
         640,
         200,
         {{0.25, -0.5, {0, 0}}, {0.5, -0.25, {0, 0}}, {0.25, -0.25, {1, -1}}}},
        {"a small picture moves the pointer further", 320, 100, {{1, -1, {2, -2}}, {-3, 2, {-6, 4}}}},
        {"x and y are scaled apart", 1280, 100, {{2, 1, {1, 2}}}},
        {"no picture: nothing moves", 0, 200, {{50, 50, {0, 0}}}},
    };
    for (const Case& c : cases) {
        MouseMotion m;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(m.add(c.steps[i].dx, c.steps[i].dy, c.w, c.h), c.steps[i].want)
                << c.what << ", step " << i;
    }
}

TEST(MouseMotion, ResetForgetsTheRest) {
    MouseMotion m;
    EXPECT_EQ(m.add(1, 1, 1280, 400), (MouseSteps{0, 0}));
    m.reset();
    EXPECT_EQ(m.add(1, 1, 1280, 400), (MouseSteps{0, 0})) << "the half pixel before the reset is gone";
    EXPECT_EQ(m.add(1, 1, 1280, 400), (MouseSteps{1, 1}));
}

// However a long motion is cut up, the pointer ends within a virtual pixel
// of where the whole motion takes it: nothing is lost or gained.
TEST(MouseMotion, NothingIsLostOverALongMotion) {
    MouseMotion m;
    const double w = 960, h = 720;  // steps that are not whole virtual pixels
    double host_x = 0, host_y = 0;
    long moved_x = 0, moved_y = 0;
    unsigned seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int dx = static_cast<int>((seed >> 16) % 15) - 7;
        const int dy = static_cast<int>((seed >> 8) % 11) - 5;
        host_x += dx;
        host_y += dy;
        const MouseSteps s = m.add(dx, dy, w, h);
        moved_x += s.dx;
        moved_y += s.dy;
    }
    EXPECT_LT(std::abs(static_cast<double>(moved_x) - host_x * 640 / w), 1.0);
    EXPECT_LT(std::abs(static_cast<double>(moved_y) - host_y * 200 / h), 1.0);
}

}  // namespace
}  // namespace orbi
