// A molecule from another program made into the builder's model: the
// records the builder's own commands would have left, the positions kept,
// and what cannot be had refused or told.
#include "orbitool/import_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "files/chemical_file.h"
#include "five_molecules.h"
#include "geometry/model_motion.h"
#include "support/cli.h"
#include "orbitool/babel/babel_reader.h"
#include "analysis/model_view.h"
#include "geometry/superpose.h"

namespace orbi::tool {
namespace {

// Fixture molecules live in the source tree beside this test.
const std::string k_fixtures = ORBI_SOURCE_DIR "/tests/orbitool/molecules/";

// Reads the file's bytes and takes the format from the text after the last dot ("caffeine.sdf"
// gives "sdf"). A failed read is recorded as a failure and yields an empty molecule, which
// import_model then refuses as having no atom.
ImportedMolecule fixture(const std::string& file) {
    std::ifstream in(k_fixtures + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto read = read_molecule(text.str(), file.substr(file.rfind('.') + 1), ReadOptions{});
    EXPECT_TRUE(read.ok()) << file << ": " << (read.ok() ? "" : read.error().message);
    return read.ok() ? read->molecule : ImportedMolecule{};
}

// Oxygen at the origin, one hydrogen 0.97 along X, and the other at the same distance turned by
// the given angle in the XY plane; bonds join atom 0 to atoms 1 and 2.
ImportedMolecule water_at(double angle_degrees) {
    const double a = angle_degrees * M_PI / 180;
    return ImportedMolecule{
        "water",
        {{"O", {0, 0, 0}, 0}, {"H", {0.97, 0, 0}, 0}, {"H", {0.97 * std::cos(a), 0.97 * std::sin(a), 0}, 0}},
        {{0, 1, 1}, {0, 2, 1}}};
}

// One line per Chemical record: atom, element, lobe, electrons, bond state and partner. A multiset
// keeps duplicate records and ignores their order, so two stores compare by content alone.
std::multiset<std::string> chemical_lines(const FactStore& store) {
    std::multiset<std::string> out;
    store.chemical.for_each([&](const Chemical& c) {
        out.insert(std::to_string(c.a.atom) + " " + c.a.element.str() + " " + c.a.lobe.lobe.str() + " " +
                   std::to_string(c.a.lobe.electrons) + " " + c.a.lobe.bond_state.str() + " " +
                   std::to_string(c.a.lobe.partner));
    });
    return out;
}

TEST(ImportModel, WaterHasTheRecordsOfTheTutorialsWaterWithAnSp3Oxygen) {
    // The tutorial builds water from three atoms and two Shared bonds, its
    // oxygen left plain; imported, the oxygen is the sp3 hybrid its two
    // lone pairs ask for, bonded through two half-filled lobes.
    auto made = import_model(water_at(104.5));
    ASSERT_TRUE(made.ok()) << made.error().message;
    auto tutorial = read_chemical_file((testing::k_molecules / "water.DAT").string());
    ASSERT_TRUE(tutorial.ok());
    std::multiset<std::string> want;
    // Drops the tutorial oxygen's plain records that begin "1 O  2", then adds four hybrid lobes:
    // two holding one electron each, bonded to atoms 3 and 2, and two holding two electrons with
    // partner 0.
    for (const std::string& line : chemical_lines(*tutorial))
        if (!line.starts_with("1 O  2")) want.insert(line);
    for (const char* line :
         {"1 O  sp3' 1 \xE5 3", "1 O  sp3` 1 \xE5 2", "1 O  sp3^ 2 no 0", "1 O  sp3~ 2 no 0"})
        want.insert(line);
    EXPECT_EQ(chemical_lines(made->store), want);
    EXPECT_TRUE(made->warnings.empty());
    EXPECT_EQ(made->store.current_chemical_name()->str(), "water");
}

TEST(ImportModel, PositionsAreKeptScaledAndCentredAsTheBuilderCentres) {
    const ImportedMolecule m = fixture("caffeine.sdf");
    for (double scale : {1.0, 0.5}) {
        auto made = import_model(m, scale);
        ASSERT_TRUE(made.ok()) << made.error().message;
        // Centring must be exact, with no rounding left over at either scale.
        EXPECT_EQ(model_centre(made->store), (Point3{0, 0, 0})) << "scale " << scale;
        const ModelView v = model_view(made->store);
        ASSERT_EQ(v.atoms.size(), m.atoms.size());
        std::vector<Vec3> got, given;
        for (size_t i = 0; i < m.atoms.size(); ++i) {
            const Vec3 p = *v.atoms[i].position;
            // Dividing by scale takes model positions back to angstroms at scale 1.
            got.push_back(Vec3{p.x / scale, p.y / scale, p.z / scale});
            given.push_back(m.atoms[i].position);
            EXPECT_EQ(v.atoms[i].element, m.atoms[i].element) << "atom " << i + 1;
        }
        // Moved, never turned: the superposition need not rotate anything.
        const Superposition s = superpose(got, given);
        // 2002 model units stand for 1.54 angstroms elsewhere in these tests, so one unit is
        // 1/1300 angstrom at scale 1. The bound is one unit after scaling back: at scale 0.5 it is
        // 0.5/1300/0.5*2 = 2/1300 angstrom.
        EXPECT_LT(s.rms_deviation, 0.5 / 1300 / scale * 2) << "scale " << scale;
        double shift = 0;
        // The X offset of each atom is compared with atom 0's; the largest difference must stay
        // under one scaled model unit.
        for (size_t i = 0; i < got.size(); ++i)
            shift = std::max(shift, std::fabs((got[i].x - given[i].x) - (got[0].x - given[0].x)));
        EXPECT_LT(shift, 1.0 / 1300 / scale) << "every atom shifted alike, scale " << scale;
    }
}

TEST(ImportModel, BondsAreRecordedAsTheBondCommandRecordsThem) {
    struct Case {
        const char* file;
        size_t sigma_bonds, pi_pairs, ionic_pairs;
        const char* formula;
    };
    for (const Case& c : {Case{"benzene.sdf", 12, 3, 0, "C6H6"}, Case{"caffeine.sdf", 25, 4, 0, "C8H10N4O2"},
                          Case{"sodium_chloride.sdf", 0, 0, 1, "ClNa"}, Case{"water.sdf", 2, 0, 0, "H2O"}}) {
        auto made = import_model(fixture(c.file));
        ASSERT_TRUE(made.ok()) << c.file;
        EXPECT_TRUE(made->warnings.empty()) << c.file << ": " << made->warnings.front();
        const ModelView v = model_view(made->store);
        size_t sigma = 0, pi = 0;
        for (const ModelBond& b : v.bonds) {
            // Each bond carries exactly one sigma pair, and any further pairs are counted as pi.
            // Benzene's 12 bonds are 6 C-C plus 6 C-H, with 3 pi pairs.
            EXPECT_EQ(b.sigma, 1) << c.file << ": one sigma pair per bond, " << b.a << "-" << b.b;
            sigma += b.sigma;
            pi += b.pi;
        }
        EXPECT_EQ(sigma, c.sigma_bonds) << c.file;
        EXPECT_EQ(pi, c.pi_pairs) << c.file;
        EXPECT_EQ(v.ionic.size(), c.ionic_pairs) << c.file;
        // With no carbon the elements are listed alphabetically, so sodium chloride is "ClNa".
        EXPECT_EQ(hill_formula(v), c.formula) << c.file;
    }
    // Benzene's carbons are sp2 hybrids, each in one pi pair of 2p(z).
    const FactStore benzene = import_model(fixture("benzene.sdf"))->store;
    std::map<int16_t, int> pi_of;
    benzene.chemical.for_each([&](const Chemical& c) {
        if (c.a.element.str() != "C ") return;
        // Records in the pi bond state are counted per carbon and must be on 2p(z); the
        // sigma-state records must belong to an sp2 lobe.
        if (c.a.lobe.bond_state.str() == "\xE3") {
            ++pi_of[c.a.atom];
            EXPECT_EQ(c.a.lobe.lobe.str(), "2p(z)");
        }
        if (c.a.lobe.bond_state.str() == "\xE5") {
            EXPECT_EQ(c.a.lobe.lobe.str().substr(0, 3), "sp2") << c.a.atom;
        }
    });
    EXPECT_EQ(pi_of.size(), 6u) << "every carbon";
    for (auto [atom, n] : pi_of) EXPECT_EQ(n, 1) << "carbon " << atom;
    // Sodium chloride: ions by the ionize operation, paired by their ion records.
    const ModelView salt = model_view(import_model(fixture("sodium_chloride.sdf"))->store);
    // Atom numbers start at 1: the first atom must carry +1 and the second -1.
    EXPECT_EQ(salt.atom(1)->charge, 1);
    EXPECT_EQ(salt.atom(2)->charge, -1);
}

// One line of curriculum.txt: the expected hybrid of each non-hydrogen atom in file order, and the
// bonds expected among the Anti-Bond notes or among the unrecorded bonds.
struct CurriculumRow {
    std::string name;
    std::vector<std::string> hybrids;     // of every atom but hydrogen; "-" plain
    std::set<std::string> anti, refused;  // bonds, "C3-N4"
};

// Trims spaces only; a line of nothing but spaces gives "".
std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Each line reads "name | hybrids | verdict", split at the first and last bar; empty lines and
// lines starting with '#' are skipped. In the verdict, "anti" or "refused" chooses the set that
// the following words go into, and words before either keyword are dropped. A missing file gives
// no rows, which the test then asserts against.
std::vector<CurriculumRow> curriculum() {
    std::ifstream in(k_fixtures + "curriculum.txt");
    std::vector<CurriculumRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t bar1 = line.find('|'), bar2 = line.rfind('|');
        CurriculumRow row{trimmed(line.substr(0, bar1)), {}, {}, {}};
        std::istringstream kinds(line.substr(bar1 + 1, bar2 - bar1 - 1));
        for (std::string k; kinds >> k;) row.hybrids.push_back(k);
        std::istringstream verdict(line.substr(bar2 + 1));
        std::set<std::string>* group = nullptr;
        for (std::string w; verdict >> w;) {
            if (w == "anti" || w == "refused")
                group = w == "anti" ? &row.anti : &row.refused;
            else if (group)
                group->insert(w);
        }
        rows.push_back(row);
    }
    return rows;
}

// The hybrid whose lobes an atom has, from their names ("sp3~" is sp3),
// "-" when it has none.
std::string hybrid_of(const FactStore& store, int16_t atom) {
    std::string kind = "-";
    store.chemical.for_each([&](const Chemical& c) {
        const std::string n = c.a.lobe.lobe.str();
        // Skips other atoms' records and names that do not start with a lower-case letter, such as
        // "2p(z)", and also "ion", so plain orbitals leave "-".
        if (c.a.atom != atom || n.empty() || !std::islower(static_cast<unsigned char>(n[0])) || n == "ion")
            return;
        // Cuts the name at its first marker, so "sp3~" gives "sp3"; the last matching record
        // decides.
        kind = n.substr(0, n.find_first_of("'`^~+:"));
    });
    return kind;
}

// "C3-N4" of "the bond C3-N4 is ..." or "the double bond C3-N4 lacks ...".
std::string bond_named(const std::string& sentence) {
    // Takes the word after "bond ", up to the next space: "the double bond C3-N4 lacks" gives
    // "C3-N4".
    const size_t at = sentence.find("bond ") + 5;
    return sentence.substr(at, sentence.find(' ', at) - at);
}

TEST(ImportModel, CurriculumMoleculesGetTheirHybridsAndNameEveryBondNotShared) {
    const std::vector<CurriculumRow> rows = curriculum();
    ASSERT_FALSE(rows.empty());
    for (const CurriculumRow& row : rows) {
        const ImportedMolecule m = fixture(row.name + ".sdf");
        auto made = import_model(m);
        ASSERT_TRUE(made.ok()) << row.name << ": " << made.error().message;
        std::vector<std::string> got;
        for (size_t i = 0; i < m.atoms.size(); ++i)
            if (m.atoms[i].element != "H") got.push_back(hybrid_of(made->store, static_cast<int16_t>(i + 1)));
        EXPECT_EQ(got, row.hybrids) << row.name;
        std::set<std::string> anti, refused;
        for (const std::string& n : made->notes)
            if (n.find("Anti-Bond") != std::string::npos) anti.insert(bond_named(n));
        for (const std::string& u : made->unrecorded) refused.insert(bond_named(u));
        EXPECT_EQ(anti, row.anti) << row.name << ": the bonds with an Anti-Bond pair";
        EXPECT_EQ(refused, row.refused) << row.name << ": the bonds not recorded in full";
    }
}

TEST(ImportModel, AnAtomNoHybridFitsIsNamed) {
    // Sulfur dioxide's sulfur asks for sp2, which sulfur's options lack;
    // magnesium in its chloride asks for sp and has s rows only.
    for (auto [file, note] :
         {std::pair{"sulfur_dioxide.sdf", "S2 (steric number 3, sp2) keeps its plain orbitals"},
          std::pair{"magnesium_chloride.sdf", "Mg2 (steric number 2, sp) keeps its plain orbitals"}}) {
        auto made = import_model(fixture(file));
        ASSERT_TRUE(made.ok()) << file;
        // Only the start of the warning is fixed; anything may follow the note.
        EXPECT_NE(std::find_if(made->warnings.begin(), made->warnings.end(),
                               [note = note](const std::string& w) { return w.starts_with(note); }),
                  made->warnings.end())
            << file;
    }
}

TEST(ImportModel, ABondWithoutAFreeRecordIsLeftOutAndNamed) {
    // A hydrogen between two fluorines has one record for a bond; the
    // second bond is not recorded and nothing moves.
    const ImportedMolecule m{
        "", {{"F", {-1, 0, 0}, 0}, {"H", {0, 0, 0}, 0}, {"F", {1.1, 0, 0}, 0}}, {{0, 1, 1}, {1, 2, 1}}};
    auto made = import_model(m);
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(made->warnings.empty());
    ASSERT_EQ(made->unrecorded.size(), 1u);
    EXPECT_EQ(made->unrecorded[0],
              "the bond H2-F3 is not recorded: H2 has no free orbital left for it; both atoms keep their "
              "positions.");
    const ModelView v = model_view(made->store);
    EXPECT_TRUE(v.bonded(1, 2));
    EXPECT_FALSE(v.bonded(2, 3));
    // F3 keeps its distance of 1.1 - (-1) = 2.1 angstroms from F1, within one model unit.
    EXPECT_NEAR(v.atom(3)->position->x - v.atom(1)->position->x, 2.1, 1.0 / 1300);
}

TEST(ImportModel, WhatDoesNotFitIsRefused) {
    ImportedMolecule many;
    // 40,000 atoms exceeds the limit and is refused by count before anything else.
    for (int i = 0; i < 40000; ++i) many.atoms.push_back({"H", {i * 1e-4, 0, 0}, 0});
    // Each carbon is 30 angstroms from the centre, and 32767/1300 gives the 25.2 limit. 30 * 0.840
    // = 25.2 is the largest scale that fits, so scale 0.5 puts them at 15 and is accepted.
    ImportedMolecule wide{"", {{"C", {-30, 0, 0}, 0}, {"C", {30, 0, 0}, 0}}, {}};
    ImportedMolecule odd{"", {{"Cf", {0, 0, 0}, 0}}, {}};
    // The two hydrogens are sqrt(0.005² + 0.003²) ≈ 0.0058 apart and refused, while the 0.02 pair
    // in near is accepted.
    ImportedMolecule twice{"", {{"O", {0, 0, 0}, 0}, {"H", {0.96, 0, 0}, 0}, {"H", {0.965, 0.003, 0}, 0}}, {}};
    ImportedMolecule near{"", {{"H", {0, 0, 0}, 0}, {"H", {0.74, 0, 0}, 0}, {"H", {0.02, 0, 0}, 0}}, {}};
    struct Case {
        const char* what;
        const ImportedMolecule& m;
        double scale;
        const char* message;  // empty: made
    };
    const ImportedMolecule none;
    for (const Case& c : {
             Case{"no atom", none, 1, "the molecule has no atom."},
             Case{"40,000 atoms", many, 1,
                  "the molecule has 40000 atoms; a model holds 32766 atoms at most."},
             Case{"60 angstroms wide", wide, 1,
                  "the molecule is 30.0 angstroms from its centre, beyond the model's 16-bit coordinates "
                  "(25.2 "
                  "at most); --scale 0.840 or less makes it fit."},
             Case{"shrunk to fit", wide, 0.5, ""},
             Case{"two atoms at one point", twice, 1,
                  "atoms 2 (H) and 3 (H) stand at the same point (0.0058 angstroms apart); a model holds one atom "
                  "at a point."},
             Case{"two atoms 0.02 apart", near, 1, ""},
             Case{"an element without orbitals", odd, 1,
                  "atom 1 is Cf, an element the builder has no orbitals for (hydrogen to americium)."},
         }) {
        auto made = import_model(c.m, c.scale);
        // An empty message marks a case that must be made.
        if (*c.message == 0) {
            EXPECT_TRUE(made.ok()) << c.what;
            continue;
        }
        ASSERT_FALSE(made.ok()) << c.what;
        EXPECT_EQ(made.error().message, c.message) << c.what;
    }
}

// The most atoms a model holds is the most its file gives back: written
// and read again, the model is whole, with no repair; one more is refused.
TEST(ImportModel, TheLargestModelRoundTripsAndOneMoreIsRefused) {
    ImportedMolecule m;
    for (int i = 0; i < 32766; ++i)
        m.atoms.push_back({"He", {i % 32 * 1.5, i / 32 % 32 * 1.5, i / 1024 * 1.5}, 0});
    auto made = import_model(m);
    ASSERT_TRUE(made.ok()) << made.error().message;
    const auto dir = testing::fresh_dir("import-largest");
    const std::string file = (dir / "BIG.DAT").string();
    ASSERT_TRUE(save_chemical_file(made->store, file).ok());
    auto back = read_model_file(file);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->repairs.count, 0) << back->repairs.first;
    // The stored atom count is one more than the number of atoms.
    EXPECT_EQ(back->facts.current_atom_count(), 32767);
    EXPECT_EQ(model_view(back->facts).atoms.size(), 32766u);

