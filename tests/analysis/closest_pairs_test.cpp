// The closest unbonded pairs found on a grid are the ones measuring every
// pair finds, in the same order, and finding them takes memory linear in
// the atoms.
#include "analysis/closest_pairs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "orbitool/big_model.h"
#include "orbitool/child_runs.h"
#include "analysis/geometry_report.h"

namespace orbi::tool {
namespace {

// Every pair measured, the bonded ones (covalent or ionic) dropped, sorted by distance with
// ties kept in the order of the atom numbers: what `info` always reported.
std::vector<Contact> every_pair(const ModelView& m, size_t count) {
    std::set<std::pair<int16_t, int16_t>> bonded;
    for (const auto& b : m.bonds) bonded.insert({b.a, b.b});
    for (const auto& p : m.ionic) bonded.insert({p.a, p.b});
    std::vector<Contact> all;
    for (size_t x = 0; x < m.atoms.size(); ++x)
        for (size_t y = x + 1; y < m.atoms.size(); ++y) {
            const ModelAtom &p = m.atoms[x], &q = m.atoms[y];
            if (!p.position || !q.position || bonded.count({p.number, q.number})) continue;
            all.push_back({p.number, q.number, distance(*p.position, *q.position)});
        }
    std::stable_sort(all.begin(), all.end(),
                     [](const Contact& a, const Contact& b) { return a.distance < b.distance; });
    if (all.size() > count) all.resize(count);
    return all;
}

// Atoms at `points` (model units, 1300 an angstrom), numbered from 1 with
// those in `unplaced` left without a position, each bonded to the next.
ModelView model(const std::vector<std::array<int, 3>>& points, bool chain,
                std::vector<int16_t> unplaced = {}) {
    ModelView m;
    for (size_t i = 0; i < points.size(); ++i) {
        ModelAtom a;
        a.number = static_cast<int16_t>(i + 1);
        a.element = "C";
        if (std::find(unplaced.begin(), unplaced.end(), a.number) == unplaced.end())
            a.position = Vec3{points[i][0] / 1300.0, points[i][1] / 1300.0, points[i][2] / 1300.0};
        m.atoms.push_back(a);
        if (chain && i + 1 < points.size())
            m.bonds.push_back({static_cast<int16_t>(i + 1), static_cast<int16_t>(i + 2), 1, 0});
    }
    return m;
}

std::vector<std::array<int, 3>> scattered(int count, int spread, uint32_t seed) {
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < count; ++i) {
        std::array<int, 3> p;
        for (int& v : p) {
            seed = seed * 1664525u + 1013904223u;
            v = static_cast<int>((seed >> 8) % static_cast<uint32_t>(2 * spread + 1)) - spread;
        }
        out.push_back(p);
    }
    return out;
}

// Cells of an angstrom: eighteen atoms on one spot, bonded to each other,
// 2.1 angstroms (two cells) from a nineteenth, and a pair 3.4 apart in
// cells that touch at a corner. The touching cells are searched first, and
// their pair must not pass for the closest.
ModelView closer_pair_two_cells_apart() {
    std::vector<std::array<int, 3>> points(18, {0, 0, 0});
    points.push_back({2730, 0, 0});
    points.push_back({0, 3900, 0});
    points.push_back({2535, 6435, 2535});
    ModelView m = model(points, false);
    for (int16_t a = 1; a <= 18; ++a)
        for (int16_t b = a + 1; b <= 18; ++b) m.bonds.push_back({a, b, 1, 0});
    return m;
}

// Forty ions on one spot, every odd one in an ionic pair with the next:
// without the pairs left out, they would be the first twenty found.
ModelView ion_pairs_on_one_spot() {
    ModelView m = model(std::vector<std::array<int, 3>>(40, {7, -3, 5}), false);
    for (int16_t a = 1; a < 40; a += 2) m.ionic.push_back({a, static_cast<int16_t>(a + 1)});
    return m;
}

TEST(ClosestPairs, TheSamePairsInTheSameOrderAsMeasuringEveryPair) {
    struct Case {
        const char* what;
        ModelView m;
        size_t count;
    };
    auto pile = std::vector<std::array<int, 3>>(40, {7, -3, 5});
    auto pile_and_chain = testing::snake_points(300, 2002);
    for (int i = 0; i < 12; ++i) pile_and_chain.push_back({100, 100, 100});
    std::vector<std::array<int, 3>> line;
    for (int i = 0; i < 500; ++i) line.push_back({-32000 + 128 * i, 5, -7});
    const Case cases[] = {
        {"a chain snaking through a cube: rows of pairs 1.54 apart",
         model(testing::snake_points(2000, 2002), true), 10},
        {"the same, more pairs than one cell row holds", model(testing::snake_points(2000, 2002), true), 500},
        {"atoms scattered at random, some on one spot", model(scattered(1500, 30000, 7), false), 10},
        {"a dense random cloud, bonded in a chain", model(scattered(1500, 3000, 11), true), 25},
        {"forty atoms on one spot: every distance 0, ties by number", model(pile, false), 30},
        {"a chain with a pile of atoms on one spot", model(pile_and_chain, true), 40},
        {"ionic pairs are bonded too", ion_pairs_on_one_spot(), 30},
        {"atoms far apart: the cells must grow", model(scattered(12, 32000, 3), false), 10},
        {"a line of atoms", model(line, true), 10},
        {"a closer pair in cells that do not touch", closer_pair_two_cells_apart(), 1},
        {"fewer pairs than asked for", model(scattered(5, 5000, 5), false), 100},
        {"unplaced atoms take no part", model(scattered(60, 4000, 9), true, {1, 7, 30, 31, 60}), 10},
        {"one placed atom", model(scattered(3, 4000, 9), false, {1, 2}), 10},
        {"none asked for", model(scattered(30, 4000, 9), false), 0},
    };
    for (const auto& c : cases) {
        const std::vector<Contact> want = every_pair(c.m, c.count);
        const std::vector<Contact> got = closest_unbonded_pairs(c.m, c.count);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].a, want[i].a) << c.what << ", pair " << i;
            EXPECT_EQ(got[i].b, want[i].b) << c.what << ", pair " << i;
            EXPECT_EQ(got[i].distance, want[i].distance) << c.what << ", pair " << i;
        }
    }
}

// 20,000 atoms have 200 million pairs: kept all, as once, they took 4.7 GB.
TEST(ClosestPairs, TwentyThousandAtomsFitInAQuarterGigabyte) {
    if (testing::k_address_sanitizer) GTEST_SKIP() << "the sanitizer's shadow memory does not fit any limit";
    const ModelView m = model(testing::snake_points(20000, 2002), true);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The memory the test process holds already, and 256 MB more.
        rlimit now{};
        ::getrlimit(RLIMIT_AS, &now);
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256u << 20);
        const rlimit lim{limit, limit};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(3);
        try {
            const GeometryReport r = geometry_report(m);
            ::_exit(r.contacts.size() == 10 && r.contacts[0].a == 1 ? 0 : 2);
        } catch (...) {
            ::_exit(1);
        }
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st)) << "signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 0) << "1: out of memory, 2: wrong pairs, 3: no limit set";
}

}  // namespace
}  // namespace orbi::tool
