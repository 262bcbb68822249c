// The Files menu through its keys: the pager, the chooser, reading,
// writing and shrinking chemical files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "scenario.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using scenario::cells;
using scenario::kind_lines;
using scenario::lines_of;
using testing::CliRun;

// Runs ORBILANE in dir on a key script and keeps a text dump of the screen in screen.txt. Each
// <dump:name> step of the script is read back below as name.txt.
CliRun in_folder(const fs::path& dir, const std::string& keys) {
    return testing::run_cli(scenario::k_orbilane, {"--keys-text", keys, "--text-dump", "screen.txt"}, dir);
}

// True when the bottom row, index 24, starts with the command bar's prompt, which marks the
// program as back at its command level. The dump needs at least 25 lines, because the row is taken
// by index without a size check.
bool in_command_loop(const std::string& dump) {
    return lines_of(dump)[24].rfind("  Select Command  (FH for Help)", 0) == 0;
}

// Searched for as a substring of a whole dump, so the prompt anywhere on the screen counts as the
// pager waiting for its page key.
const char* k_page_prompt = "press space bar to continue file, esc to continue program";

// The Files menu lists its nine entries alphabetically on rows 2 to 10 from column 3. A '>' in the
// first cell marks the highlighted entry, which is Read Chemical File, the fifth.
TEST(Files, MenuStartsOnReadChemicalFile) {
    auto r = scenario::run_keys("files-menu", "<cr>F<dump:menu>");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines_of(r.file("menu.txt"));
    const char* lines[] = {
        " Animate", " Buffer View",   " Help",      " Minimize File Size", ">Read Chemical File",
        " System",  " Tutorial File", " View File", " Write Chemical File"};
    // Only as many cells as the label has are compared, so the padding up to 20 cells is ignored;
    // for example, " Help" checks 5 cells of row 4.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(cells(rows[static_cast<size_t>(2 + i)], 3, 20).substr(0, std::string(lines[i]).size()),
                  lines[i]);
    EXPECT_EQ(cells(rows[24], 0, 41), "File Directory - use escape for main menu");
}

