// Write Chemical File refuses a name whose file would be hidden from every
// list (".", "..", "sub/", ".A") as it refuses the empty name: a pop-up
// naming the file, nothing written, the chemical's name unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::kind_lines;
using testing::CliRun;

// Every file below `dir` whose name starts with a dot, but the runner's own.
std::vector<std::string> hidden_files(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.' && name != ".stderr" && name != ".stdout") out.push_back(e.path().string());
    }
    return out;
}

TEST(WriteNames, RefusesNamesWhoseFileWouldBeHidden) {
    struct Case {
        const char* typed;
        const char* file;  // as the pop-up names it
        const char* reason;
    };
    const Case cases[] = {
        {".", "..DAT", "That name would make a hidden file"},
        {"..", "...DAT", "That name would make a hidden file"},
        {".A", ".A.DAT", "That name would make a hidden file"},
        {"sub/", "sub/.DAT", "No file name was given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto dir = testing::fresh_dir("write-names");
        fs::create_directory(dir / "sub");
        // Then a name that is fine, to show the command still works.
        const std::string keys = std::string("<cr>FW") + c.typed + "<cr><dump:why>xFWsub/B<cr>Kept<cr>W";
        CliRun r = testing::run_cli(scenario::k_orbilane, {"--check-store", "--keys-text", keys}, dir);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string why = r.file("why.txt");
        EXPECT_NE(why.find(std::string("File ") + c.file + ":"), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_NE(why.find("nothing was written"), std::string::npos) << why;
        EXPECT_EQ(why.find("Enter Name of Chemical"), std::string::npos) << "no chemical name is asked";
        EXPECT_TRUE(hidden_files(dir).empty()) << hidden_files(dir)[0];
        EXPECT_EQ(kind_lines(r.file("sub/B.DAT"), "chemical_name"),
                  std::vector<std::string>{"chemical_name(\"Kept\")"});
    }

    // A folder in the name is a path, as DOS took it.
    auto dir = testing::fresh_dir("write-names-up");
    fs::create_directory(dir / "in");
    CliRun up =
        testing::run_cli(scenario::k_orbilane, {"--keys-text", "<cr>FW../OUTSIDE<cr>Up<cr>"}, dir / "in");
    ASSERT_EQ(up.status, 0) << up.err;
    EXPECT_TRUE(fs::exists(dir / "OUTSIDE.DAT"));
}

}  // namespace
}  // namespace orbi
