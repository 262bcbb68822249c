/*
 * Resolves face names to view transforms and their inverses and gives each face's axis label. It
 * also undoes placement and reads the current face and the Expand View bit from a FactStore for
 * the store-based overloads.
 */
#include "geometry/view.h"

#include <cmath>

namespace orbi {

namespace {

int16_t neg(int16_t v) {
    return wrap16(-static_cast<int32_t>(v));
}

}  // namespace

std::optional<Face> face_of(std::string_view name) {
    if (name == "Fnt") return Face::front;
    if (name == "Top") return Face::top;
    if (name == "Rht") return Face::right;
    if (name == "Lft") return Face::left;
    if (name == "Bot") return Face::bottom;
    if (name == "Bak") return Face::back;
    return std::nullopt;
}

std::optional<Point3> view_transform(std::string_view face, Point3 p) {
    auto f = face_of(face);
    if (!f) return std::nullopt;
    return view_transform(*f, p);
}

std::optional<Point3> view_inverse(std::string_view face, Point3 o) {
    // (P, Q, R) = (O1, O2, O3)
    if (face == "Fnt") return Point3{o.x, o.y, o.z};
    // Each line undoes its face's case in view_transform(Face, Point3): Top sends (x, y, z) to (x,
    // -z, y), and this returns that to (x, y, z).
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

std::pair<int16_t, int16_t> unplace(bool expand_view, int16_t u, int16_t v) {
    // Removes placement's centring offsets and, with Expand View, doubles to undo the halving. An
    // odd O1 does not survive: place truncates 5 to 2, and 2 doubles back to 4.
    int16_t o1 = wrap16(u - 14600), o2 = wrap16(v - 13440);
    if (expand_view) return {wrap16(o1 * 2), wrap16(o2 * 2)};
    return {o1, o2};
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
    // A store without option bits counts as 0, so Expand View is off.
    return (store.current_option_bits().value_or(0) & k_option_expand_view) != 0;
}

}  // namespace orbi
