// Undo and Redo of the host, through key scripts' <undo> and <redo>: what
// comes back into the model (read back with W), what the screens show after
// it, and a careless student mixing them with every command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "key_shrink.h"
#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;

// Runs `keys` on ethylene (saved by the bond scenarios), read with R first,
// in the EGA mode, where the text windows show on the picture.
CliRun on_ethylene(const std::string& name, const std::string& keys, const std::string& adapter = "ega") {
    auto dir = testing::fresh_dir("undo-" + name);
    fs::copy_file(scenario::k_golden / "molecules" / "ethylene.DAT", dir / "TEMP.DAT");
    return testing::run_cli(scenario::k_orbilane,
                            {"--adapter", adapter, "--check-store", "--keys-text", "<cr>R" + keys}, dir, 0,
                            60);
}

std::string saved_after(const std::string& name, const std::string& keys) {
    const CliRun r = on_ethylene(name, keys);
    EXPECT_EQ(r.status, 0) << keys << "\n" << r.err;
    return r.file("TEMP.DAT");
}

TEST(UndoRedo, TheDeletedAtomComesBackWithItsBondsAndGoesAgain) {
    // Carbon 1 of ethylene, bonded to three atoms, is the one deleted.
    const std::string read = saved_after("read", "W");
    const std::string deleted = saved_after("deleted", "MD<cr>W");
    const std::string cleared = saved_after("cleared", "CYW");
    const std::string start = saved_after("start", "<undo>W");
    ASSERT_NE(read, deleted);
    ASSERT_NE(read, start) << "R is a step of its own";

    struct Case {
        const char* what;
        const char* keys;
        const std::string& want;
        const char* said = "";  // on standard error
    };
    const Case cases[] = {
        {"undo brings the atom back with its bonds", "MD<cr><undo>W", read},
        {"redo deletes it again", "MD<cr><undo><redo>W", deleted},
        {"undo, redo, undo", "MD<cr><undo><redo><undo>W", read},
        {"the command bar and the face column moved by arrows make no step", "MD<cr><right*2><down><undo>W",
         read},
        {"a second undo goes back before R", "MD<cr><undo*2>W", start},
        {"undo past the first step does nothing", "MD<cr><undo*5>W", start},
        {"redo past the last undo does nothing", "MD<cr><undo><redo*3>W", deleted},
        {"undo changes no file: the one saved after the delete stays", "MD<cr>W<undo>", deleted},
        {"a new change after undo drops the redo", "MD<cr><undo>CY<redo>W", cleared},
        {"undo in a menu is dropped, and said", "MD<cr>M<undo><esc>W", deleted,
         "orbilane: <undo> ignored: not at the command bar\n"},
        {"redo in a dialog is dropped, and said; the redo stays", "MD<cr><undo>CY<undo>C<redo><esc><redo>W",
         cleared, "orbilane: <redo> ignored: not at the command bar\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = on_ethylene("case", c.keys);
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(r.file("TEMP.DAT"), c.want) << c.what;
        EXPECT_EQ(r.err, c.said) << c.what;
    }
}

TEST(UndoRedo, TheScreensAfterUndoAreThoseOfARedraw) {
    // After the undo, W and R draw the very model that came back: the same
    // screens as R gives.
    for (const char* adapter : {"ega", "vga", "cga"}) {
        const CliRun r = on_ethylene(std::string("screens-") + adapter,
                                     "MD<cr><dump:deleted><undo><dump:undone>WR<dump:reread>", adapter);
        ASSERT_EQ(r.status, 0) << adapter << "\n" << r.err;
        EXPECT_EQ(r.file("undone.txt"), r.file("reread.txt")) << adapter;
        EXPECT_EQ(r.file("undone.png"), r.file("reread.png")) << adapter;
        EXPECT_NE(r.file("undone.png"), r.file("deleted.png")) << adapter << ": the undo drew nothing";
    }
}

// Tokens of a careless student and how often each is typed: command keys,
// dialog keys, and the host's undo and redo wherever they fall; Esc before
// some of them leaves most dialogs, so that many are taken.
const std::pair<const char*, int> k_tokens[] = {
    {"A", 4},
    {"B", 5},
    {"C", 2},
    {"F", 1},
    {"H", 3},
    {"I", 2},
    {"M", 5},
    {"S", 2},
    {"V", 3},
    {"W", 2},
    {"R", 2},
    {"Y", 3},
    {"X", 1},
    {"D", 2},
    {"1", 1},
    {"9", 1},
    {"<cr>", 20},
    {"<esc>", 6},
    {"<space>", 6},
    {"<up>", 6},
    {"<down>", 8},
    {"<left>", 4},
    {"<right>", 6},
    {"<undo>", 6},
    {"<redo>", 3},
    {"<esc*3><undo>", 8},
    {"<esc*3><redo>", 4},
    {"<undo*3>", 2},
    {"<redo*2>", 2},
    {"<click:left>", 1},
};

std::vector<std::string> careless_script(uint32_t seed, int keys) {
    std::mt19937 random(seed);
    std::vector<int> weights;
    for (const auto& [token, weight] : k_tokens) weights.push_back(weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::vector<std::string> script{"<cr>", "R"};
    for (int i = 0; i < keys; ++i) script.push_back(k_tokens[pick(random)].first);
    return script;
}

CliRun run_careless(const std::vector<std::string>& tokens) {
    auto dir = testing::fresh_dir("undo-careless");
    fs::copy_file(scenario::k_golden / "molecules" / "ethylene.DAT", dir / "TEMP.DAT");
    return testing::run_cli(scenario::k_orbilane, {"--check-store", "--keys-text", scenario::joined(tokens)},
                            dir, 0, 60);
}

TEST(UndoRedo, CarelessKeysAndUndosKeepTheStoreWhole) {
    ASSERT_EQ(::setenv("SHELL", "/bin/true", 1), 0);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const auto tokens = careless_script(seed, 100);
        const CliRun r = run_careless(tokens);
        if (r.status == 0) continue;
        const auto shortest = scenario::shortest_failing(
            tokens, 2, 150, [](const std::vector<std::string>& t) { return run_careless(t).status != 0; });
        FAIL() << "seed " << seed << ": status " << r.status << (r.status == 128 + 14 ? " (hung)" : "")
               << "\n"
               << r.err << "\nshortest script found: " << scenario::joined(shortest);
    }
}

// A model of 3,000 atoms turned 60 times: --check-store checks after every
// command that the history keeps to its bound in bytes (four times the
// model, some 11 MB here), so it keeps fewer than the 60 steps, and those it
// keeps give back the very models.
TEST(UndoRedo, ALargeModelTurnedManyTimesKeepsTheHistoryBounded) {
    auto dir = testing::fresh_dir("undo-bounded");
    {
        std::ofstream out(dir / "IN.DAT", std::ios::binary);
        const char* lobes[] = {"1s", "2s", "2p", "sp3", "sp3'", "sp3''", "sp3'''", "x", "y"};
        for (int atom = 1; atom <= 3000; ++atom)
            for (const char* lobe : lobes)
                out << "chemical(a(" << atom << ",\"C \",o(\"" << lobe << "\",1,\"no\",0)))\n";
        for (int atom = 1; atom <= 3000; ++atom)
            out << "atomlocation(" << atom << ",l(" << atom % 60 * 30 << "," << atom / 60 * 30 - 750 << ","
                << atom % 7 * 10 << ",0.77,6.2832,6.2832,6.2832,1537),1)\n";
    }
    auto saved_after = [&](const std::string& keys) {
        fs::copy_file(dir / "IN.DAT", dir / "TEMP.DAT", fs::copy_options::overwrite_existing);
        const CliRun r = testing::run_cli(scenario::k_orbilane, {"--check-store", "--keys-text", keys}, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.file("TEMP.DAT");
    };
    std::string turns;
    for (int i = 0; i < 60; ++i) turns += "MX5<cr>";
    const std::string start = saved_after("<cr>RW");
    const std::string all_undone = saved_after("<cr>R" + turns + "<undo*61>W");
    // Were all 61 steps kept, the last undo would go back before R, to no
    // atoms at all.
    EXPECT_EQ(scenario::kind_lines(all_undone, "atomlocation").size(), 3000u) << "the oldest steps went";
    EXPECT_NE(all_undone, start) << "but not all of them";
    std::string fewer;
    for (int i = 0; i < 57; ++i) fewer += "MX5<cr>";
    EXPECT_EQ(saved_after("<cr>R" + turns + "<undo*3>W"), saved_after("<cr>R" + fewer + "W"))
        << "the newest steps come back exactly";
}

}  // namespace
}  // namespace orbi
