#pragma once
// What the scenario tests share: running the model builder on a key script
// in a fresh folder, and reading its text dumps by screen cell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli.h"

namespace orbi::scenario {

inline const std::string k_orbilane = ORBI_BINARY_DIR "/orbilane";
inline const std::filesystem::path k_fixtures = ORBI_SOURCE_DIR "/tests/scenarios/fixtures";
inline const std::filesystem::path k_golden = ORBI_SOURCE_DIR "/tests/scenarios/golden";

// Runs `keys` in a fresh folder named after `name`, with the final text
// screen in screen.txt; `more` are further options.
inline testing::CliRun run_keys(const std::string& name, const std::string& keys,
                                std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--keys-text", keys, "--text-dump", "screen.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return testing::run_cli(k_orbilane, args, testing::fresh_dir(name));
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

// The cells of a dumped screen row, from column `col` on, `n` of them, with
// every character outside ASCII (frames, sigma, pi) as '|'; dumps are UTF-8.
inline std::string cells(const std::string& row, size_t col, size_t n) {
    std::string out;
    for (size_t i = 0; i < row.size();) {
        const auto c = static_cast<unsigned char>(row[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out += len == 1 ? row[i] : '|';
        i += len;
    }
    return col < out.size() ? out.substr(col, n) : std::string();
}

// The lines of a saved file that hold facts of `kind`.
inline std::vector<std::string> kind_lines(const std::string& text, const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(text))
        if (l.rfind(kind + "(", 0) == 0) out.push_back(l);
    return out;
}

// An atom's position as a saved file holds it.
struct Position {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Atom number -> position, from the atomlocation lines of a saved file.
inline std::map<int, Position> positions(const std::string& saved) {
    std::map<int, Position> out;
    static const std::regex loc(R"(atomlocation\((-?\d+),l\((-?\d+),(-?\d+),(-?\d+),)");
    for (const auto& l : kind_lines(saved, "atomlocation")) {
        std::smatch m;
        if (std::regex_search(l, m, loc))
            out[std::stoi(m[1])] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    }
    return out;
}

inline double distance(Position a, Position b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Compares with golden/<name>; ORBI_UPDATE_GOLDEN=1 rewrites it.
inline void expect_golden_file(const std::string& actual, const std::string& name) {
    const auto path = k_golden / name;
    if (std::getenv("ORBI_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path << " (run with ORBI_UPDATE_GOLDEN=1)";
    std::ostringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(actual, ss.str()) << "differs from " << path;
}

// Keys from hydrogen's cell of the periodic table to an element's.
inline constexpr const char* k_to_carbon = "<down><right*13>";
inline constexpr const char* k_to_nitrogen = "<down><right*14>";
inline constexpr const char* k_to_oxygen = "<down><right*15>";
inline constexpr const char* k_to_sulphur = "<down*2><right*15>";
inline constexpr const char* k_to_iron = "<down*3><right*7>";
inline constexpr const char* k_to_platinum = "<down*5><right*9>";

}  // namespace orbi::scenario
