// Model coordinates to pixels and back.
#include "geometry/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace orbi {
namespace {

// max_x and max_y are the largest pixel indices, one less than the sizes in the name.
struct Screen {
    const char* name;
    int max_x, max_y;
};
constexpr Screen k_screens[] = {{"640x200", 639, 199},
                                {"640x350", 639, 349},
                                {"640x480", 639, 479},
                                {"320x200", 319, 199},
                                {"720x348", 719, 347}};

TEST(ScreenMapping, OriginAndRadiusPerScreen) {
    struct Case {
        Screen s;
        Pixel origin;
        Pixel radius_077;  // placed radius 1540 = round(2000 * 0.77)
    };
    const Case cases[] = {
        {k_screens[0], {316, 100}, {19, 8}},
        {k_screens[1], {316, 175}, {19, 13}},
        {k_screens[2], {316, 241}, {19, 18}},
        {k_screens[3], {158, 100}, {9, 8}},
    };
    for (const auto& c : cases) {
        // The radius rows follow max_x / 52000 and max_y / 40000 times 1540. For 640x200, 639
        // gives 18.9, which rounds to 19, and 199 gives 7.66, which rounds to 8.
        Placed p = place(false, 0, 0, round16(2000 * 0.77));
        EXPECT_EQ(p.radius, 1540);
        EXPECT_EQ(screen_point(c.s.max_x, c.s.max_y, p.u, p.v), c.origin) << c.s.name;
        EXPECT_EQ(screen_radius(c.s.max_x, c.s.max_y, p.radius), c.radius_077) << c.s.name;
    }
}

TEST(ScreenMapping, RightEdgeAndExpandViewKeepsTheOrigin) {
    for (const auto& s : k_screens) {
        // An offset of 16200 along the first axis reaches exactly the last pixel column on each
        // screen.
        Placed edge = place(false, 16200, 0, 0);
        EXPECT_EQ(screen_point(s.max_x, s.max_y, edge.u, edge.v).x, s.max_x) << s.name;

        Pixel origin = screen_point(s.max_x, s.max_y, place(false, 0, 0, 0).u, place(false, 0, 0, 0).v);
        // With expand view on, the origin stays put and the radius halves: 1540 becomes 770.
        Placed ex = place(true, 0, 0, 1540);
        EXPECT_EQ(screen_point(s.max_x, s.max_y, ex.u, ex.v), origin) << s.name;
        EXPECT_EQ(ex.radius, 770);
        // Halved offsets: O1 = 4000 expanded lands where 2000 lands unexpanded.
        Placed a = place(true, 4000, -3000, 0), b = place(false, 2000, -1500, 0);
        EXPECT_EQ(screen_point(s.max_x, s.max_y, a.u, a.v), screen_point(s.max_x, s.max_y, b.u, b.v))
            << s.name;
    }
}

// The mapping is worked in integers; it must give what the general rounding
// gives on the reals, exact halves included, for every 16-bit input.
struct RealMapping {
    // Shifts u by 1200 and v by -1500 with 16-bit wrap, then scales. X grows by max_x / 32000, and
    // Y counts down from max_y by max_y / 24000. Radii use 52000 and 40000. round16 gives the
    // floor of x + 0.5, wrapped to 16 bits.
    int max_x, max_y;
    Pixel point(int16_t u, int16_t v) const {
        const int16_t du = wrap16(u + 1200), dv = wrap16(v - 1500);
        return {round16(max_x / 32000.0 * du), round16(max_y - max_y / 24000.0 * dv)};
    }
    Pixel radius(int16_t r) const { return {round16(max_x / 52000.0 * r), round16(max_y / 40000.0 * r)}; }
};

TEST(ScreenMapping, IntegersRoundAsTheRealsOnEveryInputOfEachScreen) {
    // The modes' screens, worksheet-like sizes and the extremes of the range.
    const std::pair<int, int> sizes[] = {{639, 199}, {639, 349}, {639, 479}, {319, 199}, {719, 347},
                                         {1599, 1199}, {0, 0}, {1, 1}, {65535, 65535}, {32000, 24000}};
    for (const auto& [mx, my] : sizes) {
        const ScreenScale fast(mx, my);
        const RealMapping real{mx, my};
        int wrong = 0;
        // The counter is 32 bits so it can pass 32767 and end. Each size stops after five
        // differences to keep the output short.
        for (int32_t n = -32768; n <= 32767 && wrong < 5; ++n) {
            const auto k = static_cast<int16_t>(n);
            if (fast.point(k, k) != real.point(k, k) || fast.radius(k) != real.radius(k)) {
                ++wrong;
                ADD_FAILURE() << mx << "x" << my << " differs at " << n;
            }
        }
    }
}

TEST(ScreenMapping, IntegersRoundAsTheRealsOnRandomScreens) {
    std::mt19937 rng(24);
    std::uniform_int_distribution<int> size(0, 65535), coord(-32768, 32767);
    int wrong = 0;
    // A random width, height and point each time, with the radius checked on u. The whole loop
    // stops after five differences.
    for (int i = 0; i < 400000 && wrong < 5; ++i) {
        const int mx = size(rng), my = size(rng);
        const auto u = static_cast<int16_t>(coord(rng)), v = static_cast<int16_t>(coord(rng));
        const ScreenScale fast(mx, my);
        const RealMapping real{mx, my};
        if (fast.point(u, v) != real.point(u, v) || fast.radius(u) != real.radius(u)) {
            ++wrong;
            ADD_FAILURE() << mx << "x" << my << " differs at u " << u << ", v " << v;
        }
    }
}

TEST(Placement, UnplaceUndoesPlace) {
    struct Case {
        bool expand;
        int16_t o1, o2;
        int16_t want1, want2;
    };
    // With expand on, odd offsets come back one step closer to zero (123 to 122, -457 to -456, 7
    // to 6), while even ones come back exactly.
    const Case cases[] = {{false, 123, -457, 123, -457},
                          {true, 123, -457, 122, -456},
                          {true, 1000, -2000, 1000, -2000},
                          {false, -15800, 12060, -15800, 12060},
                          {true, 7, -7, 6, -6}};
    for (const auto& c : cases) {
        Placed p = place(c.expand, c.o1, c.o2, 10);
        auto [o1, o2] = unplace(c.expand, p.u, p.v);
        EXPECT_EQ(o1, c.want1) << c.o1 << " expand " << c.expand;
        EXPECT_EQ(o2, c.want2) << c.o2 << " expand " << c.expand;
    }
}

TEST(ViewTransform, FacesAreSignedPermutationsAndInvert) {
    struct Case {
        const char* face;
        Point3 want;  // for (1, 2, 3)
        const char* label;
    };
    const Case cases[] = {{"Fnt", {1, 2, 3}, "> X^ Y"},  {"Top", {1, -3, 2}, "> X^-Z"},
                          {"Rht", {-3, 2, 1}, ">-Z^ Y"}, {"Lft", {3, 2, -1}, "> Z^ Y"},
                          {"Bot", {1, 3, -2}, "> X^ Z"}, {"Bak", {-1, 2, -3}, ">-X^ Y"}};
    // Each point puts -32768 or 32767 in a different position, so the round trip through every
    // face covers the 16-bit extremes.
    const Point3 points[] = {{1, 2, 3}, {-32768, 32767, 0}, {-5, -32768, 17}, {0, 0, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(view_transform(c.face, Point3{1, 2, 3}), c.want) << c.face;
        EXPECT_EQ(axis_label(c.face), c.label) << c.face;
        for (const auto& p : points) {
            auto o = view_transform(c.face, p);
            ASSERT_TRUE(o);
            EXPECT_EQ(view_inverse(c.face, *o), p) << c.face;
        }
    }
    // Face names must match exactly in case: "fnt" and the empty name both fail.
    EXPECT_FALSE(view_transform("fnt", Point3{}));
    EXPECT_FALSE(view_inverse("", Point3{}));
}

TEST(ViewTransform, ReadsTheFaceAndExpandViewFromTheStore) {
    FactStore store;
    // Without start facts there is no face, and the transform fails. The start facts give a face
    // that leaves the point unchanged.
    EXPECT_FALSE(view_transform(store, Point3{1, 2, 3})) << "no face fact";
    store.put_start_facts();
    EXPECT_EQ(view_transform(store, Point3{1, 2, 3}), (Point3{1, 2, 3}));
    store.set_face(Symbol("Top"));
    EXPECT_EQ(view_transform(store, Point3{1, 2, 3}), (Point3{1, -3, 2}));
    EXPECT_FALSE(expand_view_on(store));
    // The start facts leave expand view off, and these grid bits turn it on.
    store.set_grid(8 | 4);
    EXPECT_TRUE(expand_view_on(store));
}

TEST(Rounding, FloorPlusHalfIn16Bits) {
    struct Case {
        double x;
        int16_t want;
    };
    // Worked values of floor(x + 0.5) with 16-bit wrap: -0.5 gives 0, and 32768 wraps to -32768.
    // 2147483646 mod 65536 is 65534, which reads as -2. 1e300 and NaN give 0.
    const Case cases[] = {{0.5, 1},           {-0.5, 0},          {-0.51, -1},       {315.5, 316},
                          {32767.4, 32767},   {32768.0, -32768},  {-32769.0, 32767}, {1e300, 0},
                          {-1.5, -1},         {-1.6, -2},         {-0.7, -1},        {-3.0, -3},
                          {2147483646.4, -2}, {-2147483647.9, 0}, {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(round16(c.x), c.want) << c.x;
    // Against the definition, for reals of every size and sign.
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> size(-12, 12);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes from 1e-12 to 1e12 with alternating sign, shifted by 0, 0.5 or 1.
        const double x = (i % 2 ? -1 : 1) * std::pow(10.0, size(random)) + (i % 3) * 0.5;
        const double f = std::floor(x + 0.5);
        const auto want =
            static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(std::fmod(f, 65536.0))));
        ASSERT_EQ(round16(x), want) << x;
    }
}

}  // namespace
}  // namespace orbi
