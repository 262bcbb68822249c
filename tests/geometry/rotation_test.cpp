// Turning, shifting and centring the model, the angle of a 2-D vector, the
// orientation solver and the wrap of an angle.
#include "geometry/rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "geometry/direction_angle.h"
#include "geometry/model_motion.h"
#include "geometry/orientation.h"
#include "geometry/wrap_angle.h"

namespace orbi {
namespace {

// Rounded to eight decimals. The integer cases still expect exact pixels because rotate_point
// rounds to whole units, which absorbs the small difference from pi/2. The real-valued cases
// compare within 1e-8 instead.
constexpr double q = 1.57079633;  // the model's quarter turn

// What a case computes, as plain numbers; nullopt when the operation fails.
using Numbers = std::optional<std::vector<double>>;

// Each overload turns one operation's result into a plain vector, so a single case table can hold
// points, vectors, angles and single numbers alike. A failed optional stays nullopt, so success or
// failure is compared before any number is.
Numbers numbers(std::optional<Point3> p) {
    if (!p) return std::nullopt;
    return std::vector<double>{double(p->x), double(p->y), double(p->z)};
}
Numbers numbers(Vec3 v) {
    return std::vector<double>{v.x, v.y, v.z};
}
Numbers numbers(std::optional<Orientation> o) {
    if (!o) return std::nullopt;
    return std::vector<double>{o->x, o->y, o->z};
}
Numbers numbers(std::optional<double> a) {
    if (!a) return std::nullopt;
    return std::vector<double>{*a};
}

// Every atom built here has the same non-position fields, so tests that read only X, Y and Z need
// not set them.
AtomLocation located(int16_t atom, Point3 p) {
    return AtomLocation{atom, L{p.x, p.y, p.z, 0.77, 6.2832, 6.2832, 6.2832, 0x0C07}, 1};
}

// atom_count `count` and the given atoms located, in list order.
FactStore model(int16_t count, std::initializer_list<AtomLocation> atoms) {
    // The store starts from its start facts, then atom_count is set, then the atoms are added.
    // Each case therefore begins from the same store, differing only in count and atoms.
    FactStore store;
    store.put_start_facts();
    store.set_atom_count(count);
    // Facts are appended in the order given. The list-order test relies on this, since atoms
    // listed 5, 2, 1, 3 keep that order until moved.
    for (const AtomLocation& a : atoms) store.atomlocation.append(a);
    return store;
}

// The positions of the atoms, one triple each; an unlocated atom gives
// (-99999, -99999, -99999).
Numbers positions(const FactStore& store, std::initializer_list<int16_t> atoms) {
    // Three numbers for each requested atom, in request order, so a case's wanted vector reads as
    // consecutive triples. For example, atoms {1, 3} give six numbers.
    std::vector<double> out;
    for (int16_t n : atoms) {
        if (auto at = store.location_of(n)) {
            out.insert(out.end(), {double(at->l.x), double(at->l.y), double(at->l.z)});
        } else {
            out.insert(out.end(), 3, -99999.0);
        }
    }
    return out;
}

// Atoms 1 and 3 located, atom 2 not; atom_count 4.
FactStore gap_model() {
    return model(4, {located(1, {0, 100, 0}), located(3, {0, 100, 0})});
}

// The store is taken by value, so each case changes its own copy and a built model is never shared
// between cases.
template <class Change>
Numbers after(FactStore store, Change change, std::initializer_list<int16_t> atoms) {
    change(store);
    return positions(store, atoms);
}

TEST(MotionMath, EdgeCases) {
    struct Case {
        const char* what;
        std::function<Numbers()> run;
        Numbers want;
        double tolerance = 0;  // per number; 0 asks for exact equality
    };
    // Used by the rotate_y_real window cases. unchanged is v's own numbers, so those cases expect
    // v back exactly.
    const Vec3 v{0.3, -0.4, 0.5};
    const Numbers unchanged = numbers(v);
    const Case cases[] = {
        // rotate_point
        {"rotate_point Z by a right angle", [] { return numbers(rotate_point('Z', q, 1000, 0, 0)); },
         std::vector<double>{0, 1000, 0}},
        {"rotate_point X by a right angle", [] { return numbers(rotate_point('X', q, 0, 1000, 0)); },
         std::vector<double>{0, 0, 1000}},
        {"rotate_point Y by a right angle", [] { return numbers(rotate_point('Y', q, 0, 0, 1000)); },
         std::vector<double>{1000, 0, 0}},
        {"rotate_point rounds to the nearest, not towards zero",
         [] { return numbers(rotate_point('Z', 0.001, 0, 600, 0)); }, std::vector<double>{-1, 600, 0}},
        {"rotate_point wraps beyond 16 bits",
         [] { return numbers(rotate_point('Z', 3.14159265 / 4, 32000, 32000, 0)); },
         std::vector<double>{0, -20281, 0}},
        {"rotate_point lower-case axis fails", [] { return numbers(rotate_point('z', q, 1000, 0, 0)); },
         std::nullopt},

        // rotate_all_atoms
        {"rotate_all_atoms stops at the first atom without a position",
         [] { return after(gap_model(), [](FactStore& s) { rotate_all_atoms(s, 1, 90, 'X'); }, {1, 3}); },
         std::vector<double>{0, 0, 100, 0, 100, 0}},
        {"rotate_all_atoms divides degrees by 57.29578, not 57.3",
         [] {
             // 30000 turned by 90 / 57.29578 lands exactly on (0, 30000). With 57.3, the angle is
             // about 0.000115 short of a quarter turn, which at radius 30000 leaves X near 3
             // instead of 0.
             return after(model(2, {located(1, {30000, 0, 0})}),
                          [](FactStore& s) { rotate_all_atoms(s, 1, 90, 'Z'); }, {1});
         },
         std::vector<double>{0, 30000, 0}},
        {"rotate_all_atoms starts at the given atom",
         [] {
             // Atom 1 is below the start and keeps (0, 100, 0). Atom 2, turned -90 degrees about
             // X, goes from (0, 100, 0) to (0, 0, -100), the mirror of the quarter turn that takes
             // Y to Z.
             return after(model(3, {located(1, {0, 100, 0}), located(2, {0, 100, 0})}),
                          [](FactStore& s) { rotate_all_atoms(s, 2, -90, 'X'); }, {1, 2});
         },
         std::vector<double>{0, 100, 0, 0, 0, -100}},
        {"rotate_all_atoms with an unknown axis leaves every atom",
         [] { return after(gap_model(), [](FactStore& s) { rotate_all_atoms(s, 1, 90, 'W'); }, {1, 3}); },
         std::vector<double>{0, 100, 0, 0, 100, 0}},

        // translate_all_atoms
        {"translate_all_atoms passes over an atom without a position",
         [] {
             // Both atoms 1 and 3 shift by 10 even though atom 2 has no position, whereas
             // rotate_all_atoms stops at that gap.
             return after(gap_model(), [](FactStore& s) { translate_all_atoms(s, 1, 10, 0, 0); }, {1, 3});
         },
         std::vector<double>{10, 100, 0, 10, 100, 0}},
        {"translate_all_atoms stops below atom_count",
         [] {
             // With atom_count 2, only atom 1 is in range: it goes to (5, 6, 7), while atom 2
             // stays at the origin.
             return after(model(2, {located(1, {0, 0, 0}), located(2, {0, 0, 0})}),
                          [](FactStore& s) { translate_all_atoms(s, 1, 5, 6, 7); }, {1, 2});
         },
         std::vector<double>{5, 6, 7, 0, 0, 0}},
        {"translate_all_atoms from atom 0",
         [] {
             // Starting at atom 0 includes atom 0 itself, so both atoms move back by one in each
             // coordinate.
             return after(model(2, {located(0, {1, 1, 1}), located(1, {2, 2, 2})}),
                          [](FactStore& s) { translate_all_atoms(s, 0, -1, -1, -1); }, {0, 1});
         },
         std::vector<double>{0, 0, 0, 1, 1, 1}},
        {"translate_all_atoms wraps at 16 bits",
         [] {
             // 32767 + 10 = 32777 wraps to 32777 - 65536 = -32759, and -32768 - 1 wraps to 32767.
             return after(model(2, {located(1, {32767, -32768, 0})}),
                          [](FactStore& s) { translate_all_atoms(s, 1, 10, -1, 0); }, {1});
         },
         std::vector<double>{-32759, 32767, 0}},
        {"translate_all_atoms from the count or above moves nothing",
         [] {
             // A start of 4 equals atom_count 4, so the range of atoms is empty.
             return after(gap_model(), [](FactStore& s) { translate_all_atoms(s, 4, 10, 0, 0); }, {1, 3});
         },
         std::vector<double>{0, 100, 0, 0, 100, 0}},
        {"translate_all_atoms without atom_count moves nothing",
         [] {
             return after(gap_model(),
                          [](FactStore& s) {
                              // The count fact is removed after the store is built, so
                              // translate_all_atoms finds no count and leaves both atoms in place.
                              s.atom_count.remove_all();
                              translate_all_atoms(s, 1, 10, 0, 0);
                          },
                          {1, 3});
         },
         std::vector<double>{0, 100, 0, 0, 100, 0}},

        // model_centre and recentre_model
        {"model_centre of two atoms",
         [] {
             // The divisor is atom_count - 1, not the number of placed atoms: (100 - 50) / 2 = 25.
             return numbers(model_centre(model(3, {located(1, {100, 0, 0}), located(2, {-50, 0, 0})})));
         },
         std::vector<double>{25, 0, 0}},
        {"model_centre counts an unplaced atom in the divisor",
         [] {
             // Atom 3 is unplaced but still in the divisor: 50 / 3 = 16.67, which rounds to 17.
             return numbers(model_centre(model(4, {located(1, {100, 0, 0}), located(2, {-50, 0, 0})})));
         },
         std::vector<double>{17, 0, 0}},
        {"model_centre rounds halves up",
         [] { return numbers(model_centre(model(3, {located(1, {1, -1, 0}), located(2, {0, 0, 0})}))); },
         std::vector<double>{1, 0, 0}},
        {"model_centre looks only at atoms below atom_count",
         [] { return numbers(model_centre(model(2, {located(1, {40, 0, 0}), located(2, {60, 0, 0})}))); },
         std::vector<double>{40, 0, 0}},
        {"model_centre with atom_count 1 is the origin",
         [] { return numbers(model_centre(model(1, {located(1, {100, 100, 100})}))); },
         std::vector<double>{0, 0, 0}},
        {"model_centre with atom_count 0 is the origin",
         [] { return numbers(model_centre(model(0, {located(1, {100, 100, 100})}))); },
         std::vector<double>{0, 0, 0}},
        {"model_centre with a negative atom_count is the origin",
         [] { return numbers(model_centre(model(-32768, {located(1, {100, 100, 100})}))); },
         std::vector<double>{0, 0, 0}},
        {"recentre_model",
         [] {
             // The centre is (50 / 3, 30 / 3, 9 / 3), rounded to (17, 10, 3), and is subtracted
             // from each atom. For example, atom 2 goes from (-50, 0, 9) to (-67, -10, 6).
             return after(model(4, {located(1, {100, 30, 0}), located(2, {-50, 0, 9})}), recentre_model,
                          {1, 2});
         },
         std::vector<double>{83, 20, -3, -67, -10, 6}},

        // direction_angle
        {"direction_angle of nothing", [] { return numbers(direction_angle(0.00009, -0.00009)); },
         std::vector<double>{0}},
        {"direction_angle straight up", [] { return numbers(direction_angle(-0.00009, 5)); },
         std::vector<double>{q}},
        {"direction_angle straight down is negative", [] { return numbers(direction_angle(0, -5)); },
         std::vector<double>{-q}},
        {"direction_angle right", [] { return numbers(direction_angle(5, 0.00009)); }, std::vector<double>{0}},
        {"direction_angle left", [] { return numbers(direction_angle(-5, 0)); },
         std::vector<double>{3.14159265}},
        {"direction_angle: 0.0001 itself is not near zero", [] { return numbers(direction_angle(0.0001, 1)); },
         std::vector<double>{std::atan(1 / 0.0001)}},
        {"direction_angle first quadrant", [] { return numbers(direction_angle(1, 1)); },
         std::vector<double>{0.785398163}, 1e-9},
        {"direction_angle second quadrant", [] { return numbers(direction_angle(-1, 1)); },
         std::vector<double>{3.14159265 - std::atan(1.0)}, 1e-15},
        {"direction_angle third quadrant", [] { return numbers(direction_angle(-1, -1)); },
         std::vector<double>{3.92699081}, 1e-8},
        {"direction_angle fourth quadrant", [] { return numbers(direction_angle(1, -1)); },
         std::vector<double>{6.28318531 - std::atan(1.0)}, 1e-15},
        {"direction_angle fails just left of straight up", [] { return numbers(direction_angle(-0.001, 1e6)); },
         std::nullopt},
        {"direction_angle fails just below the right-hand axis",
         [] { return numbers(direction_angle(1e13, -0.001)); }, std::nullopt},
        {"direction_angle fails just above the left-hand axis",
         [] { return numbers(direction_angle(-1e13, 0.001)); }, std::nullopt},

        // real turns
        {"rotate_x_real by a right angle", [] { return numbers(rotate_x_real(q, Vec3{0, 1, 0})); },
         std::vector<double>{0, 0, 1}, 1e-8},
        {"rotate_y_real by a right angle", [] { return numbers(rotate_y_real(q, Vec3{0, 0, 1})); },
         std::vector<double>{1, 0, 0}, 1e-8},
        {"rotate_z_real by a right angle", [] { return numbers(rotate_z_real(q, Vec3{1, 0, 0})); },
         std::vector<double>{0, 1, 0}, 1e-8},
        {"rotate_y_real outside its window (12)", [v] { return numbers(rotate_y_real(12, v)); }, unchanged},
        {"rotate_y_real outside its window (10)", [v] { return numbers(rotate_y_real(10, v)); }, unchanged},
        {"rotate_y_real outside its window (-10)", [v] { return numbers(rotate_y_real(-10, v)); }, unchanged},
        {"rotate_y_real inside its window (-9.9)", [v] { return numbers(rotate_y_real(-9.9, v)); },
         numbers(rotate_y_real(-9.9 + 2 * std::numbers::pi, v)), 1e-12},

        // orientation_angles
        {"orientation: x lobe, y target (Y, X, Z)",
         [] { return numbers(orientation_angles({1, 0, 0}, {0, 1, 0})); }, std::vector<double>{-q, 0, q}},
        {"orientation: y lobe, y target (X, Y, Z)",
         [] { return numbers(orientation_angles({0, 1, 0}, {0, 1, 0})); },
         std::vector<double>{0, 31.41592654, 0}},
        {"orientation: z lobe, y target (X, Z, Y)",
         [] { return numbers(orientation_angles({0, 0, 1}, {0, 1, 0})); },
         std::vector<double>{-q, 62.83185308, 0}},
        {"orientation: |P| = |Q| goes to Y, X, Z",
         [] { return numbers(orientation_angles({1, 1, 0}, {0, 1, 0})); }, std::vector<double>{0, 0, 0.78539816},
         1e-8},
        {"orientation: |Q| = |R| goes to X, Y, Z",
         [] { return numbers(orientation_angles({0, 1, 1}, {0, 1, 0})); },
         std::vector<double>{-0.78539816, 31.41592654, 0}, 1e-8},
        {"orientation: a failing direction fails",
         [] { return numbers(orientation_angles({1e13, 0, -0.001}, {0, 1, 0})); }, std::nullopt},

        // apply_orientation: which Y turn acts, and so the order of the turns
        {"apply_orientation: Y, X, Z", [] { return numbers(apply_orientation({q, q, 0}, {1, 0, 0})); },
         std::vector<double>{0, 1, 0}, 1e-8},
        {"apply_orientation: X, Y, Z",
         [] { return numbers(apply_orientation({q, q + 31.41592654, 0}, {1, 0, 0})); },
         std::vector<double>{0, 0, -1}, 1e-8},
        {"apply_orientation: X, Z, Y",
         [] { return numbers(apply_orientation({0, q + 62.83185308, q}, {1, 0, 0})); },
         std::vector<double>{0, 1, 0}, 1e-8},
        {"apply_orientation: never turned",
         [] { return numbers(apply_orientation({6.2832, 6.2832, 6.2832}, {0, 1, 0})); },
         std::vector<double>{0, 1, 0}, 0.00002},

        // wrap_angle
        {"wrap_angle below zero", [] { return numbers(wrap_angle(-0.5)); }, std::vector<double>{5.783183531},
         1e-14},
        {"wrap_angle keeps one whole turn", [] { return numbers(wrap_angle(6.283183531)); },
         std::vector<double>{6.283183531}},
        {"wrap_angle keeps zero", [] { return numbers(wrap_angle(0)); }, std::vector<double>{0}},
        {"wrap_angle above one turn", [] { return numbers(wrap_angle(6.3)); },
         std::vector<double>{6.3 - 6.283183531}, 1e-14},
        {"wrap_angle several turns below", [] { return numbers(wrap_angle(-13)); },
         std::vector<double>{-13 + 3 * 6.283183531}, 1e-14},
    };
    // ASSERT returns from the whole test, so a case whose success or length disagrees hides every
    // case after it. Mismatched values use EXPECT and let the loop go on.
    for (const Case& c : cases) {
        const Numbers got = c.run();
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (!got) continue;
        ASSERT_EQ(got->size(), c.want->size()) << c.what;
        for (std::size_t i = 0; i < got->size(); ++i) {
            // Zero tolerance means exact double equality, which the rounded integer results and
            // the unchanged-vector cases rely on.
            if (c.tolerance == 0) {
                EXPECT_EQ((*got)[i], (*c.want)[i]) << c.what << ", number " << i;
            } else {
                EXPECT_NEAR((*got)[i], (*c.want)[i], c.tolerance) << c.what << ", number " << i;
            }
        }
    }
}

// The atom numbers of the facts, in the store's current list order.
std::vector<int16_t> list_order(const FactStore& store) {
    std::vector<int16_t> out;
    for (const AtomLocation& f : store.atomlocation.all()) out.push_back(f.atom);
    return out;
}

// Each moved atom's fact goes to the front as it is moved, so the list ends
// up with the moved atoms in reverse order ahead of the rest; everything but
// X, Y and Z is copied.
TEST(MotionMath, MovedAtomsGoToTheFrontWithTheirOtherFieldsKept) {
    // Every field depends on the atom number, so a fact copied from the wrong atom, or a field
    // lost while moving, shows up in the comparison.
    auto odd = [](int16_t atom, Point3 p) {
        return AtomLocation{atom,
                            L{p.x, p.y, p.z, 0.5 + atom, 1.0 * atom, 2.0 * atom, -3.0 * atom,
                              static_cast<int16_t>(0x0100 * atom + 7)},
                            2};
    };
    // Atoms 1, 2, 3 and 5 located (list order 5, 2, 1, 3), atom 4 not.
    const FactStore start =
        model(6, {odd(5, {5, 0, 0}), odd(2, {2, 0, 0}), odd(1, {1, 0, 0}), odd(3, {3, 0, 0})});
    struct Case {
        const char* what;
        std::function<void(FactStore&)> change;
        std::vector<int16_t> want_order;
    };
    // From atom 1 about Y, atoms 1, 2 and 3 move, and atom 4's gap stops the turn before 5:
    // 5,2,1,3 becomes 1,5,2,3, then 2,1,5,3, then 3,2,1,5. Translate and recentre pass the gap and
    // also move 5, giving 5,3,2,1.
    const Case cases[] = {
        {"rotate_all_atoms from 1", [](FactStore& s) { rotate_all_atoms(s, 1, 180, 'Y'); }, {3, 2, 1, 5}},
        {"rotate_all_atoms from 2", [](FactStore& s) { rotate_all_atoms(s, 2, 180, 'Y'); }, {3, 2, 5, 1}},
        {"rotate_all_atoms, unknown axis",
         [](FactStore& s) { rotate_all_atoms(s, 1, 180, 'y'); },
         {5, 2, 1, 3}},
        {"translate_all_atoms from 1",
         [](FactStore& s) { translate_all_atoms(s, 1, 1, 1, 1); },
         {5, 3, 2, 1}},
        {"recentre_model", recentre_model, {5, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        // A fresh copy of start for each case, so every change begins from the same list order.
        FactStore store = start;
        c.change(store);
        EXPECT_EQ(list_order(store), c.want_order) << c.what;
        for (const AtomLocation& before : start.atomlocation.all()) {
            const auto now = store.location_of(before.atom);
            ASSERT_TRUE(now) << c.what << ", atom " << before.atom;
            AtomLocation expected = before;
            // Only X, Y and Z are taken from the moved fact, so the comparison checks every other
            // field against the original.
            expected.l.x = now->l.x, expected.l.y = now->l.y, expected.l.z = now->l.z;
            EXPECT_EQ(*now, expected) << c.what << ", atom " << before.atom;
        }
        // Moving must replace an atom's fact, not add a second one beside it.
        EXPECT_EQ(store.atomlocation.size(), start.atomlocation.size()) << c.what;
    }
}

TEST(MotionMath, WrapAngleEndsForFarValues) {
    struct Case {
        double a;
    };
    // These lie far beyond the few-turn values of the table, where -13 needs three added turns.
    // The result must still fall within zero and one turn.
    const Case cases[] = {{1e300}, {-1e300}, {1e17}, {-64 * 6.283183531 - 1}};
    for (const Case& c : cases) {
        const double w = wrap_angle(c.a);
        EXPECT_GE(w, 0) << c.a;
        EXPECT_LE(w, 6.283183531) << c.a;
    }
    // Infinity comes back as infinity and NaN stays NaN, rather than being forced into the range.
    EXPECT_EQ(wrap_angle(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(wrap_angle(std::nan(""))));
}

}  // namespace
}  // namespace orbi
