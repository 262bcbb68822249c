// Lobe names turned into unit vectors of the atom's frame (Y up, azimuth from
// +X towards +Z).
#include "chemistry/lobe_direction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chemistry/hybrid_kinds.h"
#include "chemistry/lobe_angles.h"

namespace orbi {
namespace {

// The stored angles are decimal approximations of multiples of pi (2.0943951
// for 120 degrees, 3.14159264 for 180): within 1.4e-8 of the true angle.
constexpr double k_stored = 2e-8;

TEST(LobeDirection, UnitVectorsInTheAtomFrame) {
    const double c120 = -0.5, s120 = std::sqrt(3.0) / 2;
    const double down = std::sin(-0.34), flat = std::cos(-0.34);  // sp3 base lobes
    struct Case {
        const char* what;
        std::string_view kind;
        std::string_view name;
        double x, y, z;
    };
    const Case cases[] = {
        {"sp3 first lobe straight up", k_sigma_kind, "sp3'", 0, 1, 0},
        {"sp3 second lobe 30 degrees round, below the X-Z plane", k_sigma_kind, "sp3`", flat * s120, down,
         flat * 0.5},
        {"sp2 second lobe at 120 degrees", k_sigma_kind, "sp2`", c120, 0, s120},
        {"sp first lobe along +X", k_sigma_kind, "sp'", 1, 0, 0},
        {"sp second lobe along -X", k_sigma_kind, "sp`", -1, 0, 0},
        {"s orbital along -X", k_sigma_kind, "2s", -1, 0, 0},
        {"p(z) of a sigma bond along +Z", k_sigma_kind, "2p(z)", 0, 0, 1},
        {"p(y) of a sigma bond along +Y", k_sigma_kind, "3p(y)", 0, 1, 0},
        {"p(x) of a pi bond: the pi row wins, +Z", k_pi_kind, "2p(x)", 0, 0, 1},
        {"p(z) of a pi bond: +X", k_pi_kind, "2p(z)", 1, 0, 0},
        {"p(x) of a sigma bond: +X", k_sigma_kind, "2p(x)", 1, 0, 0},
        {"dsp3 first lobe straight down", k_sigma_kind, "dsp3'", 0, -1, 0},
        {"d2sp3 lobe 4 along +Z", k_sigma_kind, "d2sp3~", 0, 0, 1},
        {"sp3d2 lobe 6 along -Z", k_sigma_kind, "sp3d2:", 0, 0, -1},
        {"pd lobes have no row: +X", k_sigma_kind, "pd`", 1, 0, 0},
        {"d5s lobes have no row: +X", k_pi_kind, "d5s:", 1, 0, 0},
        {"the ion record: +X", k_ion_kind, "ion", 1, 0, 0},
    };
    for (const Case& c : cases) {
        const Vec3 d = lobe_direction(c.kind, c.name);
        EXPECT_NEAR(d.x, c.x, k_stored) << c.what << ": x";
        EXPECT_NEAR(d.y, c.y, k_stored) << c.what << ": y";
        EXPECT_NEAR(d.z, c.z, k_stored) << c.what << ": z";
    }
}

// Every lobe a hybrid kind makes points somewhere distinct from the other
// lobes of its kind, except the kinds whose lobes have no row.
TEST(LobeDirection, LobesOfOneKindPointApartUnlessTheyHaveNoRow) {
    for (const HybridKind& k : hybrid_kind_table()) {
        const bool along_x = k.kind == "pd" || k.kind == "d5s";
        const auto lobes = k.lobe_names();
        for (std::size_t i = 0; i < lobes.size(); ++i) {
            const Vec3 a = lobe_direction(k_sigma_kind, lobes[i]);
            EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-12) << lobes[i] << " is a unit vector";
            for (std::size_t j = i + 1; j < lobes.size(); ++j) {
                const Vec3 b = lobe_direction(k_sigma_kind, lobes[j]);
                const double apart = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
                if (along_x) {
                    EXPECT_EQ(apart, 0) << lobes[i] << " and " << lobes[j] << " both along +X";
                } else {
                    EXPECT_GT(apart, 0.5) << lobes[i] << " and " << lobes[j] << " point apart";
                }
            }
        }
    }
}

}  // namespace
}  // namespace orbi
