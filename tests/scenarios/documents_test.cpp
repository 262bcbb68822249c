// ORBI.DOC is what a new user believes: every key it lists for the command
// bar, the faces and the menus must be a key the program answers, and what
// it says of Expand View must be what the drawing does. The keys are read
// from the document itself, so a key added there is tested here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "machine/image.h"
#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::run_cli;

const fs::path k_doc = ORBI_SOURCE_DIR "/data/ORBI.DOC";

struct DocKey {
    std::string section;  // the heading it stands under
    std::string name;     // as ORBI.DOC writes it: "A", "Left", "Enter"
    int line;
};

// The keys of a section: the key column of its lines ("A  Atom ...",
// "X, Y, Z Rotation ...", "Left, Right  move ..."), where each key stands
// at the start of the line followed by a comma, or by two blanks or a
// name of its own.
std::vector<DocKey> keys_of(const std::string& section) {
    std::ifstream in(k_doc, std::ios::binary);
    EXPECT_TRUE(in) << k_doc;
    static const std::regex key_column(
        R"(^((?:(?:[A-Z]|Left|Right|Up|Down|Enter)(?:, |  | (?=[A-Z][a-z])))+))");
    static const std::regex one_key(R"([A-Z][a-z]*)");
    std::vector<DocKey> keys;
    bool inside = false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.find_first_not_of('-') == std::string::npos) continue;
        if (!line.empty() && line[0] != ' ' && std::regex_match(line, std::regex(R"([A-Z ,()]+)"))) {
            inside = line == section;
            continue;
        }
        std::smatch m;
        if (!inside || !std::regex_search(line, m, key_column)) continue;
        const std::string column = m[1];
        for (auto it = std::sregex_iterator(column.begin(), column.end(), one_key);
             it != std::sregex_iterator(); ++it)
            keys.push_back({section, it->str(), number});
    }
    return keys;
}

std::string script_key(const std::string& name) {
    static const std::pair<const char*, const char*> named[] = {
        {"Left", "<left>"}, {"Right", "<right>"}, {"Up", "<up>"}, {"Down", "<down>"}, {"Enter", "<cr>"}};
    for (const auto& [word, key] : named)
        if (name == word) return key;
    return name;
}

// Methane as the bond scenarios saved it, moved off the origin (so that
// Re-center has work), with Bond active and the Top face (so that every
// arrow of the command bar and the faces has somewhere to go).
std::string off_centre_methane() {
    const std::string golden =
        testing::CliRun{0, "", scenario::k_golden / "molecules", ""}.file("methane.DAT");
    std::string out;
    static const std::regex x_of(R"(^(atomlocation\(\d+,l\()(-?\d+))");
    for (const auto& l : scenario::lines_of(golden)) {
        std::smatch m;
        if (std::regex_search(l, m, x_of))
            out += m[1].str() + std::to_string(std::stoi(m[2]) + 3000) + m.suffix().str();
        else if (l.rfind("commandactive(", 0) == 0)
            out += "commandactive(\"Bond \")";
        else if (l.rfind("viewshown(", 0) == 0)
            out += "viewshown(\"Top\")";
        else
            out += l;
        out += '\n';
    }
    return out;
}

// Everything a key can change that a user sees: the text screen, the
// picture, and the files of the folder (a dump that was never taken, after
// the program has ended, is absent). `then` is pressed after the dump.
std::string outcome(const std::string& name, const std::string& before, const std::string& key,
                    const std::string& then) {
    const fs::path dir = testing::fresh_dir("documents-" + name);
    std::ofstream(dir / "MODEL.DAT", std::ios::binary) << off_centre_methane();
    // A program started from this one (the viewer, a shell) shows itself
    // in a dump of its own, then leaves: e ends the viewer's list.
    std::ofstream(dir / ".child-keys") << "<dump:child>exit<cr>";
    // F, Enter on Read Chemical File, Enter on the one file: MODEL.DAT.
    const std::string script = "<cr>F<cr><cr>" + before + key + "<dump:after>" + then;
    const auto r =
        run_cli(scenario::k_orbilane, {"--keys-text", script, "--child-keys", ".child-keys"}, dir, 0, 60);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] != '.') files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::string seen;
    for (const auto& f : files) seen += "== " + f.filename().string() + "\n" + testing::file_bytes(f);
    return seen;
}