    // An atom one layer beyond the cube brings the total to 32767, one more than a model holds.
    m.atoms.push_back({"He", {0, 0, 48}, 0});
    auto refused = import_model(m);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "the molecule has 32767 atoms; a model holds 32766 atoms at most.");
}

TEST(Superpose, FindsTheTurnAndShiftBetweenTwoSets) {
    const std::vector<Vec3> fixed{{0, 0, 0}, {1.5, 0, 0}, {0, 1, 0}, {0.3, 0.2, 2}};
    // Turned 90 degrees about Z, then 30 about X, and shifted.
    std::vector<Vec3> moving;
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (const Vec3& p : fixed) {
        // Turning 90 degrees about Z takes (x,y) to (-y,x); the X turn by 30 degrees and the shift
        // by (5,-2,1) follow.
        const Vec3 z{-p.y, p.x, p.z};
        moving.push_back(Vec3{z.x + 5, c * z.y - s * z.z - 2, s * z.y + c * z.z + 1});
    }
    const Superposition got = superpose(moving, fixed);
    EXPECT_NEAR(got.rms_deviation, 0, 1e-9);
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_NEAR(got.moved[i].x, fixed[i].x, 1e-9) << i;
        EXPECT_NEAR(got.moved[i].y, fixed[i].y, 1e-9) << i;
        EXPECT_NEAR(got.moved[i].z, fixed[i].z, 1e-9) << i;
    }
    // A mirror image cannot be turned onto its original.
    std::vector<Vec3> mirror;
    // Flipping Z gives a mirror image, which no turn and shift can lay onto the original, so a
    // deviation must remain.
    for (const Vec3& p : fixed) mirror.push_back(Vec3{p.x, p.y, -p.z});
    EXPECT_GT(superpose(mirror, fixed).rms_deviation, 0.1);
}

}  // namespace
}  // namespace orbi::tool
