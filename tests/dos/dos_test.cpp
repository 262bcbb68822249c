// DOS services: names as typed with a letter-case fallback, masks, and
// running programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dos_rig.h"
#include "support/cli.h"
#include "support/harness.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;

TEST(DosNames, ExactNameFirstThenAnyLetterCase) {
    auto dir = testing::fresh_dir("dos-names");
    std::ofstream(dir / "temp.dat") << "x";
    std::ofstream(dir / "Both.DAT") << "x";
    std::ofstream(dir / "both.dat") << "y";
    EXPECT_EQ(Dos::resolve((dir / "TEMP.DAT").string()), (dir / "temp.dat").string());
    EXPECT_EQ(Dos::resolve((dir / "both.dat").string()), (dir / "both.dat").string()) << "exact wins";
    EXPECT_EQ(Dos::resolve((dir / "NONE.DAT").string()), (dir / "NONE.DAT").string());
    auto read = Dos::read_file((dir / "TEMP.DAT").string());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, "x");
    auto missing = Dos::read_file((dir / "NONE.DAT").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (dir / "NONE.DAT").string());
    EXPECT_FALSE(Dos::read_file(dir.string()).ok()) << "a directory is no file";
}

// A file whose size says less than it holds (as /proc files say 0) is read
// to its real end, past the size it stated.
TEST(DosFiles, ReadsPastTheStatedSizeToTheRealEnd) {
    std::ifstream direct("/proc/self/maps");
    const std::string expected_start((std::istreambuf_iterator<char>(direct)), {});
    ASSERT_GT(expected_start.size(), 600u) << "more than the first probe read";
    auto read = Dos::read_file("/proc/self/maps");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_GT(read->size(), 600u);
    EXPECT_EQ(read->substr(0, 100), expected_start.substr(0, 100));
    EXPECT_EQ(read->back(), '\n') << "the whole last line";
}

TEST(DosNames, MasksIgnoreLetterCase) {
    struct Case {
        const char* mask;
        const char* name;
        bool want;
    };
    const Case cases[] = {{"*.DAT", "water.dat", true},      {"*.DAT", "WATER.DAT", true},
                          {"*.DAT", "water.dat.bak", false}, {"*.DAT", "datfile", false},
                          {"*.*", "README", true},           {"A?.TXT", "ab.txt", true},
                          {"A?.TXT", "abc.txt", false},      {"*", "x.y", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Dos::mask_matches(c.mask, c.name), c.want) << c.mask << " " << c.name;

    auto dir = testing::fresh_dir("dos-list");
    for (const char* n : {"b.DAT", "a.dat", "c.txt"}) std::ofstream(dir / n) << "";
    fs::create_directory(dir / "sub.dat");
    EXPECT_EQ(Dos::list(dir.string(), "*.DAT"), (std::vector<std::string>{"a.dat", "b.DAT"}));
}

TEST(DosExec, CommandLinesGoThroughTheInterpreter) {
    auto dir = testing::fresh_dir("dos-exec");
    ::unsetenv("COMSPEC");
    testing::DosRig rig;
    auto st = rig.dos->exec(rig.h.pc, "echo hello > " + (dir / "out.txt").string());
    ASSERT_TRUE(st.ok()) << st.error().message;
    std::ifstream in(dir / "out.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "hello");
}

TEST(DosExec, BareNamesBesideUsAndOnThePath) {
    // This test program sits beside orbilane: "ORBILANE" in capitals finds it
    // and runs it headless with our child key script, which leaves a dump.
    // The child works in our folder, so its dump gets a name of its own.
    auto dir = testing::fresh_dir("dos-child");
    const std::string dump_name = "dos-child-" + std::to_string(::getpid());
    std::ofstream(dir / "child.keys") << "<dump:" << dump_name << ">";
    {
        testing::DosRig child((dir / "child.keys").string());
        auto st = child.dos->exec(child.h.pc, "ORBILANE");
        EXPECT_TRUE(st.ok()) << st.error().message;
    }
    std::ifstream dump(dump_name + ".txt");
    std::string first, second, third;
    std::getline(dump, first);
    std::getline(dump, second);
    std::getline(dump, third);
    EXPECT_NE(third.find("Display Options"), std::string::npos) << "the child ran its display dialog";
    std::remove((dump_name + ".txt").c_str());
    std::remove((dump_name + ".png").c_str());
    testing::DosRig rig;
    // A program on PATH.
    EXPECT_TRUE(rig.dos->exec(rig.h.pc, "true").ok());
    auto missing = rig.dos->exec(rig.h.pc, "NOSUCHPROGRAM");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("NOSUCHPROGRAM"), std::string::npos);
}

}  // namespace
}  // namespace orbi