struct Section {
    const char* heading;
    const char* opens;  // the keys that bring up what the section's keys answer
    const char* then;   // pressed after the key, for keys that change only the model
};

TEST(Documents, EveryKeyTheReferenceListsIsAnswered) {
    // K is named nowhere in these places: what it does is what an
    // unanswered key does there.
    const Section sections[] = {
        {"COMMAND KEYS", "", ""},
        {"MOVE MENU (M)", "M", "W"},
        {"FILES MENU (F)", "F", "W"},
        {"SETUP OPTIONS (S)", "S", "W"},
    };
    for (const Section& sec : sections) {
        SCOPED_TRACE(sec.heading);
        const std::vector<DocKey> keys = keys_of(sec.heading);
        ASSERT_GE(keys.size(), 5u) << "ORBI.DOC lists too few keys under " << sec.heading;
        const std::string unanswered = outcome("none", sec.opens, "K", sec.then);
        for (const DocKey& k : keys) {
            ASSERT_NE(k.name, "K") << "ORBI.DOC line " << k.line << " names K, the key taken as unanswered";
            const std::string seen = outcome("key", sec.opens, script_key(k.name), sec.then);
            EXPECT_TRUE(seen != unanswered) << "ORBI.DOC line " << k.line << ": " << k.name << " under "
                                            << sec.heading << " does nothing that an unnamed key does not";
        }
    }
}

// The keys in the first column of the table under "COMMAND KEYS" in the
// manual page, "W, R" as two.
std::set<std::string> manual_command_keys() {
    std::ifstream in(ORBI_SOURCE_DIR "/data/man/orbilane.1", std::ios::binary);
    EXPECT_TRUE(in) << "orbilane.1";
    std::set<std::string> keys;
    bool section = false, table = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) section = line == ".SH COMMAND KEYS";
        if (line == ".TS") table = section;
        if (line == ".TE") table = false;
        const auto tab = line.find('\t');
        if (!table || tab == std::string::npos) continue;
        std::stringstream column(line.substr(0, tab));
        for (std::string key; std::getline(column >> std::ws, key, ',');) keys.insert(key);
    }
    return keys;
}

// The manual page's short table and ORBI.DOC name the same command keys,
// so the keys the test above holds to the program are the manual's too.
TEST(Documents, ManualListsTheCommandKeysOfTheReference) {
    std::set<std::string> reference;
    for (const DocKey& k : keys_of("COMMAND KEYS")) reference.insert(k.name);
    EXPECT_EQ(manual_command_keys(), reference);
}

// The columns a picture has lit between its top and bottom text lines.
int drawn_width(const Image& picture) {
    int left = picture.width, right = -1;
    for (int y = 16; y < picture.height - 16; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y) != Rgb{0, 0, 0}) left = std::min(left, x), right = std::max(right, x);
    return right - left + 1;
}

TEST(Documents, ExpandViewDrawsWhatTheReferenceSays) {
    std::ifstream in(k_doc, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("E  Expand View    draw the model at half size, so that twice the\n"
                        "                  extent fits\n"),
              std::string::npos)
        << "ORBI.DOC does not say what Expand View does";

    struct Case {
        const char* what;
        const char* keys;
    } cases[] = {{"plain", ""}, {"expanded", "SE<esc>"}};
    int width[2] = {};
    for (int i = 0; i < 2; ++i) {
        const fs::path dir = testing::fresh_dir(std::string("documents-expand-") + cases[i].what);
        std::ofstream(dir / "MODEL.DAT", std::ios::binary) << off_centre_methane();
        const auto r =
            run_cli(scenario::k_orbilane,
                    {"--keys-text", std::string("<cr>F<cr><cr>") + cases[i].keys + "MR<esc>V<dump:view>"},
                    dir, 0, 60);
        ASSERT_EQ(r.status, 0) << cases[i].what << ": " << r.err;
        const auto picture = read_png((dir / "view.png").string());
        ASSERT_TRUE(picture) << cases[i].what << ": no picture";
        width[i] = drawn_width(*picture);
        EXPECT_GT(width[i], 20) << cases[i].what << ": nothing drawn";
    }
    // Atoms and their bond lines halve; a pixel or two of rounding either way.
    EXPECT_NEAR(width[1] * 2, width[0], 4) << "plain " << width[0] << " px wide, expanded " << width[1];
}

}  // namespace
}  // namespace orbi
