#pragma once
// From model coordinates to pixels and back. A point goes through the view
// transform of the current face (a signed permutation of the axes), the
// placement (centring, and halving with Expand View), and the screen
// mapping of the current graphics mode. Model integers are 16-bit and wrap;
// every real-to-integer conversion is floor(x + 0.5) taken to 16 bits.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/int16.h"
#include "store/fact_store.h"

namespace orbi {

struct Point3 {
    int16_t x = 0, y = 0, z = 0;
    friend bool operator==(const Point3&, const Point3&) = default;
};

struct Placed {
    int16_t u = 0, v = 0, radius = 0;
    friend bool operator==(const Placed&, const Placed&) = default;
};

struct Pixel {
    int16_t x = 0, y = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

enum class Face { front, top, right, left, bottom, back };
// The face of a name "Fnt", "Top", "Rht", "Lft", "Bot" or "Bak".
std::optional<Face> face_of(std::string_view name);
// (O1 screen right, O2 screen up, O3 towards the viewer). Inline: a
// drawing pass takes every atom through it.
inline Point3 view_transform(Face face, Point3 p) {
    auto neg = [](int16_t v) { return wrap16(-static_cast<int32_t>(v)); };
    switch (face) {
        case Face::front: return {p.x, p.y, p.z};
        case Face::top: return {p.x, neg(p.z), p.y};
        case Face::right: return {neg(p.z), p.y, p.x};
        case Face::left: return {p.z, p.y, neg(p.x)};
        case Face::bottom: return {p.x, p.z, neg(p.y)};
        case Face::back: return {neg(p.x), p.y, neg(p.z)};
    }
    return p;
}

// For a face "Fnt", "Top", "Rht", "Lft", "Bot" or "Bak"; nullopt otherwise.
std::optional<Point3> view_transform(std::string_view face, Point3 p);
std::optional<Point3> view_inverse(std::string_view face, Point3 o);
// The axis label of a face, e.g. "> X^ Y"; empty for an unknown face.
std::string axis_label(const std::string& face);

inline Placed place(bool expand_view, int16_t o1, int16_t o2, int16_t radius) {
    if (expand_view)
        return {wrap16(o1 / 2 + 14600), wrap16(o2 / 2 + 13440), static_cast<int16_t>(radius / 2)};
    return {wrap16(o1 + 14600), wrap16(o2 + 13440), radius};
}
// (O1, O2) back from (U, V).
std::pair<int16_t, int16_t> unplace(bool expand_view, int16_t u, int16_t v);

// The two below for one screen size, with their factors worked out once
// (a drawing pass places thousands of atoms on the same screen). The
// screen is less than 65,536 pixels across and down.
class ScreenScale {
public:
    ScreenScale(int max_x, int max_y)
        : max_x_(max_x),
          max_y_(max_y),
          x_(max_x / 32000.0),
          y_(max_y / 24000.0),
          rx_(max_x / 52000.0),
          ry_(max_y / 40000.0) {
        assert(max_x >= 0 && max_x < 65536 && max_y >= 0 && max_y < 65536);
    }
    // Worked in integers, which give the real rounding's answer everywhere
    // but on an exact half: floor(x + 0.5) of x = m * n / d is
    // floor((m * n + d / 2) / d), and when that division leaves a remainder
    // the exact x + 0.5 lies at least 1/d (>= 1/52,000) away from an
    // integer, while the reals' own error (|x| < 2^17, a few roundings of
    // 2^-53 relative) stays below 2^-30: both floors agree. On an exact
    // half the reals may fall either side, so those few take the reals'
    // path. |m * n| <= 65,535 * 32,768 leaves the sums below within 32 bits.
    Pixel point(int16_t u, int16_t v) const {
        const int16_t du = wrap16(u + 1200), dv = wrap16(v - 1500);
        int32_t qx = 0, qy = 0;
        const int16_t x = floor_div<32000>(max_x_ * du + 16000, qx) ? wrap16(qx) : round_near(x_ * du);
        const int16_t y = floor_div<24000>(12000 - max_y_ * dv, qy) ? wrap16(max_y_ + qy)
                                                                     : round_near(max_y_ - y_ * dv);
        return {x, y};
    }
    Pixel radius(int16_t placed_radius) const {
        int32_t qx = 0, qy = 0;
        const int16_t x =
            floor_div<52000>(max_x_ * placed_radius + 26000, qx) ? wrap16(qx) : round_near(rx_ * placed_radius);
        const int16_t y =
            floor_div<40000>(max_y_ * placed_radius + 20000, qy) ? wrap16(qy) : round_near(ry_ * placed_radius);
        return {x, y};
    }

private:
    // q = floor(num / D); false when D divides num (the exact-half case).
    template <int32_t D>
    static bool floor_div(int32_t num, int32_t& q) {
        q = num / D;
        int32_t r = num % D;
        if (r < 0) {
            --q;
            r += D;
        }
        return r != 0;
    }
    // round16 for the products above, which a 16-bit factor times a screen
    // size below 2^16 keeps far within 32 bits, so without round16's range
    // test.
    static int16_t round_near(double x) {
        const double h = x + 0.5;
        int32_t t = static_cast<int32_t>(h);
        if (static_cast<double>(t) > h) --t;
        return wrap16(t);
    }

    int32_t max_x_, max_y_;
    double x_, y_, rx_, ry_;
};

inline Pixel screen_point(int max_x, int max_y, int16_t u, int16_t v) {
    return ScreenScale(max_x, max_y).point(u, v);
}
// (Rx, Ry) of a placed radius.
inline Pixel screen_radius(int max_x, int max_y, int16_t placed_radius) {
    return ScreenScale(max_x, max_y).radius(placed_radius);
}

// The same, reading the face and Expand View from the store.
std::optional<Point3> view_transform(const FactStore& store, Point3 p);
std::optional<Point3> view_inverse(const FactStore& store, Point3 o);
bool expand_view_on(const FactStore& store);

}  // namespace orbi
