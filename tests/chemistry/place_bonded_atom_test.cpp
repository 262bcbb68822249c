// Placing the atom a bond joins: at the origin when it is the model's first,
// else at the end of the anchor's lobe, with the anchor lobe reversed once
// the anchor has been turned and shifted by the ring offset.
#include "chemistry/place_bonded_atom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "chemistry/lobe_direction.h"
#include "geometry/orientation.h"
#include "geometry/rotation.h"
#include "geometry/wrap_angle.h"
#include "hybrid_fixture.h"

namespace orbi {
namespace {

using testing::Rec;
using testing::records;

// Tests ring_offset and lobe_stem, then place_bonded_atom, which gives the atom a bond adds a
// location. With no atom placed yet, that location is the origin; otherwise it is the end of the
// anchor's lobe, at a distance set by both radii, with the new atom turned to match. k_unturned
// fills all three angles of an atom that has never been turned. The cases show that a single angle
// differing from it is enough to reverse the anchor lobe before the anchor's turns are applied.
// The colour constants are the expected colours of placed carbon and hydrogen.
constexpr double k_unturned = 6.2832;
constexpr int16_t k_carbon_colour = 0x050A;
constexpr int16_t k_hydrogen_colour = 0x0F08;

// Loads the records into an empty store that has no locations yet.
FactStore store_of(const std::vector<std::string_view>& elements, const std::vector<Rec>& recs) {
    FactStore store;
    for (const Chemical& c : records(elements, recs)) store.chemical.append(c);
    return store;
}

// A placed atom with radius 0.5, colour 7 and mark 1; only the position and the three angles vary.
AtomLocation located(int16_t atom, int16_t x, int16_t y, int16_t z, double a1, double a2, double a3) {
    return AtomLocation{atom, L{x, y, z, 0.5, a1, a2, a3, 7}, 1};
}

TEST(RingOffset, AnchorStemThenNewAtomStem) {
    struct Case {
        std::string_view anchor, added;
        double offset;
    };
    const Case cases[] = {
        {"sp3_6'", "sp3_5`", -0.2}, {"sp3_5'", "sp3_6`", 0},    {"sp2`", "sp2_5'", -0.2},
        {"sp3_6^", "sp2_4'", -0.5}, {"sp3_6~", "sp3_4~", -0.5}, {"sp2'", "sp2_4^", -0.5},
        {"sp2^", "sp3_4'", -0.5},   {"sp2_4'", "sp2'", 0},      {"dsp2'", "sp2_5'", 0},
        {"sp3'", "sp3_5'", 0},      {"sp3_6'", "sp3_6'", 0},    {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ring_offset(c.anchor, c.added), c.offset) << c.anchor << " to " << c.added;
    // lobe_stem drops the first character and the trailing mark, and a one-letter name has no
    // stem.
    EXPECT_EQ(lobe_stem("sp3_6'"), "p3_6");
    EXPECT_EQ(lobe_stem("s"), "");
}

// The anchor's lobe "sp3`" (azimuth 0.52359878, elevation -0.34) from a
// carbon at (100, -50, 20) to a hydrogen's "1s": L = (0.772 + 0.375) * 1300.
TEST(PlaceBondedAtom, AnchorLobeReversedOnceTurnedThenTurnedByTheAnchorAngles) {
    struct Case {
        const char* what;
        double a1, a2, a3;
        bool reversed;
    };
    const Case cases[] = {
        {"never turned: the lobe as it stands", k_unturned, k_unturned, k_unturned, false},
        {"all three 0: reversed, no turn", 0, 0, 0, true},
        {"one angle not 6.2832 is enough to reverse", k_unturned, k_unturned, 0, true},
        {"Y acts first", 1.0, 0.3, 0.5, true},
        {"Y acts after X", 1.0, k_order_x_then_y + 0.3, 0.5, true},
        {"Y acts last", 1.0, k_order_x_then_z + 0.3, 0.5, true},
    };
    // (0.772 + 0.375) * 1300 = 1491.1; the distance uses carbon's 0.772, not the 0.5 stored in the
    // anchor's location.
    const double length = (0.772 + 0.375) * 1300;
    for (const Case& c : cases) {
        FactStore store = store_of({"C ", "H "}, {{1, "sp3`", 1}, {2, "1s", 1}});
        store.atomlocation.append(located(1, 100, -50, 20, c.a1, c.a2, c.a3));
        ASSERT_EQ(place_bonded_atom(store, 1, "sp3`", 2, "1s", "\xE5"), Placement::at_lobe) << c.what;

        double a = 0.52359878, e = -0.34;
        // Reversing turns the lobe round: the azimuth gains 3.14159 and the elevation changes
        // sign, so -0.34 becomes 0.34.
        if (c.reversed) {
            a += 3.14159;
            e = -e;
        }
        // Azimuth runs from +X towards +Z and elevation towards +Y; the rotations that follow
        // apply the anchor's three angles in a fixed sequence.
        Vec3 u{std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
        u = rotate_y_real(c.a2, u);
        u = rotate_x_real(c.a1, u);
        u = rotate_y_real(c.a2 - 31.41592654, u);
        u = rotate_z_real(c.a3, u);
        u = rotate_y_real((c.a2 - 31.41592654) - 31.41592654, u);
        const Vec3 w = lobe_direction("\xE5", "1s");
        // The expected angles of the new atom come from the turn between its own 1s direction and
        // u.
        const std::optional<Orientation> turn = orientation_angles(w, u);
        ASSERT_TRUE(turn) << c.what;

        const std::optional<AtomLocation> h = store.atomlocation.first();
        ASSERT_TRUE(h && h->atom == 2) << c.what << ": the new atom's location is prepended";
        // Positions are rounded half up with floor(v + 0.5) before narrowing to int16_t.
        EXPECT_EQ(h->l.x, static_cast<int16_t>(std::floor(100 + length * u.x + 0.5))) << c.what;
        EXPECT_EQ(h->l.y, static_cast<int16_t>(std::floor(-50 + length * u.y + 0.5))) << c.what;
        EXPECT_EQ(h->l.z, static_cast<int16_t>(std::floor(20 + length * u.z + 0.5))) << c.what;
        EXPECT_EQ(h->l.radius, 0.375) << c.what;
        EXPECT_NEAR(h->l.r2, wrap_angle(turn->x), 1e-9) << c.what;
        // r3 keeps orientation_angles' y value unwrapped, while r2 and r4 pass through wrap_angle.
        EXPECT_NEAR(h->l.r3, turn->y, 1e-9) << c.what << ": the order code is kept";
        EXPECT_NEAR(h->l.r4, wrap_angle(turn->z), 1e-9) << c.what;
        EXPECT_EQ(h->l.colour, k_hydrogen_colour) << c.what;
        EXPECT_EQ(h->mark, 1) << c.what;
        // Only one location is added.
        EXPECT_EQ(store.atomlocation.size(), 2u) << c.what;
    }
}

TEST(PlaceBondedAtom, RingOffsetOnlyWithTheAnchorsSixRingLobe) {
    // Both carbons' radii are 0.7 (the sp3_6 and sp3_5 rows): L = 1820.
    struct Case {
        std::string_view anchor_lobe, new_lobe;
        Point3 at;
    };
    const Case cases[] = {
        {"sp3_6'", "sp3_5`", {1784, 0, -362}},  // azimuth -0.2
        {"sp3_5'", "sp3_6`", {1820, 0, 0}},     // exchanged: no offset
    };
    for (const Case& c : cases) {
        FactStore store = store_of(
            {"C ", "C "}, {{1, std::string_view(c.anchor_lobe), 1}, {2, std::string_view(c.new_lobe), 1}});
        store.atomlocation.append(located(1, 0, 0, 0, k_unturned, k_unturned, k_unturned));
        ASSERT_EQ(place_bonded_atom(store, 1, c.anchor_lobe, 2, c.new_lobe, "\xE5"), Placement::at_lobe);
        const auto h = store.atomlocation.find_first_of_atom(2);
        ASSERT_TRUE(h);
        // The anchor sits at the origin unturned, so sp3_6' with the -0.2 offset gives 1820
        // cos(-0.2) = 1783.7, rounded to 1784, and 1820 sin(-0.2) = -361.6, rounded to -362.
        EXPECT_EQ((Point3{h->l.x, h->l.y, h->l.z}), c.at) << c.anchor_lobe << " to " << c.new_lobe;
    }
}

TEST(PlaceBondedAtom, FirstAtomAtTheOriginThenNothingForPlacedAtoms) {
    FactStore store = store_of({"C ", "H "}, {{1, "sp3'", 1}, {2, "1s", 1}});
    EXPECT_EQ(place_bonded_atom(store, 1, "sp3'", 2, "1s", "\xE5"), Placement::at_origin);
    // The first placement records only atom 1, at the origin with carbon's radius 0.772, unturned
    // angles, the carbon colour and mark 1; the same call again then places atom 2.
    EXPECT_EQ(store.atomlocation.all(),
              (std::vector<AtomLocation>{
                  {1, L{0, 0, 0, 0.772, k_unturned, k_unturned, k_unturned, k_carbon_colour}, 1}}));
    EXPECT_EQ(place_bonded_atom(store, 1, "sp3'", 2, "1s", "\xE5"), Placement::at_lobe);
    const std::vector<AtomLocation> both = store.atomlocation.all();
    // Once both atoms have locations, the call returns unchanged whichever atom is named as the
    // anchor.
    EXPECT_EQ(place_bonded_atom(store, 2, "1s", 1, "sp3'", "\xE5"), Placement::unchanged);
    EXPECT_EQ(place_bonded_atom(store, 1, "sp3'", 2, "1s", "\xE5"), Placement::unchanged);
    EXPECT_EQ(store.atomlocation.all(), both) << "placed atoms never move";
}

TEST(PlaceBondedAtom, FailuresPlaceNothing) {
    struct Case {
        const char* what;
        std::vector<AtomLocation> locations;
        std::vector<ValenceList> valences;
        int16_t anchor;
        std::string_view anchor_lobe;
        int16_t added;
        std::string_view new_lobe;
    };
    const Case cases[] = {
        {"neither atom placed while others are", {located(3, 0, 0, 0, 1, 2, 3)}, {}, 1, "sp3'", 2, "1s"},
        {"the new hydrogen chose \"s\": no radius",
         {located(1, 0, 0, 0, 1, 2, 3)},
         {{2, 1, 1}},
         1,
         "sp3'",
         2,
         "1s"},
        {"the anchor's radius fails", {located(1, 0, 0, 0, 1, 2, 3)}, {{1, 1, 9}}, 1, "sp3'", 2, "1s"},
        {"the anchor has no such lobe", {located(1, 0, 0, 0, 1, 2, 3)}, {}, 1, "sp2'", 2, "1s"},
        {"the new atom has no such lobe", {located(1, 0, 0, 0, 1, 2, 3)}, {}, 1, "sp3'", 2, "2s"},
        {"the first atom's radius fails", {}, {{1, 1, 9}}, 1, "sp3'", 2, "1s"},
    };
    // Each case starts from the same carbon sp3' and hydrogen 1s records, then adds its own
    // locations and valence facts.
    for (const Case& c : cases) {
        FactStore store = store_of({"C ", "H "}, {{1, "sp3'", 1}, {2, "1s", 1}});
        for (const AtomLocation& l : c.locations) store.atomlocation.append(l);
        for (const ValenceList& v : c.valences) store.valencelist.append(v);
        EXPECT_EQ(place_bonded_atom(store, c.anchor, c.anchor_lobe, c.added, c.new_lobe, "\xE5"),
                  Placement::failed)
            << c.what;
        // Each failure leaves the location list exactly as the case set it up.
        EXPECT_EQ(store.atomlocation.all(), c.locations) << c.what;
    }
}

}  // namespace
}  // namespace orbi
