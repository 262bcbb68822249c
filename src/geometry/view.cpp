#include "geometry/view.h"

#include <cmath>

namespace orbi {

int16_t round16(double x) {
    double f = std::floor(x + 0.5);
    if (!std::isfinite(f)) return 0;
    double m = std::fmod(f, 65536.0);
    if (m < 0) m += 65536.0;
    return wrap16(static_cast<int32_t>(m));
}

namespace {

int16_t neg(int16_t v) { return wrap16(-static_cast<int32_t>(v)); }

}  // namespace

std::optional<Point3> view_transform(const std::string& face, Point3 p) {
    if (face == "Fnt") return Point3{p.x, p.y, p.z};
    if (face == "Top") return Point3{p.x, neg(p.z), p.y};
    if (face == "Rht") return Point3{neg(p.z), p.y, p.x};
    if (face == "Lft") return Point3{p.z, p.y, neg(p.x)};
    if (face == "Bot") return Point3{p.x, p.z, neg(p.y)};
    if (face == "Bak") return Point3{neg(p.x), p.y, neg(p.z)};
    return std::nullopt;
}

std::optional<Point3> view_inverse(const std::string& face, Point3 o) {
    // (P, Q, R) = (O1, O2, O3)
    if (face == "Fnt") return Point3{o.x, o.y, o.z};
    if (face == "Top") return Point3{o.x, o.z, neg(o.y)};
    if (face == "Rht") return Point3{o.z, o.y, neg(o.x)};
    if (face == "Lft") return Point3{neg(o.z), o.y, o.x};
    if (face == "Bot") return Point3{o.x, neg(o.z), o.y};
    if (face == "Bak") return Point3{neg(o.x), o.y, neg(o.z)};
    return std::nullopt;
}

std::string axis_label(const std::string& face) {
    if (face == "Fnt") return "> X^ Y";
    if (face == "Top") return "> X^-Z";
    if (face == "Rht") return ">-Z^ Y";
    if (face == "Lft") return "> Z^ Y";
    if (face == "Bot") return "> X^ Z";
    if (face == "Bak") return ">-X^ Y";
    return "";
}

Placed place(bool expand_view, int16_t o1, int16_t o2, int16_t radius) {
    if (expand_view)
        return {wrap16(o1 / 2 + 14600), wrap16(o2 / 2 + 13440), static_cast<int16_t>(radius / 2)};
    return {wrap16(o1 + 14600), wrap16(o2 + 13440), radius};
}

std::pair<int16_t, int16_t> unplace(bool expand_view, int16_t u, int16_t v) {
    int16_t o1 = wrap16(u - 14600), o2 = wrap16(v - 13440);
    if (expand_view) return {wrap16(o1 * 2), wrap16(o2 * 2)};
    return {o1, o2};
}

Pixel screen_point(int max_x, int max_y, int16_t u, int16_t v) {
    int16_t du = wrap16(u + 1200), dv = wrap16(v - 1500);
    return {round16((max_x / 32000.0) * du), round16(max_y - (max_y / 24000.0) * dv)};
}

Pixel screen_radius(int max_x, int max_y, int16_t placed_radius) {
    return {round16((max_x / 52000.0) * placed_radius), round16((max_y / 40000.0) * placed_radius)};
}

std::optional<Point3> view_transform(const FactStore& store, Point3 p) {
    auto face = store.current_face();
    if (!face) return std::nullopt;
    return view_transform(face->text(), p);
}

std::optional<Point3> view_inverse(const FactStore& store, Point3 o) {
    auto face = store.current_face();
    if (!face) return std::nullopt;
    return view_inverse(face->text(), o);
}

bool expand_view_on(const FactStore& store) {
    return (store.current_option_bits().value_or(0) & k_option_expand_view) != 0;
}

}  // namespace orbi
