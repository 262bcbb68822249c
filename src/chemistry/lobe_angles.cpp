/*
 * Holds the ordered lobe direction rows and answers lookups by walking them from front to back. A
 * row applies when its key equals the lobe key exactly and the row is either generic or the bond
 * kind is pi. lobe_angles returns the angles of the first row that applies, while
 * lobe_angle_answers collects every applying row and then appends the default. lobe_key strips a
 * name's first character to form the key that callers pass in. Row order is the only priority
 * rule, so moving a row changes which answer a lookup gets.
 */
#include "chemistry/lobe_angles.h"

namespace orbi {
namespace {

// The three pi rows come first so that a pi bond between p orbitals finds
// them before the generic p rows. The angles keep the digits they were
// given (3.14159264 is not quite pi); rounding them to exact fractions of pi
// would move placed atoms in their last digits.
// clang-format off
constexpr LobeAngleRow k_rows[] = {
    {KindCondition::pi, "p(x)", {1.57079633, 0}},
    {KindCondition::pi, "p(y)", {0, 0}},
    {KindCondition::pi, "p(z)", {0, 0}},
    {KindCondition::any, "s", {3.14159264, 0}},
    {KindCondition::any, "p(x)", {0, 0}},
    {KindCondition::any, "p(y)", {0, 1.57079633}},
    {KindCondition::any, "p(z)", {1.57079633, 0}},
    {KindCondition::any, "p'", {0, 0}},
    {KindCondition::any, "p`", {3.14159264, 0}},
    {KindCondition::any, "p_5'", {0, 0}},
    {KindCondition::any, "p_5`", {1.88495559, 0}},
    {KindCondition::any, "p_6'", {0, 0}},
    {KindCondition::any, "p_6`", {1.88495559, 0}},
    {KindCondition::any, "p2_3'", {0, 0}},
    {KindCondition::any, "p2_3`", {1.04719755, 0}},
    {KindCondition::any, "p2_3^", {3.66519143, 0}},
    {KindCondition::any, "p2_4'", {0, 0}},
    {KindCondition::any, "p2_4`", {1.57079633, 0}},
    {KindCondition::any, "p2_4^", {3.92699082, 0}},
    {KindCondition::any, "p2_5'", {0, 0}},
    {KindCondition::any, "p2_5`", {1.88495559, 0}},
    {KindCondition::any, "p2_5^", {4.08407045, 0}},
    {KindCondition::any, "p2'", {0, 0}},
    {KindCondition::any, "p2`", {2.0943951, 0}},
    {KindCondition::any, "p2^", {4.18879021, 0}},
    {KindCondition::any, "p3'", {0, 1.57079633}},
    {KindCondition::any, "p3`", {0.52359878, -0.34}},
    {KindCondition::any, "p3^", {2.61799388, -0.34}},
    {KindCondition::any, "p3~", {4.71238898, -0.34}},
    {KindCondition::any, "p3_3'", {0, 0}},
    {KindCondition::any, "p3_3`", {1.04719755, 0}},
    {KindCondition::any, "p3_3^", {3.66519143, 0.785}},
    {KindCondition::any, "p3_3~", {3.66519143, -0.785}},
    {KindCondition::any, "p3_4'", {0, 0}},
    {KindCondition::any, "p3_4`", {1.57079633, 0}},
    {KindCondition::any, "p3_4^", {3.92699082, 0.785}},
    {KindCondition::any, "p3_4~", {3.92699082, -0.785}},
    {KindCondition::any, "p3_5'", {0, 0}},
    {KindCondition::any, "p3_5`", {1.88495559, 0}},
    {KindCondition::any, "p3_5^", {4.08407045, 0.785}},
    {KindCondition::any, "p3_5~", {4.08407045, -0.785}},
    {KindCondition::any, "p3_6'", {0, 0}},
    {KindCondition::any, "p3_6`", {2.0943951, 0}},
    {KindCondition::any, "p3_6^", {4.18879021, 0.785}},
    {KindCondition::any, "p3_6~", {4.18879021, -0.785}},
    {KindCondition::any, "sp2`", {0, 0}},
    {KindCondition::any, "sp2'", {1.57079633, 0}},
    {KindCondition::any, "sp2^", {3.14159264, 0}},
    {KindCondition::any, "sp2~", {4.71238898, 0}},
    {KindCondition::any, "sp3`", {0, 1.57079633}},
    {KindCondition::any, "sp3'", {0, -1.57079633}},
    {KindCondition::any, "sp3^", {0, 0}},
    {KindCondition::any, "sp3~", {2.0943951, 0}},
    {KindCondition::any, "sp3+", {4.18879021, 0}},
    {KindCondition::any, "2sp2'", {0, 1.57079633}},
    {KindCondition::any, "2sp2`", {0, -0.5}},
    {KindCondition::any, "2sp2^", {1.57079633, -0.5}},
    {KindCondition::any, "2sp2~", {3.14159264, -0.5}},
    {KindCondition::any, "2sp2+", {4.71238898, -0.5}},
    {KindCondition::any, "2sp3'", {0, 1.57079633}},
    {KindCondition::any, "2sp3`", {0, -1.57079633}},
    {KindCondition::any, "2sp3^", {0, 0}},
    {KindCondition::any, "2sp3~", {1.57079633, 0}},
    {KindCondition::any, "2sp3+", {3.14159264, 0}},
    {KindCondition::any, "2sp3:", {4.71238898, 0}},
    {KindCondition::any, "p3d2'", {0, 1.57079633}},
    {KindCondition::any, "p3d2`", {0, -1.57079633}},
    {KindCondition::any, "p3d2^", {0, 0}},
    {KindCondition::any, "p3d2~", {1.57079633, 0}},
    {KindCondition::any, "p3d2+", {3.14159264, 0}},
    {KindCondition::any, "p3d2:", {4.71238898, 0}},
    {KindCondition::any, "3s'", {0, 1.57079633}},
    {KindCondition::any, "3s`", {0.52359878, -0.34}},
    {KindCondition::any, "3s^", {2.61799388, -0.34}},
    {KindCondition::any, "3s~", {4.71238898, -0.34}},
    {KindCondition::any, "4s'", {0, 1.57079633}},
    {KindCondition::any, "4s`", {0, -0.5}},
    {KindCondition::any, "4s^", {1.57079633, -0.5}},
    {KindCondition::any, "4s~", {3.14159264, -0.5}},
    {KindCondition::any, "4s+", {4.71238898, -0.5}},
};
// clang-format on

bool applies(const LobeAngleRow& row, std::string_view kind, std::string_view key) {
    // Keys are compared whole and byte for byte, so "p(x)" never matches "p(x)'". A pi-only row is
    // accepted only when kind is exactly k_pi_kind; for example, a sigma bond on "p(y)" skips the
    // pi row {0, 0} and reaches the generic row {0, 1.57079633}.
    if (row.key != key) return false;
    return row.condition == KindCondition::any || kind == k_pi_kind;
}

}  // namespace

// Exposes the rows without copying them; the span's length is the row count and its order is the
// lookup order.
std::span<const LobeAngleRow> lobe_angle_table() {
    return k_rows;
}

std::string lobe_key(std::string_view name) {
    // substr(1) on an empty string would throw, so the empty name is answered first. A
    // one-character name still gives an empty key, which matches no row and so ends in the
    // default.
    if (name.empty()) return {};
    return std::string(name.substr(1));
}

// Scans every row instead of stopping at the first match, so every row sharing a key appears. For
// example, kind pi with key "p(x)" gives {1.57079633, 0}, then {0, 0}, then the default.
std::vector<Angles> lobe_angle_answers(std::string_view kind, std::string_view key) {
    std::vector<Angles> answers;
    for (const LobeAngleRow& r : k_rows)
        if (applies(r, kind, key)) answers.push_back(r.angles);
    // The default is appended unconditionally, so the vector is never empty, even for an empty or
    // unknown key.
    answers.push_back(k_default_lobe_angles);
    return answers;
}

// Runs the same scan as lobe_angle_answers but stops at the first applying row, so it equals the
// front of that vector without allocating.
Angles lobe_angles(std::string_view kind, std::string_view key) {
    for (const LobeAngleRow& r : k_rows)
        if (applies(r, kind, key)) return r.angles;
    return k_default_lobe_angles;
}

}  // namespace orbi
