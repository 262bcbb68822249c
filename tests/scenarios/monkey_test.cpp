// A careless student at the keyboard: seeded random key scripts through
// every command and menu (the Files menu's shell answers at once), in
// every display mode, with the store checked after every command. A
// crash, a hang or a broken store fails with the seed and the shortest
// script found that still shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "key_shrink.h"
#include "scenario.h"

namespace orbi {
namespace {

using scenario::joined;
using testing::CliRun;

// Tokens and how often each is typed.
const std::pair<const char*, int> k_tokens[] = {
    {"A", 6},
    {"B", 8},
    {"C", 2},
    {"F", 3},
    {"H", 6},
    {"I", 3},
    {"M", 5},
    {"P", 1},
    {"S", 3},
    {"V", 4},
    {"W", 2},
    {"R", 2},
    {"Y", 2},
    {"X", 1},
    {"D", 1},
    {"G", 1},
    {"N", 1},
    {"<cr>", 30},
    {"<esc>", 8},
    {"<space>", 8},
    {"<up>", 10},
    {"<down>", 14},
    {"<left>", 6},
    {"<right>", 10},
    {"1", 2},
    {"4", 1},
    {"9", 1},
    {"-", 1},
    {"ab", 1},
    {"<move:40,0>", 1},
    {"<move:0,-40>", 1},
    {"<click:left>", 2},
    {"<click:right>", 1},
    {"<click:middle>", 1},
};

std::vector<std::string> random_script(uint32_t seed, int keys) {
    std::mt19937 random(seed);
    std::vector<int> weights;
    for (const auto& [token, weight] : k_tokens) weights.push_back(weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    // The display mode first: rows 1 to 13 from the preselected 12.
    const int row = 1 + static_cast<int>(random() % 13);
    std::vector<std::string> script{row < 12   ? "<up*" + std::to_string(12 - row) + ">"
                                    : row > 12 ? "<down*" + std::to_string(row - 12) + ">"
                                               : std::string(),
                                    "<cr>"};
    for (int i = 0; i < keys; ++i) script.push_back(k_tokens[pick(random)].first);
    return script;
}

// A script of 2,500 keys runs in a second or two, ten under the sanitizers;
// the alarm only tells a program that never ends from one that ends, so it
// is far beyond what a busy machine takes.
constexpr unsigned k_hang_seconds = 900;

CliRun run(const std::vector<std::string>& tokens) {
    auto dir = testing::fresh_dir("monkey");
    return testing::run_cli(scenario::k_orbilane, {"--check-store", "--keys-text", joined(tokens)}, dir, 0,
                            k_hang_seconds);
}

void monkey(uint32_t first_seed, int runs, int keys) {
    ASSERT_EQ(::setenv("SHELL", "/bin/true", 1), 0);
    for (int i = 0; i < runs; ++i) {
        const uint32_t seed = first_seed + static_cast<uint32_t>(i);
        const auto tokens = random_script(seed, keys);
        const CliRun r = run(tokens);
        if (r.status == 0) continue;
        // Any status but 0 is a failure; the display-mode tokens stay.
        const auto shortest = scenario::shortest_failing(
            tokens, 2, 150, [](const std::vector<std::string>& t) { return run(t).status != 0; });
        FAIL() << "seed " << seed << ": status " << r.status << (r.status == 128 + 14 ? " (hung)" : "")
               << "\n"
               << r.err << "\nshortest script found: " << joined(shortest);
    }
}

TEST(Monkey, CarelessKeysKeepTheProgramAndTheStoreWhole) {
    // About 10^5 keys in all; ORBI_MONKEY_RUNS=N runs N scripts instead
    // (the long run by hand).
    const char* many = std::getenv("ORBI_MONKEY_RUNS");
    monkey(1, many ? std::atoi(many) : 40, 2500);
}

}  // namespace
}  // namespace orbi
