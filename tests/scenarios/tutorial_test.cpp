// The tutorial is a script: its "Keys:" lines, pressed in order, must
// build what its text says, and its "Screen:" lines must be on the screen
// where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/cp437.h"
#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::kind_lines;

const fs::path k_tutorial = ORBI_SOURCE_DIR "/data/ORBI.TUT";

// One key token of the tutorial ("Enter", "Right*13", "A", "\"METHANE\"")
// as key-script text; empty when it is not one.
std::string script_of(const std::string& token) {
    // A quoted token is typed character by character; a '<' becomes "<lt>" so the key script does
    // not read it as the start of a named key, e.g. "\"A<B\"" gives "A<lt>B".
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        std::string text;
        for (char c : token.substr(1, token.size() - 2))
            text += c == '<' ? std::string("<lt>") : std::string(1, c);
        return text;
    }
    // The count keeps its star, so "Right*13" splits into "Right" and "*13" and becomes
    // "<right*13>".
    std::string name = token, count;
    if (auto star = token.find('*'); star != std::string::npos) {
        name = token.substr(0, star);
        count = token.substr(star);
    }
    static const std::pair<const char*, const char*> named[] = {
        {"Enter", "cr"},  {"Esc", "esc"},   {"Space", "space"}, {"Up", "up"},
        {"Down", "down"}, {"Left", "left"}, {"Right", "right"},
    };
    for (const auto& [word, key] : named)
        if (name == word) return std::string("<") + key + count + ">";
    // A lone character such as "A" is typed as itself; a counted character like "A*2", or an
    // unknown word, gives empty, which tutorial_steps reports with its line.
    if (name.size() == 1 && count.empty()) return name;
    return "";
}

struct Step {
    enum Kind { keys, screen } kind;
    std::string text;  // key script, or screen text as UTF-8
    int line;
};

// The "Keys:" and "Screen:" lines of the tutorial, in order. Quoted texts
// may hold blanks.
std::vector<Step> tutorial_steps() {
    std::ifstream in(k_tutorial, std::ios::binary);
    EXPECT_TRUE(in) << k_tutorial;
    std::vector<Step> steps;
    std::string line;
    // Lines are numbered from 1 so that failures and Step::line point into the tutorial.
    for (int number = 1; std::getline(in, line); ++number) {
        // Indented lines count like any other, and blank lines are skipped.
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::string body = line.substr(start);
        if (body.rfind("Screen: ", 0) == 0) {
            // The tutorial is in code page 437, while the dumps it is searched in are UTF-8.
            steps.push_back({Step::screen, cp437::to_utf8(body.substr(8)), number});
        } else if (body.rfind("Keys: ", 0) == 0) {
            std::string script;
            std::string rest = body.substr(6);
            for (size_t i = 0; i < rest.size();) {
                if (rest[i] == ' ') {
                    ++i;
                    continue;
                }
                // A quoted token ends one past its closing quote, so blanks inside stay in it;
                // other tokens end at the next blank. With no closing quote, find gives npos, and
                // npos + 1 wraps to 0.
                size_t end = rest[i] == '"' ? rest.find('"', i + 1) + 1 : rest.find(' ', i);
                // Both the unclosed quote (end 0) and the last token on the line (npos) run to the
                // end of the line.
                if (end == std::string::npos || end == 0) end = rest.size();
                const std::string token = rest.substr(i, end - i);
                const std::string keys = script_of(token);
                EXPECT_FALSE(keys.empty()) << "line " << number << ": \"" << token << "\" is no key";
                script += keys;
                i = end;
            }
            steps.push_back({Step::keys, script, number});
        }
    }
    return steps;
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(Tutorial, EveryStepWorksAsItSays) {
    const std::vector<Step> steps = tutorial_steps();
    // A failed open only records a failure in tutorial_steps, so an empty or stray file would
    // otherwise pass here with no checks.
    ASSERT_GT(steps.size(), 30u);
    std::string script;
    std::vector<std::pair<std::string, const Step*>> checks;
    for (const Step& step : steps) {
        if (step.kind == Step::keys) {
            script += step.text;
        } else {
            // Each Screen line becomes a dump named screen0, screen1, … at its place in the one
            // script, so a single run can check every screen as it stood at that point.
            const std::string dump = "screen" + std::to_string(checks.size());
            script += "<dump:" + dump + ">";
            checks.emplace_back(dump, &step);
        }
    }
    auto dir = testing::fresh_dir("tutorial");
    auto r = testing::run_cli(scenario::k_orbilane, {"--keys-text", script}, dir);
    ASSERT_EQ(r.status, 0) << r.err;

    for (const auto& [dump, step] : checks)
        EXPECT_NE(r.file(dump + ".txt").find(step->text), std::string::npos)
            << "line " << step->line << " of the tutorial: \"" << step->text << "\" is not on the screen";

    // The saved molecules are the ones built through the same menus by the
    // bond scenarios (positions, orbitals and valences).
    const std::pair<const char*, const char*> saved[] = {
        {"METHANE.DAT", "methane.DAT"},
        {"WATER.DAT", "water.DAT"},
        {"ETHYLENE.DAT", "ethylene.DAT"},
        {"SALT.DAT", "sodium_chloride.DAT"},
    };
    for (const auto& [file, golden] : saved) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(r.has(file));
        const std::string built = r.file(file);
        // A hand-built CliRun over the golden molecules folder is used only to read a golden file.
        const std::string want = testing::CliRun{0, "", scenario::k_golden / "molecules", ""}.file(golden);
        // These kinds must match line for line and in order.
        for (const char* kind : {"chemical", "valencelist", "atom_count"})
            EXPECT_EQ(kind_lines(built, kind), kind_lines(want, kind)) << kind;
        // Atom locations are compared as sorted sets, so their order in the file does not matter.
        EXPECT_EQ(sorted(kind_lines(built, "atomlocation")), sorted(kind_lines(want, "atomlocation")));
    }
    EXPECT_EQ(kind_lines(r.file("METHANE.DAT"), "chemical_name"),
              std::vector<std::string>{"chemical_name(\"Methane\")"});
}

TEST(Tutorial, DocumentsFitTheWorkWindow) {
    for (const char* doc : {"ORBI.TUT", "ORBI.DOC"}) {
        std::ifstream in(fs::path(ORBI_SOURCE_DIR) / "data" / doc, std::ios::binary);
        ASSERT_TRUE(in) << doc;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Every line must fit in 73 columns and have no carriage return.
            EXPECT_LE(line.size(), 73u) << doc << " line " << number;
            EXPECT_EQ(line.find('\r'), std::string::npos) << doc << " line " << number;
        }
    }
}

}  // namespace
}  // namespace orbi
