// The model builder run as a user runs it: headless with key scripts; text
// dumps compared with golden files (ORBI_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "machine/image.h"
#include "scenario.h"

namespace orbi {
namespace {

using testing::CliRun;
using testing::fresh_dir;

using scenario::k_fixtures;
using scenario::k_golden;
using scenario::k_orbilane;
using scenario::kind_lines;
using scenario::lines_of;

// The program with these options alone, in a fresh folder.
CliRun orbilane(const std::string& name, const std::vector<std::string>& args) {
    // Adds neither --headless nor any key script, so the Options tests see exactly the arguments
    // they pass; each call runs in the folder fresh_dir(name) gives it.
    return testing::run_cli(k_orbilane, args, fresh_dir(name));
}

// --headless goes in front of the caller's extra options and is then handed to scenario::run_keys;
// the tests read the text screen of the result as r.file("screen.txt").
CliRun with_keys(const std::string& name, const std::string& keys, std::vector<std::string> more = {}) {
    more.insert(more.begin(), "--headless");
    return scenario::run_keys(name, keys, std::move(more));
}

// Golden names are given without an extension: "display_options" is compared with
// display_options.txt.
void expect_golden(const std::string& actual, const std::string& golden_name) {
    scenario::expect_golden_file(actual, golden_name + ".txt");
}

// Column positions count characters, not UTF-8 bytes.
std::u32string wide(const std::string& utf8) {
    // Turns UTF-8 into one char32_t per character so that a screen column can be used directly as
    // an index, since box-drawing characters take three bytes each.
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four. Continuation bytes are read without checks, so the input must be
        // well-formed UTF-8 with no sequence cut off at the end.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For example "│" (E2 94 82) starts as 0x2, becomes 0x94 after the 0x14 bits of
        // 94, then 0x2502 after 82.
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(n);
    }
    return out;
}

TEST(Startup, DisplayOptionsDialog) {
    // An empty script leaves the program on its first screen, the display-options dialog, which is
    // what gets compared.
    auto r = with_keys("start", "");
    EXPECT_EQ(r.status, 0) << r.err;
    expect_golden(r.file("screen.txt"), "display_options");
}

TEST(Startup, DetectedAdapterPreselectsItsMode) {
    struct Case {
        const char* adapter;
        int row;
    };
    // Each adapter with the row of the display-mode list it should preselect; vga's row 12 is the
    // row the other tests count their Up and Down keys from.
    const Case cases[] = {{"vga", 12}, {"cga", 1}, {"mcga", 9}, {"ega", 6}, {"ega64", 4}, {"herc", 13}};
    for (const auto& c : cases) {
        auto r = with_keys(std::string("adapter-") + c.adapter, "", {"--adapter", c.adapter});
        ASSERT_EQ(r.status, 0) << c.adapter << ": " << r.err;
        auto lines = lines_of(r.file("screen.txt"));
        // The text dump should be the 25 rows of the text screen; the row index below depends on
        // this.
        ASSERT_EQ(lines.size(), 25u);
        // Exactly one of the 13 mode rows may carry the '>' marker, and it must be the adapter's
        // row: cga's row 1 is checked on screen row 4.
        for (int n = 1; n <= 13; ++n) {
            // The window's inner row n is screen row 3 + n; the marker column is 19.
            char32_t mark = wide(lines[static_cast<size_t>(3 + n)])[19];
            EXPECT_EQ(mark == U'>', n == c.row) << c.adapter << " row " << n;
        }
    }
}

TEST(Startup, CommandLoopScreen) {
    // Enter accepts the preselected display mode and leads into the command loop.
    auto r = with_keys("loop", "<cr>");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string screen = r.file("screen.txt");
    expect_golden(screen, "command_loop");
    auto lines = lines_of(screen);
    // The menu bar starts at column 2, and the '>' in front of Atom marks the highlighted command
    // at start.
    EXPECT_EQ(lines[0].substr(2, 70),
              ">Atom   Bond   Hybrd  Ioniz  Print  Clear  View   Move   Files  Setup ");
    EXPECT_NE(lines[1].find("ORBILANE VERSION 4.2"), std::string::npos);
    EXPECT_EQ(lines[24].substr(0, 31), "  Select Command  (FH for Help)");
}

TEST(CommandLoop, HighlightAndFaceStopAtTheEnds) {
    // Nine Rights walk from Atom to Setup, the tenth and last command; a tenth Right must leave
    // the screen byte for byte the same.
    auto nine = with_keys("right9", "<cr><right*9>");
    auto ten = with_keys("right10", "<cr><right*10>");
    auto lines = lines_of(nine.file("screen.txt"));
    // Each command takes seven columns after the two-column margin, so Setup, the tenth, starts at
    // 2 + 9 × 7 = 65.
    EXPECT_EQ(lines[0].substr(2 + 63, 6), ">Setup");
    EXPECT_EQ(nine.file("screen.txt"), ten.file("screen.txt")) << "a tenth Right changes nothing";

    auto left = with_keys("left", "<cr><left>");
    EXPECT_EQ(lines_of(left.file("screen.txt"))[0].substr(2, 5), ">Atom") << "Left on Atom does nothing";

    // Down moves the face marker through the six faces from Fnt; five Downs reach Bak, and a sixth
    // must change nothing.
    auto five = with_keys("down5", "<cr><down*5>");
    auto six = with_keys("down6", "<cr><down*6>");
    auto flines = lines_of(five.file("screen.txt"));
    // Bak is the sixth face: rows 15 to 17 of the column, screen rows 20 to 22.
    auto col = [&](int row) { return wide(flines[static_cast<size_t>(row)]).substr(77, 3); };
    EXPECT_EQ(col(20), U" * ");
    EXPECT_EQ(col(21), U"Bak");
    EXPECT_EQ(col(22), U" * ");
    EXPECT_EQ(col(6), U"Fnt") << "Fnt no longer marked";
    // Row 5, above Fnt, must be blank again, so the stars were taken away when the marker left.
    EXPECT_EQ(col(5), U"   ");
    EXPECT_EQ(five.file("screen.txt"), six.file("screen.txt")) << "Down on Bak does nothing";
}

TEST(CommandLoop, KeysWithoutACommandChangeNothing) {
    auto plain = with_keys("plain", "<cr>");
    // E, Z, 9, Tab, F5 and Up start no command, so the whole screen must match the screen after
    // Enter alone.
    auto other = with_keys("other", "<cr>EZ9<tab><f5><up>");
    EXPECT_EQ(plain.file("screen.txt"), other.file("screen.txt"));
}

TEST(CommandLoop, ActivatedCommandsAndEnter) {
    struct Case {
        const char* keys;
        const char* marked;
    };
    // Enter runs the highlighted command: Atom at start; after Right twice, Hybrd.
    const Case cases[] = {{"<cr>H", ">Hybrd"},
                          {"<cr>i", ">Ioniz"},
                          {"<cr>M", ">Move "},
                          {"<cr>F", ">Files"},
                          {"<cr>S", ">Setup"},
                          {"<cr>B", ">Bond "},
                          {"<cr>H<left><left><cr>", ">Atom "},
                          {"<cr><right><right><cr>", ">Hybrd"}};
    for (const auto& c : cases) {
        // The lowercase "i" case expects Ioniz to be marked, so a command letter is matched in
        // either case.
        auto r = with_keys("activate", c.keys);
        auto lines = lines_of(r.file("screen.txt"));
        EXPECT_NE(lines[0].find(c.marked), std::string::npos) << c.keys << ": " << lines[0];
    }
}

TEST(Atom, PeriodicTableStandsWhereItShould) {
    // A opens the periodic table; the whole screen goes to a golden file, and the checks below pin
    // each symbol's cell.
    auto r = with_keys("table", "<cr>A");
    std::string screen = r.file("screen.txt");
    expect_golden(screen, "periodic_table");
    auto lines = lines_of(screen);
    struct Row {
        int row;
        int first_col;
        std::vector<std::string> symbols;  // "" leaves a cell out
    };
    const Row rows[] = {
        {1, 2, {"H ", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "He"}},
        {3, 2, {"Li", "Be", "", "", "", "", "", "", "", "", "", "", "B ", "C ", "N ", "O ", "F ", "Ne"}},
        {5, 2, {"Na", "Mg", "", "", "", "", "", "", "", "", "", "", "Al", "Si", "P ", "S ", "Cl", "Ar"}},
        {7,
         2,
         {"K ", "Ca", "Sc", "Ti", "V ", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
          "Br", "Kr"}},
        {9,
         2,
         {"Rb", "Sr", "Y ", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te",
          "I ", "Xe"}},
        {11,
         2,
         {"Cs", "Ba", "La", "Hf", "Ta", "W ", "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po",
          "At", "Rn"}},
        {13, 2, {"Fr", "Ra", "Ac"}},
        {15, 18, {"Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"}},
        {17, 18, {"Th", "Pa", "U ", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lw"}},
    };
    // The work window's interior starts at screen row 2, column 3.
    for (const auto& row : rows) {
        // Table row r is on screen row 2 + r, because the work window's interior starts at screen
        // row 2.
        std::u32string line = wide(lines[static_cast<size_t>(2 + row.row)]);
        for (size_t i = 0; i < row.symbols.size(); ++i) {
            if (row.symbols[i].empty()) continue;
            // Cells are four columns wide, with the two-letter symbol between frame bars two
            // columns to each side. He (row 1, index 17) sits at column 3 + 2 + 68 = 73; Ce, with
            // first_col 18, sits at column 21, the same as V, index 4 of the main rows.
            size_t col = 3 + static_cast<size_t>(row.first_col) + 4 * i;
            // The symbols are plain ASCII, so copying them byte by byte gives the right
            // characters.
            std::u32string want(row.symbols[i].begin(), row.symbols[i].end());
            EXPECT_EQ(line.substr(col, 2), want) << row.symbols[i] << " on row " << row.row;
            EXPECT_EQ(line[col - 2], U'│') << "frame left of " << row.symbols[i];
            EXPECT_EQ(line[col + 2], U'│') << "frame right of " << row.symbols[i];
        }
    }
    EXPECT_EQ(lines[24].substr(0, 58), "Use Cursor and CR keys to select elements, ESC to continue");
}

TEST(Clear, DialogAndAnswers) {
    // The dialog alone is compared with a golden screen; then every answer, whether Enter, Esc, Y,
    // Down then Enter, or N, must take the dialog off row 7 and leave Clear highlighted.
    auto r = with_keys("clear", "<cr>C");
    expect_golden(r.file("screen.txt"), "clear_dialog");
    for (const char* keys : {"<cr>C<cr>", "<cr>C<esc>", "<cr>CY", "<cr>C<down><cr>", "<cr>CN"}) {
        auto after = with_keys("clear-answer", keys);
        EXPECT_EQ(after.status, 0) << keys;
        auto lines = lines_of(after.file("screen.txt"));
        EXPECT_EQ(lines[7].find("Clear Buffer?"), std::string::npos) << keys << ": dialog removed";
        EXPECT_NE(lines[0].find(">Clear"), std::string::npos) << keys;
    }
}

TEST(Quit, EndsAtOnceWithAClearedScreen) {
    // The x, y and z after Q must not reach any handler: the program ends and the dump is 25 rows
    // of 80 blanks.
    auto r = with_keys("quit", "<cr>Qxyz");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string blank_line(80, ' ');
    for (const auto& l : lines_of(r.file("screen.txt"))) EXPECT_EQ(l, blank_line);
}

TEST(Print, FullStreamIn640x480) {
    // Enter keeps the default mode, then View draws and Print sends the picture to LPT1.PRN. The
    // test pins its length and its first six bytes.
    auto r = with_keys("print", "<cr>VP");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = r.file("LPT1.PRN");
    ASSERT_EQ(bytes.size(), 41884u);
    const unsigned char head[] = {27, 49, 27, 75, 225, 1};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<unsigned char>(bytes[i]), head[i]) << "byte " << i;
}

TEST(Print, NothingInTextModeAndChosenPrinterFile) {
    // P in text mode and P again after Right must write neither the chosen printer file nor the
    // default one.
    auto r = with_keys("print-text", "<cr>P<right>P", {"--printer", "out.prn"});
    EXPECT_FALSE(r.has("out.prn"));
    EXPECT_FALSE(r.has("LPT1.PRN"));
    auto herc = with_keys("print-herc", "<cr>P", {"--adapter", "herc"});
    EXPECT_FALSE(herc.has("LPT1.PRN")) << "the Hercules text mode (7) prints nothing either";
    // Two prints into the same --printer file must leave twice one job's 41884 bytes, 83768 in
    // all.
    auto v = with_keys("print-file", "<cr>VPP", {"--printer", "out.prn"});
    EXPECT_EQ(v.file("out.prn").size(), 2u * 41884u) << "each job appends";
}

TEST(Print, PrinterFileThatCannotBeWrittenIsReported) {
    // The printer path's folder does not exist; <dump:message> writes the shown message to
    // message.txt, which must name the path, and the run still ends with status 0.
    auto r = with_keys("print-bad", "<cr>VP<dump:message><cr>", {"--printer", "no-such-dir/out.prn"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.file("message.txt").find("no-such-dir/out.prn"), std::string::npos) << r.file("message.txt");
}

TEST(DisplayModes, EachModeGivesItsPictureSize) {
    struct Case {
        int row;
        int w, h;
    };
    // Picture size for each of the 13 mode rows, taken from the screenshot after View.
    const Case cases[] = {{1, 640, 200},  {2, 320, 200},  {3, 640, 200}, {4, 640, 350}, {5, 640, 200},
                          {6, 640, 350},  {7, 320, 200},  {8, 640, 200}, {9, 640, 480}, {10, 640, 200},
                          {11, 640, 350}, {12, 640, 480}, {13, 720, 348}};
    for (const auto& c : cases) {
        // Keys count from the preselected row 12: row 3 takes <up*9>, row 13 <down*1>.
        std::string keys = c.row < 12 ? "<up*" + std::to_string(12 - c.row) + ">"
                                      : "<down*" + std::to_string(c.row - 12) + ">";
        auto r = with_keys("mode", keys + "<cr>V", {"--screenshot", "shot.png"});
        ASSERT_EQ(r.status, 0) << "mode " << c.row << ": " << r.err;
        auto img = read_png((r.dir / "shot.png").string());
        ASSERT_TRUE(img.ok()) << "mode " << c.row;
        EXPECT_EQ(img->width, c.w) << "mode " << c.row;
        EXPECT_EQ(img->height, c.h) << "mode " << c.row;
    }
}

TEST(DisplayModes, NoModeChosenEndsTheProgramAtStartAndSaysSo) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"Esc", "<esc>"},
        {"Enter on the blank top row", "<up*12><cr>"},
        {"Enter on a blank row below the modes", "<down*3><cr>"},
        {"Enter on the hint", "<down*4><cr>"},
    };
    // Each way of leaving the mode list without a mode must end with status 1 and exactly this one
    // line on stderr.
    for (const auto& c : cases) {
        // Keys after the menu would run commands if the program went on.
        auto r = with_keys("mode-none", std::string(c.keys) + "VW");
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "orbilane: no display mode was chosen\n") << c.what;
        // No TEMP.DAT means the W after the menu never ran, so the program ended before the
        // command loop.
        EXPECT_FALSE(r.has("TEMP.DAT")) << c.what << ": ended at once";
    }
}