// The prompt stays up while lines remain, and one more key after the last page returns to the
// command loop. For 45 lines the pages bring 1-20, then 21-39, then 40-45 as new lines, so the
// prompt shows after keys 0 and 1 and the program is back after key 3.
TEST(Files, PagerPages) {
    struct Case {
        const char* what;
        int lines;
        const char* keys;  // after the file is chosen; a dump after each
        // prompt_shown[k] and back[k] describe dump kN, taken after the k-th key, so both vectors
        // have one entry per dump in keys.
        std::vector<bool> prompt_shown, back;
    };
    const Case cases[] = {
        {"an empty file: one key", 0, "<dump:k0>x<dump:k1>", {false, false}, {false, true}},
        {"exactly 20 lines: the page key once",
         20,
         "<dump:k0>x<dump:k1>x<dump:k2>",
         {true, false, false},
         {false, false, true}},
        {"45 lines: 20, 19 and 6",
         45,
         "<dump:k0>x<dump:k1>x<dump:k2>x<dump:k3>",
         {true, true, false, false},
         {false, false, false, true}},
        {"Esc on the first page prompt (which stays up for the last key)",
         45,
         "<dump:k0><esc><dump:k1>x<dump:k2>",
         {true, true, false},
         {false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = testing::fresh_dir("pager");
        {
            std::ofstream out(dir / "PAGES.TXT");
            // Each line reads "line n", so any row of a dump tells which file line it shows.
            for (int i = 1; i <= c.lines; ++i) out << "line " << i << "\n";
        }
        // V opens View File and Enter takes the highlighted file, PAGES.TXT; c.keys then drives
        // the pager with a dump after every key.
        auto r = in_folder(dir, std::string("<cr>FV<cr>") + c.keys);
        ASSERT_EQ(r.status, 0) << r.err;
        for (size_t k = 0; k < c.back.size(); ++k) {
            const std::string dump = r.file("k" + std::to_string(k) + ".txt");
            EXPECT_EQ(dump.find(k_page_prompt) != std::string::npos, c.prompt_shown[k]) << "after key " << k;
            EXPECT_EQ(in_command_loop(dump), c.back[k]) << "after key " << k;
        }
    }
    // The first page: lines 1 to 20 on window rows 0 to 19.
    auto dir = testing::fresh_dir("pager-first");
    {
        std::ofstream out(dir / "PAGES.TXT");
        for (int i = 1; i <= 45; ++i) out << "line " << i << "\n";
    }
    auto r = in_folder(dir, "<cr>FV<cr><dump:first>x<dump:second>");
    const auto first = lines_of(r.file("first.txt")), second = lines_of(r.file("second.txt"));
    EXPECT_EQ(cells(first[2], 3, 7), "line 1 ");
    EXPECT_EQ(cells(first[21], 3, 7), "line 20");
    EXPECT_EQ(cells(second[2], 3, 7), "line 20") << "the window scrolled by 19";
    EXPECT_EQ(cells(second[21], 3, 7), "line 39");
}

TEST(Files, WriteChemicalFile) {
    // A is typed as the file name, giving A.DAT, and Methane becomes the chemical name. With no
    // atoms placed, the file holds only its header records.
    auto r = scenario::run_keys("files-write", "<cr>FWA<cr>Methane<cr>");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.file("A.DAT"),
        "chemical_name(\"Methane\")\ncommandactive(\"Files\")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(1)\n");

    // With an empty name the pop-up explains, and no bare .DAT appears. The final W, pressed back
    // at the command level, leaves TEMP.DAT, whose chemical name keeps its two-blank default.
    auto empty = scenario::run_keys("files-write-empty", "<cr>FW<cr><dump:why>xW");
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_NE(empty.file("why.txt").find("No file name was given"), std::string::npos)
        << empty.file("why.txt");
    EXPECT_FALSE(empty.has(".DAT"));
    EXPECT_EQ(kind_lines(empty.file("TEMP.DAT"), "chemical_name"),
              std::vector<std::string>{"chemical_name(\"  \")"});

    auto dir = testing::fresh_dir("files-write-folder");
    // B.DAT is made a directory, so the write under the name B has to fail and the pop-up must
    // mention a folder.
    fs::create_directories(dir / "B.DAT");
    auto folder = in_folder(dir, "<cr>FWB<cr><dump:why>x");
    EXPECT_NE(folder.file("why.txt").find("folder"), std::string::npos);

    // A name longer than a file holds: nothing is written and the old name
    // stays, so the next save still works.
    auto long_name =
        scenario::run_keys("files-write-long", "<cr>FWL<cr>" + std::string(4097, 'n') + "<cr><dump:why>xW");
    ASSERT_EQ(long_name.status, 0) << long_name.err;
    // 4097 characters is one more than the limit that the message names.
    EXPECT_NE(long_name.file("why.txt").find("The chemical name is longer than 4096 characters"),
              std::string::npos)
        << long_name.file("why.txt");
    EXPECT_FALSE(long_name.has("L.DAT"));
    EXPECT_EQ(kind_lines(long_name.file("TEMP.DAT"), "chemical_name"),
              std::vector<std::string>{"chemical_name(\"  \")"});
}

TEST(Files, ReadAndMinimizeThroughTheChooser) {
    auto dir = testing::fresh_dir("files-read");
    fs::copy_file(scenario::k_golden / "molecules" / "water.DAT", dir / "WATER.DAT");
    // F then Enter opens Read Chemical File, the highlighted entry, and the next Enter takes the
    // first file. Water's three atoms then show as three atomlocation records in the TEMP.DAT
    // written by W.
    auto read = in_folder(dir, "<cr>F<cr><cr>W");
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(kind_lines(read.file("TEMP.DAT"), "atomlocation").size(), 3u);
    // Esc in place of the second Enter leaves the model empty.
    auto esc = in_folder(dir, "<cr>F<cr><esc>W");
    EXPECT_TRUE(kind_lines(esc.file("TEMP.DAT"), "atomlocation").empty())
        << "Esc in the chooser reads nothing";

    // Atoms 1, 2 and 4: the walk stops at the missing 3.
    std::ofstream(dir / "GAP.DAT") << "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",2)))\n"
                                      "chemical(a(1,\"C \",o(\"sp3`\",1,\"no\",0)))\n"
                                      "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
                                      "chemical(a(4,\"H \",o(\"1s\",1,\"no\",0)))\n"
                                      "atomlocation(1,l(0,0,0,0.772,1,2,3,1290),1)\n"
                                      "atomlocation(2,l(0,1491,0,0.375,4,5,6,3848),1)\n"
                                      "atomlocation(4,l(9,9,9,0.375,7,8,9,3848),1)\n"
                                      "atom_count(5)\n"
                                      "valencelist(1,1,4)\n";
    auto min = in_folder(dir, "<cr>FM<cr>W");  // GAP.DAT is the first of the list
    ASSERT_EQ(min.status, 0) << min.err;
    // Atoms 1 and 2 keep only their records whose third field is not "no", and the fifth to
    // seventh numbers of their locations become 0 (1,2,3 becomes 0,0,0). Atom 4, beyond the gap,
    // keeps its record and location unchanged and is written first. valencelist is dropped,
    // atom_count(5) stays, and the command bar reads Atom.
    EXPECT_EQ(min.file("GAP.DAT"),
              "chemical_name(\"  \")\n"
              "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",2)))\n"
              "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
              "chemical(a(4,\"H \",o(\"1s\",1,\"no\",0)))\n"  // a lone atom keeps its first lobe
              "atomlocation(4,l(9,9,9,0.375,7,8,9,3848),1)\n"
              "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n"
              "atomlocation(2,l(0,1491,0,0.375,0,0,0,3848),1)\n"
              "commandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(5)\n");
    EXPECT_EQ(min.file("TEMP.DAT").find("valencelist"), std::string::npos) << "the minimized model is kept";
}

