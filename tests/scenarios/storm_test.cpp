// A storm of the commands that take a model apart and put it back: Delete
// Atom, Sigma Bond Rotation, Minimize File Size and reading (through the
// chooser, and the key R after W), in seeded random order on molecules with
// bonds and a ring, with careless keys between and the store checked after
// every command. A crash, a hang or a broken store fails with the seed and
// the shortest script found that still shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "key_shrink.h"
#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::joined;
using testing::CliRun;

using Tokens = std::vector<std::string>;

// The molecules in each run's folder, under the names the chooser lists
// (sorted, so the rows are known), and the one read first as TEMP.DAT.
const std::pair<fs::path, const char*> k_files[] = {
    {scenario::k_golden / "molecules" / "ethane.DAT", "ETHANE.DAT"},
    {scenario::k_golden / "molecules" / "ethylene.DAT", "ETHYLENE.DAT"},
    {scenario::k_fixtures / "methanal.DAT", "METHANAL.DAT"},
    {scenario::k_golden / "molecules" / "methane.DAT", "METHANE.DAT"},
    {scenario::k_fixtures / "ring_with_tail.DAT", "RING.DAT"},
    {scenario::k_golden / "molecules" / "sodium_chloride.DAT", "SALT.DAT"},
    // Methanal with every inconsistency an older file may hold: it loads
    // repaired, with a pop-up, and must leave the store whole like the rest.
    {scenario::k_fixtures / "tangled.DAT", "TANGLED.DAT"},
    {scenario::k_golden / "molecules" / "water.DAT", "WATER.DAT"},
};

class Storm {
public:
    explicit Storm(uint32_t seed) : random_(seed) {}

    // Keys as the script types them: `<space*3>` is three.
    Tokens script(int keys) {
        // The display mode first (rows 1 to 13 from the preselected 12),
        // then the first model read with R.
        const int row = between(1, 13);
        Tokens out{row < 12 ? repeat("up", 12 - row) : repeat("down", row - 12), "<cr>", "R"};
        for (int typed = 0; typed < keys;) {
            // Each action starts with Esc, which leaves whatever a stray
            // key began (a menu, the periodic table, a waiting message) and
            // does nothing in the command loop, so the next one starts
            // there.
            Tokens next = action();
            next.insert(next.begin(), "<esc>");
            for (std::string& t : next) {
                if (t.empty()) continue;
                typed += key_count(t);
                out.push_back(std::move(t));
            }
        }
        return out;
    }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    static std::string repeat(const char* key, int n) {
        if (n <= 0) return {};
        return n == 1 ? std::string("<") + key + ">" : std::string("<") + key + "*" + std::to_string(n) + ">";
    }

    static int key_count(const std::string& token) {
        const std::size_t star = token.find('*');
        if (token.front() == '<') return star == std::string::npos ? 1 : std::atoi(token.c_str() + star + 1);
        return static_cast<int>(token.size());
    }

    // Picking an atom on the drawing: Space steps from atom 1, Enter takes it.
    Tokens pick_atom(int number) { return {repeat("space", number - 1), "<cr>"}; }

    // A row of the chooser: Down steps from the first file. TEMP.DAT, which
    // the key W writes, sorts among the others, so any row is a file.
    Tokens pick_row() { return {repeat("down", between(0, static_cast<int>(std::size(k_files)))), "<cr>"}; }

    Tokens action() {
        switch (std::discrete_distribution<int>({5, 6, 3, 4, 2, 1, 1, 3})(random_)) {
            case 0: {
                Tokens t{"M", "D"};
                for (auto& k : pick_atom(between(1, 8))) t.push_back(k);
                return t;
            }
            case 1: {
                // Mostly neighbours by number, which the molecules often bond.
                const int pivot = between(1, 8);
                const int fixed = between(0, 2) ? std::max(1, pivot + between(-2, 2)) : between(1, 8);
                const char* angles[] = {"90", "60", "-45", "180", "7", "360", "-1000", "4x"};
                Tokens t{"M", "S"};
                for (auto& k : pick_atom(pivot)) t.push_back(k);
                for (auto& k : pick_atom(fixed)) t.push_back(k);
                t.push_back(angles[between(0, static_cast<int>(std::size(angles)) - 1)]);
                t.push_back("<cr>");
                return t;
            }
            case 2: {
                Tokens t{"F", "M"};
                for (auto& k : pick_row()) t.push_back(k);
                return t;
            }
            case 3: {
                // The Files menu starts on Read Chemical File.
                Tokens t{"F", between(0, 1) ? "R" : "<cr>"};
                for (auto& k : pick_row()) t.push_back(k);
                return t;
            }
            case 4: return {"W", "R"};
            case 5: return {"W"};
            case 6: return {"R"};
            default: {
                const char* careless[] = {"<esc>",  "<space>", "<cr>", "<up>", "<down>",
                                          "<left>", "<right>", "1",    "x"};
                return {careless[between(0, static_cast<int>(std::size(careless)) - 1)]};
            }
        }
    }

    std::mt19937 random_;
};

CliRun run(const Tokens& tokens, std::size_t first_model) {
    auto dir = testing::fresh_dir("storm");
    for (const auto& [from, name] : k_files) fs::copy_file(from, dir / name);
    fs::copy_file(k_files[first_model].first, dir / "TEMP.DAT");
    return testing::run_cli(scenario::k_orbilane, {"--check-store", "--keys-text", joined(tokens)}, dir, 0,
                            60);
}

void storm(uint32_t first_seed, int runs, int keys) {
    for (int i = 0; i < runs; ++i) {
        const uint32_t seed = first_seed + static_cast<uint32_t>(i);
        const Tokens tokens = Storm(seed).script(keys);
        const std::size_t first_model = seed % std::size(k_files);
        const CliRun r = run(tokens, first_model);
        if (r.status == 0) continue;
        // The display mode and the first read stay.
        const Tokens shortest = scenario::shortest_failing(
            tokens, 3, 200, [&](const Tokens& t) { return run(t, first_model).status != 0; });
        ADD_FAILURE() << "seed " << seed << " (first model " << k_files[first_model].second << "): status "
                      << r.status << (r.status == 128 + 14 ? " (hung)" : "") << "\n"
                      << r.err << "\nshortest script found: " << joined(shortest);
    }
}

TEST(Storm, TakingModelsApartAndReadingThemBackKeepsTheStoreWhole) {
    // About 2 x 10^4 keys; ORBI_STORM_RUNS=N runs N scripts of 2500 keys
    // instead (40 for the long run by hand).
    const char* many = std::getenv("ORBI_STORM_RUNS");
    storm(1, many ? std::atoi(many) : 8, 2500);
}

}  // namespace
}  // namespace orbi