// Each bad option must give status 2 and a single line on stderr naming what was wrong.
TEST(Options, BadInputGivesOneLineAndStatus2) {
    auto unknown = orbilane("opt-unknown", {"--frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos) << unknown.err;
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;

    auto missing = orbilane("opt-missing", {"--headless", "--keys", "no-such-script.keys"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no-such-script.keys"), std::string::npos) << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

    auto adapter = orbilane("opt-adapter", {"--adapter", "svga"});
    EXPECT_EQ(adapter.status, 2);

    auto dir = fresh_dir("opt-badname");
    std::ofstream(dir / "bad.keys") << "# a comment\n<cr><right>\nV<bogus>\n";
    auto bad = testing::run_cli(k_orbilane, {"--keys", "bad.keys"}, dir);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("bad.keys:3"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("<bogus>"), std::string::npos) << bad.err;
}

TEST(Options, HelpAndVersion) {
    auto help = orbilane("opt-help", {"--help"});
    EXPECT_EQ(help.status, 0);
    auto version = orbilane("opt-version", {"--version"});
    EXPECT_EQ(version.status, 0);
}

TEST(KeyScript, DumpsAndScriptFile) {
    auto dir = fresh_dir("script-file");
    // <dump:after> names the dump: after.txt and after.png go into the folder given by --dump-dir,
    // which is created first.
    std::ofstream(dir / "walk.keys") << "# start, then two steps right\n<cr>\n<right*2><dump:after>\n";
    std::filesystem::create_directories(dir / "dumps");
    auto r = testing::run_cli(k_orbilane, {"--keys", "walk.keys", "--dump-dir", "dumps"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(dir / "dumps/after.txt"));
    auto img = read_png((dir / "dumps/after.png").string());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img->width, 720);
    EXPECT_EQ(img->height, 400);
    auto lines = lines_of(r.file("dumps/after.txt"));
    // Two Rights from Atom must leave Hybrd highlighted in the text dump.
    EXPECT_NE(lines[0].find(">Hybrd"), std::string::npos);
}

// ---- Setup ----------------------------------------------------------------

TEST(Setup, MenuShowsTheOptionsAndSwitchesThem) {
    // The work window's interior starts at screen row 2, column 3.
    auto inner = [](const std::vector<std::string>& lines, int row) {
        // Twenty characters of inner row r: screen row 2 + r, starting at column 3.
        return wide(lines[static_cast<size_t>(2 + row)]).substr(3, 20);
    };
    auto start = with_keys("setup", "<cr>S");
    ASSERT_EQ(start.status, 0) << start.err;
    auto lines = lines_of(start.file("screen.txt"));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_NE(lines[0].find(">Setup"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[24].substr(0, 43), "Select item to change, escape for main menu");
    // At start only Bond Lines is on, and the cursor '>' is on the first line; the sixth row must
    // be blank.
    const std::u32string want[] = {U">Bond Lines(on)     ", U" Color Scale(off)   ", U" Expand View(off)   ",
                                   U" Grid(off)          ", U" Number atoms(off)  ", U"                    "};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(inner(lines, r), want[r]) << "row " << r;

    auto grid = with_keys("setup-grid", "<cr>SG");
    ASSERT_EQ(grid.status, 0) << grid.err;
    auto after = lines_of(grid.file("screen.txt"));
    // G switches Grid on, and the menu is drawn again with its cursor back on the first line.
    EXPECT_EQ(inner(after, 3), U" Grid(on)           ") << "Grid switched on";
    EXPECT_EQ(inner(after, 0), want[0]) << "shown again with the cursor on the first line";

    auto left = with_keys("setup-esc", "<cr>SG<esc>");
    ASSERT_EQ(left.status, 0) << left.err;
    auto cleared = lines_of(left.file("screen.txt"));
    // Esc leaves the menu and blanks its rows.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(inner(cleared, r), std::u32string(20, U' ')) << "row " << r;
    EXPECT_EQ(cleared[24].substr(0, 31), "  Select Command  (FH for Help)") << "back in the command loop";
}

// ---- Saving, loading and the picture ---------------------------------------

CliRun with_temp_dat(const std::string& name, const std::string& fixture, const std::string& keys,
                     std::vector<std::string> more = {}) {
    // The fixture is copied in as TEMP.DAT, so a script that starts with R reads it as the model.
    auto dir = fresh_dir(name);
    std::filesystem::copy_file(k_fixtures / fixture, dir / "TEMP.DAT");
    std::vector<std::string> args{"--headless", "--keys-text", keys, "--text-dump", "screen.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return testing::run_cli(k_orbilane, args, dir);
}

TEST(Files, SaveRightAfterStartWritesTheFiveStartLines) {
    auto r = with_keys("save-start", "<cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    // Right after start with no atoms, atom_count is already 1; it stays one above the highest
    // atom number.
    EXPECT_EQ(
        r.file("TEMP.DAT"),
        "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(1)\n");
}

TEST(Files, HydrogenPickedAndSaved) {
    // Enter on the periodic table takes hydrogen, the first cell; Esc leaves and W saves nine
    // orbital lines, with only 1s carrying a 1.
    auto r = with_keys("save-h", "<cr>A<cr><esc>W");
    ASSERT_EQ(r.status, 0) << r.err;
    auto chem = kind_lines(r.file("TEMP.DAT"), "chemical");
    const char* names[] = {"1s", "2p(x)", "2p(y)", "2p(z)", "3d(a)", "3d(b)", "3d(c)", "3d(d)", "3d(e)"};
    ASSERT_EQ(chem.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(chem[i], std::string("chemical(a(1,\"H \",o(\"") + names[i] + "\"," + (i == 0 ? "1" : "0") +
                               ",\"no\",0)))");
    EXPECT_EQ(kind_lines(r.file("TEMP.DAT"), "atom_count"), std::vector<std::string>{"atom_count(2)"});
}

TEST(Files, BadTempDatIsReportedAndTheProgramGoesOn) {
    auto dir = fresh_dir("bad-temp");
    std::ofstream(dir / "TEMP.DAT") << "chemical_name(\"x\")\ngrid(8\n";
    auto r = testing::run_cli(k_orbilane, {"--keys-text", "<cr>R<dump:message><cr>W"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string message = r.file("message.txt");
    EXPECT_NE(message.find("TEMP.DAT"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    // After the failed read, W must still write the five start lines, so the model stayed as it
    // was at start.
    EXPECT_EQ(r.file("TEMP.DAT"),
              "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(1)\n")
        << "the model and the program survived";

    // R with no fixture copied in must report TEMP.DAT in a message and go on to end with status
    // 0.
    auto missing = with_keys("missing-temp", "<cr>R<dump:message>x");
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.file("message.txt").find("TEMP.DAT"), std::string::npos);
}

TEST(Files, OneRedrawReversesTheLocationsAndSettingsTravel) {
    // One R and W must write the four atomlocation lines in reverse order. The first 15 characters
    // are "atomlocation(" plus the number and its comma.
    auto r = with_temp_dat("reverse", "methanal.DAT", "<cr>RW");
    ASSERT_EQ(r.status, 0) << r.err;
    auto locs = kind_lines(r.file("TEMP.DAT"), "atomlocation");
    ASSERT_EQ(locs.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(locs[i].substr(0, 15), "atomlocation(" + std::to_string(4 - i) + ",") << "line " << i;

    // Grid on is saved as grid(9); reading that file back in the same folder must show Grid(on) on
    // inner row 3, screen row 5, and switching it off must save grid(8).
    auto grid = with_keys("grid-save", "<cr>SG<esc>W");
    EXPECT_EQ(kind_lines(grid.file("TEMP.DAT"), "grid"), std::vector<std::string>{"grid(9)"});
    auto back =
        testing::run_cli(k_orbilane, {"--keys-text", "<cr>RS", "--text-dump", "screen.txt"}, grid.dir);
    auto lines = lines_of(back.file("screen.txt"));
    EXPECT_NE(lines[5].find("Grid(on)"), std::string::npos) << lines[5];
    auto off = testing::run_cli(k_orbilane, {"--keys-text", "<cr>RSG<esc>W"}, grid.dir);
    EXPECT_EQ(kind_lines(off.file("TEMP.DAT"), "grid"), std::vector<std::string>{"grid(8)"});
}

TEST(Files, AddfileFactsEmptyEveryRedraw) {
    // After reading and saving, the fixture's chemical and atomlocation facts are gone, while its
    // atom count and its addfile fact stay.
    auto r = with_temp_dat("addfile", "with_addfile.DAT", "<cr>RW", {"--screenshot", "shot.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string saved = r.file("TEMP.DAT");
    EXPECT_TRUE(kind_lines(saved, "chemical").empty()) << saved;
    EXPECT_TRUE(kind_lines(saved, "atomlocation").empty()) << saved;
    EXPECT_EQ(kind_lines(saved, "chemical_name"), std::vector<std::string>{"chemical_name(\"  \")"});
    EXPECT_EQ(kind_lines(saved, "atom_count"), std::vector<std::string>{"atom_count(5)"}) << "count kept";
    EXPECT_EQ(kind_lines(saved, "addfile").size(), 1u) << "the addfile facts stay";
    auto shot = read_png((r.dir / "shot.png").string());
    ASSERT_TRUE(shot.ok());
    int lit = 0;
    // Rows 40 to 459 of the screenshot must all be the default Rgb{}, so no atom was drawn.
    for (int y = 40; y < 460; ++y)
        for (int x = 0; x < 640; ++x) lit += !(shot->at(x, y) == Rgb{});
    EXPECT_EQ(lit, 0) << "nothing drawn";
}

bool same_pixels(const Image& a, const Image& b) {
    // Equal size and an equal pixel vector, compared exactly with no tolerance.
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(View, FixtureInEverySixteenColourModeAndFace) {
    // Modes 3, 5 and 10 draw the same 640x200 picture, 6 and 11 the same
    // 640x350 one; each size has one golden picture per face.
    struct Mode {
        int row;
        const char* size;
    };
    // Only these six rows are shown; modes sharing a size draw the same picture, so each size has
    // a single golden per face.
    const Mode modes[] = {{3, "640x200"},  {5, "640x200"},  {6, "640x350"},
                          {10, "640x200"}, {11, "640x350"}, {12, "640x480"}};
    const char* faces[] = {"Fnt", "Top", "Rht", "Lft", "Bot", "Bak"};
    for (const auto& m : modes) {
        for (int f = 0; f < 6; ++f) {
            // The mode comes from Ups counted from row 12, then R reads methanal, f Downs turn to
            // the face, and V draws.
            std::string keys =
                "<up*" + std::to_string(12 - m.row) + "><cr>R<down*" + std::to_string(f) + ">V";
            auto r = with_temp_dat("view", "methanal.DAT", keys, {"--screenshot", "shot.png"});
            ASSERT_EQ(r.status, 0) << r.err;
            auto shot = read_png((r.dir / "shot.png").string());
            ASSERT_TRUE(shot.ok());
            auto golden = k_golden / "png" / (std::string("methanal_") + m.size + "_" + faces[f] + ".png");
            // With ORBI_UPDATE_GOLDEN set to any value, the new shot replaces the golden before
            // the comparison, so that run checks the shot against itself.
            if (std::getenv("ORBI_UPDATE_GOLDEN")) {
                std::filesystem::create_directories(golden.parent_path());
                std::filesystem::copy_file(r.dir / "shot.png", golden,
                                           std::filesystem::copy_options::overwrite_existing);
            }
            auto want = read_png(golden.string());
            ASSERT_TRUE(want.ok()) << "missing golden " << golden;
            EXPECT_TRUE(same_pixels(*shot, *want))
                << "mode " << m.row << " face " << faces[f] << " differs from " << golden;
        }
    }
}

TEST(CarelessKeys, RandomKeysNeverEndOrBreakTheProgram) {
    // Every command key, menu key and mouse event in random order, in random
    // display modes, with a model loaded from time to time; no Q, so the
    // program must run to the end of each script and end normally.
    const char* keys[] = {"<cr>",
                          "<esc>",
                          "<space>",
                          "<up>",
                          "<down>",
                          "<left>",
                          "<right>",
                          "<home>",
                          "<f1>",
                          "<del>",
                          "<tab>",
                          "<bs>",
                          "A",
                          "B",
                          "C",
                          "F",
                          "H",
                          "I",
                          "M",
                          "P",
                          "R",
                          "S",
                          "V",
                          "W",
                          "Y",
                          "N",
                          "G",
                          "E",
                          "x",
                          "1",
                          "<click:left>",
                          "<click:right>",
                          "<move:40,0>",
                          "<move:0,-40>"};
    // A fixed seed gives the same 12 scripts on every run, and the failing script is printed with
    // the failure.
    std::mt19937 rng(2026);
    for (int run = 0; run < 12; ++run) {
        // Zero to twelve Ups from the preselected row 12 pick the display mode at random before
        // the random keys begin.
        std::string script = "<up*" + std::to_string(rng() % 13) + "><cr>";
        for (int i = 0; i < 300; ++i) script += keys[rng() % std::size(keys)];
        auto r = with_temp_dat("careless", "methanal.DAT", script);
        EXPECT_EQ(r.status, 0) << "run " << run << ": " << r.err << "\n" << script;
    }
}

}  // namespace
}  // namespace orbi