TEST(Files, ChooserScrollsThroughLongNames) {
    // Names longer than the list's rows are cut, so every row stays one
    // numbered item and the list scrolls down to the 20th.
    auto dir = testing::fresh_dir("files-long-names");
    for (int i = 1; i <= 20; ++i) {
        char name[64];
        // %02d pads the numbers, so the names sort as 01 to 20 and the 20th file is the last row,
        // reached by 19 down keys from the first.
        std::snprintf(name, sizeof name, "a_rather_long_descriptive_file_name_%02d.txt", i);
        std::ofstream(dir / name) << "file " << i << "\n";
    }
    // The list is dumped with the highlight on item 20; the page then shows that file's single
    // line.
    auto r = in_folder(dir, "<cr>FV<down*19><dump:list><cr><dump:page>x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cells(lines_of(r.file("page.txt"))[2], 3, 7), "file 20");
    EXPECT_NE(r.file("list.txt").find("> 20 a_rather_long"), std::string::npos) << r.file("list.txt");
}

TEST(Files, ChooserShowsNamesWithControlBytesOnTheirRowAndReadsThem) {
    // Each name holds a byte that would move the cursor; each file a model
    // of its own, so the one read tells which file Enter took.
    auto dir = testing::fresh_dir("files-odd-names");
    struct Case {
        const char* name;
        const char* shown;  // its row in the list, after the highlight's column
        const char* molecule;
    };
    // Each shown row has '?' in place of the control byte, and the rows follow the names' byte
    // order: upper-case B, C and T come before lower-case a.
    const Case cases[] = {
        {"BS\b.DAT", "  1 BS?.DAT", "water"},
        {"CR\r.DAT", "  2 CR?.DAT", "methane"},
        {"T\tAB.DAT", "  3 T?AB.DAT", "ethane"},
        {"a\nb.DAT", "  4 a?b.DAT", "ethylene"},
    };
    for (const auto& c : cases)
        fs::copy_file(scenario::k_golden / "molecules" / (std::string(c.molecule) + ".DAT"), dir / c.name);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // R opens Read Chemical File, i down keys move from item 1 to item i+1, and W saves what
        // Enter read.
        auto r = in_folder(dir, "<cr>FR<dump:list><down*" + std::to_string(i) + "><cr>W");
        ASSERT_EQ(r.status, 0) << c.shown << "\n" << r.err;
        const std::vector<std::string> list = lines_of(r.file("list.txt"));
        // Every run checks all four rows, from screen row 6 at column 22 and padded with blanks to
        // 40 cells, so no name's control byte can shift another row.
        for (std::size_t j = 0; j < std::size(cases); ++j)
            EXPECT_EQ(cells(list[6 + j], 22, 40),
                      cases[j].shown + std::string(40 - std::strlen(cases[j].shown), ' '))
                << "row of " << cases[j].shown;
        const std::string direct = testing::file_bytes(dir / c.name);
        EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "chemical"), kind_lines(direct, "chemical"))
            << c.shown << " reads its own file";
        // TEMP.DAT is removed so that the next run lists the same four files in the same rows. By
        // byte order it would fall between T\tAB.DAT and a\nb.DAT.
        fs::remove(dir / "TEMP.DAT");
    }
}

