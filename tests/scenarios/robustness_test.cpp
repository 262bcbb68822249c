// The model builder against hostile or unlucky input: files that are not
// what they seem, limits of the machine, and scripts that ask too much.
// Whatever happens, the program goes on and the model survives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "machine/image.h"
#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::fresh_dir;

using scenario::k_fixtures;
using scenario::k_orbilane;

// Runs `keys` in `dir`, which the test has filled.
CliRun run_keys(const fs::path& dir, const std::string& keys, std::vector<std::string> more = {},
                rlim_t file_size_limit = 0) {
    std::vector<std::string> args{"--keys-text", keys};
    args.insert(args.end(), more.begin(), more.end());
    return testing::run_cli(k_orbilane, args, dir, file_size_limit);
}

size_t count_lines(const std::string& text, const std::string& kind) {
    return scenario::kind_lines(text, kind).size();
}

// The most atoms a model can number (32766, so that the next atom's number
// still fits in 16 bits) draw and save; a file with more positions than that
// loads repaired, keeping the first position of each atom that exists.
TEST(BadInput, MostAtomsAModelHoldsDrawAndSave) {
    auto dir = fresh_dir("many-positions");
    {
        std::ofstream out(dir / "TEMP.DAT", std::ios::binary);
        for (int atom = 1; atom <= 32766; ++atom)
            out << "chemical(a(" << atom << ",\"C \",o(\"2s\",2,\"no\",0)))\n";
        for (int atom = 1; atom <= 32766; ++atom)
            out << "atomlocation(" << atom << ",l(" << (atom % 200) * 10 << ",0," << atom % 50
                << ",0.77,6.2832,6.2832,6.2832,1537),1)\n";
    }
    auto r = run_keys(dir, "<cr>RVW", {"--check-store"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count_lines(r.file("TEMP.DAT"), "atomlocation"), 32766u);

    {
        std::ofstream out(dir / "TEMP.DAT", std::ios::binary);
        out << "chemical(a(1,\"C \",o(\"2s\",2,\"no\",0)))\n";
        for (int i = 0; i < 32769; ++i)
            out << "atomlocation(" << (i % 32767) + 1 << ",l(" << (i % 200) * 10 << ",0," << i % 50
                << ",0.77,6.2832,6.2832,6.2832,1537),1)\n";
    }
    auto repaired = run_keys(dir, "<cr>R<dump:popup>xVW", {"--check-store"});
    ASSERT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_NE(repaired.file("popup.txt").find("32768 repairs"), std::string::npos)
        << repaired.file("popup.txt");
    EXPECT_EQ(count_lines(repaired.file("TEMP.DAT"), "atomlocation"), 1u);
}

// Each bad TEMP.DAT gets the pop-up that names it and the program goes on
// (the model staying as it was is checked where files are loaded).
TEST(BadInput, BadTempDatGetsThePopUpAndTheModelSurvives) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "pipe"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "pipe"},
        {"a sparse file of 64 GB",
         [](const fs::path& p) {
             std::ofstream(p) << "grid(8)\n";
             fs::resize_file(p, std::uintmax_t{64} << 30);
         },
         "too large"},
        {"an unknown face", [](const fs::path& p) { std::ofstream(p) << "viewshown(\"XYZ\")\n"; }, "face"},
        {"an unknown command", [](const fs::path& p) { std::ofstream(p) << "commandactive(\"Quit\")\n"; },
         "command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = fresh_dir("bad-temp-dat");
        c.make(dir / "TEMP.DAT");
        // Hydrogen, then R (the pop-up), a key, and Enter: with the command
        // still "Atom " Enter opens the table again, so a file that slipped
        // "Quit" in would end the run here instead.
        auto r =
            run_keys(dir, "<cr>A<cr><esc>R<dump:popup>x<dump:after><cr><esc>", {"--text-dump", "screen.txt"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string popup = r.file("popup.txt");
        EXPECT_NE(popup.find("TEMP.DAT"), std::string::npos) << popup;
        EXPECT_NE(popup.find(c.message), std::string::npos) << popup;
        EXPECT_NE(r.file("after.txt").find("Select Command"), std::string::npos)
            << "back in the command loop";
        EXPECT_NE(r.file("screen.txt").find("Select Command"), std::string::npos);
    }
}

TEST(BadInput, ReadOnlyTempDatIsNotReplaced) {
    auto dir = fresh_dir("read-only");
    std::ofstream(dir / "TEMP.DAT") << "grid(8)\n";
    fs::permissions(dir / "TEMP.DAT", fs::perms::owner_read);
    auto r = run_keys(dir, "<cr>A<cr><esc>W<dump:popup>x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.file("popup.txt").find("read-only"), std::string::npos) << r.file("popup.txt");
    EXPECT_EQ(r.file("TEMP.DAT"), "grid(8)\n");
}

TEST(BadInput, FileSizeLimitDuringSaveIsAnError) {
    auto dir = fresh_dir("fsize");
    fs::copy_file(k_fixtures / "methanal.DAT", dir / "TEMP.DAT");
    {
        // Far longer than the limit, which leaves room for the dumps.
        std::ofstream out(dir / "TEMP.DAT", std::ios::app);
        for (int i = 0; i < 4000; ++i) out << "valencelist(1,1,4)\n";
    }
    const std::string old = testing::CliRun{0, "", dir, ""}.file("TEMP.DAT");
    // Grid on, so the new text differs.
    auto r = run_keys(dir, "<cr>RSG<esc>W<dump:popup>x", {}, 65536);
    ASSERT_EQ(r.status, 0) << "the program is not killed by the limit: " << r.err;
    EXPECT_NE(r.file("popup.txt").find("Cannot write"), std::string::npos) << r.file("popup.txt");
    EXPECT_EQ(r.file("TEMP.DAT"), old);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            names.push_back(e.path().string());
    EXPECT_TRUE(names.empty()) << "temporary file left: " << names.front();
}

TEST(BadInput, SaveAndLoadOverAndOverKeepsTheFileSize) {
    auto dir = fresh_dir("rw-storm");
    fs::copy_file(k_fixtures / "methanal.DAT", dir / "TEMP.DAT");
    const std::string methanal = CliRun{0, "", dir, ""}.file("TEMP.DAT");
    std::ofstream(dir / "TEMP.DAT", std::ios::app) << "bondlist(1,1,2,\"sp2'\",\"sp3'\",\"\xE5\")\n";
    // The first read drops the bond candidate and says so; no later one
    // has anything to repair.
    std::string storm = "<cr>RxW";
    for (int i = 0; i < 20; ++i) storm += "RW";
    auto r = run_keys(dir, storm, {"--check-store"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string saved = r.file("TEMP.DAT");
    EXPECT_EQ(count_lines(saved, "bondlist"), 0u) << saved;
    EXPECT_EQ(count_lines(saved, "atomlocation"), 4u);
    EXPECT_EQ(saved.size(), methanal.size()) << "the methanal model, its atoms in redraw order";
}

// A file holding what no command leaves behind is read, repaired, and the
// pop-up names the file, the number of repairs and the first with its
// line; the store check holds, and the file saved then needs no repair.
TEST(BadInput, InconsistentTempDatLoadsRepairedWithThePopUp) {
    auto dir = fresh_dir("repaired");
    fs::copy_file(k_fixtures / "methanal.DAT", dir / "TEMP.DAT");
    const std::string methanal = CliRun{0, "", dir, ""}.file("TEMP.DAT");
    std::ofstream(dir / "TEMP.DAT", std::ios::app)
        << "bondlist(1,1,2,\"sp2'\",\"sp3'\",\"\xE5\")\natomlocation(1,l(0,0,0,1,1,1,1,1),1)\n";
    auto r = run_keys(dir, "<cr>R<dump:popup>x<dump:after>W", {"--check-store"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string popup = r.file("popup.txt");
    EXPECT_NE(popup.find("File TEMP.DAT, line 19:"), std::string::npos) << popup;
    EXPECT_NE(popup.find("The file was loaded with 2 repairs; the first: A bondlist"), std::string::npos)
        << popup;
    EXPECT_EQ(r.file("after.txt").find("Press any key"), std::string::npos) << "the pop-up is gone";
    const std::string saved = r.file("TEMP.DAT");
    EXPECT_EQ(count_lines(saved, "bondlist"), 0u) << saved;
    EXPECT_EQ(count_lines(saved, "atomlocation"), 4u);
    EXPECT_EQ(saved.size(), methanal.size()) << "the methanal model, its atoms in redraw order";
    auto again = run_keys(dir, "<cr>R<dump:again>", {"--check-store"});
    EXPECT_EQ(again.file("again.txt").find("repair"), std::string::npos) << again.file("again.txt");
}

TEST(BadInput, FolderAsKeyScriptIsAnError) {
    auto dir = fresh_dir("keys-folder");
    fs::create_directories(dir / "scripts");
    auto r = testing::run_cli(k_orbilane, {"--keys", "scripts"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("scripts"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("folder"), std::string::npos) << r.err;
}

// In 640 x 480 the command and the face are graphics labels on the top row;
// the drawing must not wipe them.
TEST(BadInput, LabelsStayAfterViewAndReadInAModeWithoutText) {
    const std::string keys[] = {"<cr>V", "<cr>R", "<cr>RV"};
    for (const auto& k : keys) {
        SCOPED_TRACE(k);
        auto dir = fresh_dir("labels");
        fs::copy_file(k_fixtures / "methanal.DAT", dir / "TEMP.DAT");
        auto r = run_keys(dir, k, {"--screenshot", "shot.png"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto shot = read_png((dir / "shot.png").string());
        ASSERT_TRUE(shot.ok());
        ASSERT_EQ(shot->width, 640);
        auto lit = [&](int x0, int x1) {
            int n = 0;
            for (int y = 0; y <= 8; ++y)
                for (int x = x0; x <= x1; ++x) n += !(shot->at(x, y) == Rgb{});
            return n;
        };
        EXPECT_GT(lit(10, 80), 20) << "the command label";
        EXPECT_GT(lit(250, 319), 20) << "the face label";
    }
}

}  // namespace
}  // namespace orbi