TEST(Files, BufferViewAndDocuments) {
    // Buffer View shows the model as text in the pager, with the chemical_name record on row 2,
    // and it leaves TEMP.DAT behind without any W key.
    auto r = scenario::run_keys("files-buffer", "<cr>FB<dump:page>x");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cells(lines_of(r.file("page.txt"))[2], 3, 19), "chemical_name(\"  \")");
    EXPECT_TRUE(r.has("TEMP.DAT"));

    // The current folder's document first.
    auto dir = testing::fresh_dir("files-help");
    // A lower-case orbi.doc in the folder is what Help shows here.
    std::ofstream(dir / "orbi.doc") << "Our own help\n";
    auto help = in_folder(dir, "<cr>FH<dump:page>x");
    EXPECT_EQ(cells(lines_of(help.file("page.txt"))[2], 3, 12), "Our own help");

    // A Buffer View that cannot write: the pop-up, and the model stays.
    auto bad = testing::fresh_dir("files-buffer-bad");
    // A directory named TEMP.DAT makes Buffer View's write fail. The pop-up names a directory, and
    // after one key the command loop is back.
    fs::create_directories(bad / "TEMP.DAT");
    auto err = in_folder(bad, "<cr>FB<dump:why>x<dump:after>");
    EXPECT_NE(err.file("why.txt").find("directory"), std::string::npos);
    EXPECT_TRUE(in_command_loop(err.file("after.txt")));
}

TEST(Files, AnimateRunsTheViewerAndComesBack) {
    auto dir = testing::fresh_dir("files-animate");
    fs::copy_file(scenario::k_golden / "molecules" / "methane.DAT", dir / "METHANE.DAT");
    // The viewer takes its keys from viewer.keys: a text dump, Enter, three frames, a picture
    // dump, then Space and Q. Its dump must name METHANE, the folder's model file, and back.txt is
    // taken once control returns.
    std::ofstream(dir / "viewer.keys") << "<dump:viewer><cr><frames:3><dump:spinning><space>Q";
    auto r = testing::run_cli(scenario::k_orbilane,
                              {"--keys-text", "<cr>FA<dump:back>W", "--child-keys", "viewer.keys"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.has("viewer.txt")) << "the viewer ran";
    EXPECT_NE(r.file("viewer.txt").find("METHANE"), std::string::npos) << r.file("viewer.txt");
    EXPECT_TRUE(r.has("spinning.png"));
    EXPECT_TRUE(in_command_loop(r.file("back.txt")));
    EXPECT_TRUE(r.has("TEMP.DAT")) << "the keys after Animate reach ORBILANE";
}

TEST(Files, SystemRunsAShellInTheScreenAndComesBack) {
    // SHELL is set for the whole test process, so the shell that System starts is /bin/sh, which
    // answers echo and exit.
    ASSERT_EQ(::setenv("SHELL", "/bin/sh", 1), 0);
    auto dir = testing::fresh_dir("files-system");
    std::ofstream(dir / "shell.keys") << "echo HELLO-ORBI<cr><dump:shell>exit<cr>";
    auto r =
        testing::run_cli(scenario::k_orbilane,
                         {"--keys-text", "<cr>FS<dump:back>W", "--child-keys", "shell.keys"}, dir, 0, 60);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shell = r.file("shell.txt");
    EXPECT_NE(shell.find("Type EXIT to return from DOS"), std::string::npos) << shell;
    // The echoed output must follow a newline, so it sits on a row of its own rather than running
    // on after the banner or the typed command.
    EXPECT_NE(shell.find("\nHELLO-ORBI"), std::string::npos) << "the echoed line on a row of its own:\n"
                                                             << shell;
    EXPECT_TRUE(in_command_loop(r.file("back.txt"))) << r.file("back.txt");
    EXPECT_TRUE(r.has("TEMP.DAT")) << "the keys after System reach ORBILANE";
}

}  // namespace
}  // namespace orbi
