// orbitool run as a user runs it: info against golden text, render against
// golden pictures and the model builder's own View screenshot, page on a
// stream that Print wrote, and the bad inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "big_model.h"
#include "child_runs.h"
#include "files/chemical_file.h"
#include "five_molecules.h"
#include "machine/image.h"
#include "support/cli.h"
#include "analysis/model_view.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::fresh_dir;
using testing::k_five;
using testing::k_molecules;
using testing::k_tool;
using testing::made_files;
using testing::run_cli;

// The builder program that headless runs drive, both for View screenshots and for the printer
// stream that the page tests read; the path joins the build directory macro with the file name at
// compile time.
const std::string k_orbilane = ORBI_BINARY_DIR "/orbilane";
// The viewer program, which the import test drives headless to list the models it finds and dump a
// picture of one spinning.
const std::string k_rotaskop = ORBI_BINARY_DIR "/rotaskop";
// Molecule files in other chemists' formats (SDF, SMILES and the like) that the import and compare
// tests read. The model files in ORBILANE's own .DAT format come from k_molecules instead.
const fs::path k_fixtures = ORBI_SOURCE_DIR "/tests/orbitool/molecules";
// Root of the expected outputs: text under info/ and compare/, pictures under render/ and page/,
// each named by the test that checks it.
const fs::path k_golden = ORBI_SOURCE_DIR "/tests/orbitool/golden";

// Reads a whole file into a string in binary mode, so line endings and embedded zero bytes come
// through as they are. A file that cannot be opened reads as empty text, and that empty text then
// fails any comparison with real content.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ORBI_UPDATE_GOLDEN=1 rewrites the golden file instead.
void expect_golden_text(const std::string& actual, const std::string& name) {
    // With the update variable set, the golden file is rewritten first and the comparison that
    // follows passes by construction. Without it, a missing golden file stops the test with a hint
    // to run once in update mode.
    const fs::path path = k_golden / name;
    if (std::getenv("ORBI_UPDATE_GOLDEN")) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
    }
    ASSERT_TRUE(fs::exists(path)) << "missing golden file " << path << " (run with ORBI_UPDATE_GOLDEN=1)";
    EXPECT_EQ(actual, read_all(path)) << "differs from " << path;
}

// Compares pictures by decoded size and pixels, not by file bytes, so two PNG encoders that
// compress differently still match as long as every pixel is the same.
void expect_golden_png(const fs::path& made, const std::string& name) {
    const fs::path path = k_golden / name;
    if (std::getenv("ORBI_UPDATE_GOLDEN")) {
        fs::create_directories(path.parent_path());
        fs::copy_file(made, path, fs::copy_options::overwrite_existing);
    }
    // Both files are decoded before either is checked, so the messages can tell a missing golden
    // picture apart from an unreadable new one.
    auto want = read_png(path.string());
    auto got = read_png(made.string());
    ASSERT_TRUE(want.ok()) << "missing golden picture " << path << " (run with ORBI_UPDATE_GOLDEN=1)";
    ASSERT_TRUE(got.ok()) << made;
    // Size is asserted before the pixel vectors are compared, so a size change shows up as a width
    // or height failure rather than as one large pixel mismatch.
    ASSERT_EQ(got->width, want->width) << name;
    ASSERT_EQ(got->height, want->height) << name;
    EXPECT_TRUE(got->pixels == want->pixels) << made << " differs from " << path;
}

// Each of the tutorial molecules is copied under the same name, model.DAT, so the report's Model
// line is the same for all of them and the golden texts differ only in the chemistry. Standard
// error must stay empty for well-formed files.
TEST(Info, FiveMoleculesAsGoldenText) {
    for (const char* m : k_five) {
        const auto dir = fresh_dir(std::string("info-") + m);
        fs::copy_file(k_molecules / (std::string(m) + ".DAT"), dir / "model.DAT");
        CliRun r = run_cli(k_tool, {"info", "model.DAT"}, dir);
        ASSERT_EQ(r.status, 0) << m << ": " << r.err;
        EXPECT_EQ(r.err, "") << m;
        expect_golden_text(r.out, std::string("info/") + m + ".txt");
    }
}

// Only sodium chloride is checked in JSON. The golden file pins the field names and number formats
// as well as the values.
TEST(Info, JsonHoldsTheSameFacts) {
    const auto dir = fresh_dir("info-json");
    fs::copy_file(k_molecules / "sodium_chloride.DAT", dir / "model.DAT");
    CliRun r = run_cli(k_tool, {"info", "model.DAT", "--json"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_golden_text(r.out, "info/sodium_chloride.json");
}

// What a machine with 1 GB gives: once, the closest pairs alone took 4.7 GB
// for 20,000 atoms and the run aborted.
TEST(Info, TwentyThousandAtomsInAGigabyte) {
    // The chain model is generated rather than stored, so the 20,000-atom input costs no space in
    // the source tree.
    const auto dir = fresh_dir("info-big");
    std::ofstream(dir / "chain.DAT", std::ios::binary) << testing::chain_model(20000);
    // One child job runs info on the chain, and the 1024 in the job pairs with the 1 GB of the
    // comment above. The test asks for the first result only.
    const auto r = testing::run_children(k_tool, {{{"info", "chain.DAT"}, dir, 1024}}, 1, 120)[0];
    ASSERT_EQ(r.status, 0) << r.err;
    // Checks the header with its count of 10 and the first pair on the next line, so a report that
    // ran the first row onto the header line fails here. The failure message prints 200 characters
    // from the Closest heading on.
    EXPECT_NE(r.out.find("Closest atoms not bonded (10):\n  C1 C56"), std::string::npos)
        << "the first row runs back beside the second" << r.out.substr(r.out.find("Closest"), 200);
}

// A star of 12,000 bonds has 72 million bond angles to report: more than
// the memory there is, which must end in a message, with nothing printed.
TEST(Info, RunningOutOfMemoryIsAMessageNotAnAbort) {
    // Under the address sanitizer a failed allocation ends the process before orbitool can print
    // its own message, so the expected status 5 and text could not appear.
    if (testing::k_address_sanitizer) GTEST_SKIP() << "the address sanitizer ends a failed allocation itself";
    const auto dir = fresh_dir("info-star");
    std::ofstream(dir / "star.DAT", std::ios::binary) << testing::star_model(12000);
    // 12,000 bonds around one centre give 12,000 × 11,999 / 2 ≈ 72 million angle pairs. The 512 in
    // the job is a tighter limit than the 1024 used for the chain.
    const auto r = testing::run_children(k_tool, {{{"info", "star.DAT"}, dir, 512}}, 1, 120)[0];
    // Status 5 is the out-of-memory outcome, and the message promises no file changed. Standard
    // output must be empty, so a partly printed report would fail the test.
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_EQ(r.err, "orbitool: not enough memory to finish; no file was changed.\n");
    EXPECT_EQ(r.out, "");
}

// A picture of the tool and a screenshot of the builder, and the first row
// of the builder's prompt line, which only the builder's command loop draws.
struct Shot {
    // Menu row of the builder's mode list that the picture is drawn in. 12 and 6 are the two rows
    // exercised; see k_shots.
    int mode_row;
    // The name of the face to show, as the model file and the --face option spell it: "Fnt" or
    // "Top".
    const char* face;
    // The picture size expected for the mode, and the first pixel row of the builder's prompt
    // line. Rows from prompt_top down are left out of the View comparison and must be black in the
    // tool's picture.
    int width, height, prompt_top;
};
// Row 12 carries its labels on the picture (the prompt label is the bottom
// nine rows); row 6 shows the text windows, the prompt in text row 24 of
// 14-pixel cells.
const Shot k_shots[] = {{12, "Fnt", 640, 480, 471},
                        {12, "Top", 640, 480, 471},
                        {6, "Fnt", 640, 350, 336},
                        {6, "Top", 640, 350, 336}};

// Gives a name such as "methane_mode12_Top". It serves as the golden file name and as the fresh
// directory name, so each shot gets its own directory and its own golden picture.
std::string shot_name(const Shot& s) {
    return "methane_mode" + std::to_string(s.mode_row) + "_" + s.face;
}

// The model saved with the face to show, as the builder would read it.
void write_model_with_face(const fs::path& to, const std::string& face) {
    // The methane fixture must hold viewshown("Fnt"). If it did not, find would return npos and
    // replace would throw, so a changed fixture fails here rather than silently drawing the wrong
    // face.
    std::string text = read_all(k_molecules / "methane.DAT");
    const std::string fnt = "viewshown(\"Fnt\")";
    text.replace(text.find(fnt), fnt.size(), "viewshown(\"" + face + "\")");
    std::ofstream(to, std::ios::binary) << text;
}

// The face comes from --face, so the saved model is left as it is. Each mode and face pair is
// checked against its own golden picture.
TEST(Render, GoldenPicturesInTwoFacesAndTwoModes) {
    for (const auto& s : k_shots) {
        const auto dir = fresh_dir("render-" + shot_name(s));
        fs::copy_file(k_molecules / "methane.DAT", dir / "methane.DAT");
        CliRun r = run_cli(
            k_tool,
            {"render", "methane.DAT", "out.png", "--face", s.face, "--mode", std::to_string(s.mode_row)},
            dir);
        ASSERT_EQ(r.status, 0) << shot_name(s) << ": " << r.err;
        expect_golden_png(dir / "out.png", "render/" + shot_name(s) + ".png");
    }
}

// For each shot the builder draws its View and orbitool renders the same saved file. The two
// pictures must agree pixel for pixel above the prompt line. Below it, the tool's picture must be
// black, since only the builder's command loop draws a prompt.
TEST(Render, MatchesTheViewScreenshotOfTheBuilder) {
    for (const auto& s : k_shots) {
        const auto dir = fresh_dir("render-view-" + shot_name(s));
        // Unlike the golden test, the face is written into the model file itself, because the
        // builder has no --face option. The name TEMP.DAT is the file the builder loads on start
        // in these headless runs.
        write_model_with_face(dir / "TEMP.DAT", s.face);
        // Moves the menu cursor up from row 12 before Enter: mode 12 sends "<up*0>" and mode 6
        // sends "<up*6>". After Enter, R and V select the View.
        const std::string to_row = "<up*" + std::to_string(12 - s.mode_row) + ">";
        CliRun view = run_cli(
            k_orbilane, {"--headless", "--keys-text", to_row + "<cr>RV", "--screenshot", "view.png"}, dir);
        ASSERT_EQ(view.status, 0) << view.err;
        CliRun tool =
            run_cli(k_tool, {"render", "TEMP.DAT", "tool.png", "--mode", std::to_string(s.mode_row)}, dir);
        ASSERT_EQ(tool.status, 0) << tool.err;
        auto a = read_png((dir / "view.png").string());
        auto b = read_png((dir / "tool.png").string());
        ASSERT_TRUE(a.ok() && b.ok()) << shot_name(s);
        // The tool's own size is checked against the shot first, so a wrong mode fails with the
        // expected numbers: 640 × 480 for row 12, 640 × 350 for row 6.
        ASSERT_EQ(b->width, s.width) << shot_name(s);
        ASSERT_EQ(b->height, s.height) << shot_name(s);
        ASSERT_EQ(a->width, b->width);
        ASSERT_EQ(a->height, b->height);
        int differ = 0, prompt_ink = 0;
        for (int y = 0; y < a->height; ++y)
            for (int x = 0; x < a->width; ++x) {
                // Rows above prompt_top must match the screenshot. For row 12 that is 471 = 480 −
                // 9, the nine prompt rows. For row 6 it is 336 = 24 × 14, text row 24 in 14-pixel
                // cells. From there down, any non-black pixel in the tool's picture counts as ink.
                if (y < s.prompt_top)
                    differ += !(a->at(x, y) == b->at(x, y));
                else
                    prompt_ink += !(b->at(x, y) == Rgb{0, 0, 0});
            }
        EXPECT_EQ(differ, 0) << shot_name(s) << ": pixels that differ from the View screenshot";
        EXPECT_EQ(prompt_ink, 0) << shot_name(s) << ": the tool draws no prompt line";

        // Scaled by whole pixels: every pixel a sharp 3 x 3 block.
        CliRun big = run_cli(
            k_tool, {"render", "TEMP.DAT", "big.png", "--mode", std::to_string(s.mode_row), "--scale", "3"},
            dir);
        ASSERT_EQ(big.status, 0) << big.err;
        auto c = read_png((dir / "big.png").string());
        ASSERT_TRUE(c.ok());
        // At scale 3 each source pixel must become a 3 × 3 block. Integer division maps output
        // pixels 0, 1 and 2 back to source pixel 0, so any smoothing between blocks counts as a
        // difference.
        ASSERT_EQ(c->width, 3 * b->width);
        ASSERT_EQ(c->height, 3 * b->height);
        int blocks_off = 0;
        for (int y = 0; y < c->height; ++y)
            for (int x = 0; x < c->width; ++x) blocks_off += !(c->at(x, y) == b->at(x / 3, y / 3));
        EXPECT_EQ(blocks_off, 0) << shot_name(s);
    }
}

// Renders the same model three times: with its saved settings, with --bond-lines, and with --grid.
// Files are compared byte for byte, since the same pixels from the same encoder give the same PNG.
TEST(Render, OptionsReplaceTheSavedOnes) {
    const auto dir = fresh_dir("render-options");
    fs::copy_file(k_molecules / "methane.DAT", dir / "m.DAT");
    ASSERT_EQ(run_cli(k_tool, {"render", "m.DAT", "saved.png"}, dir).status, 0);
    ASSERT_EQ(run_cli(k_tool, {"render", "m.DAT", "lines.png", "--bond-lines"}, dir).status, 0);
    ASSERT_EQ(run_cli(k_tool, {"render", "m.DAT", "plain.png", "--grid"}, dir).status, 0);
    // The model was saved with Bond Lines only, so asking for bond lines changes nothing. --grid
    // replaces the saved choice rather than adding to it, which the inequality below confirms.
    EXPECT_EQ(read_all(dir / "saved.png"), read_all(dir / "lines.png"))
        << "the model was saved with Bond Lines only";
    EXPECT_NE(read_all(dir / "saved.png"), read_all(dir / "plain.png"))
        << "--grid alone: grid, no bond lines";
}

// For a worksheet: white paper, outlined atoms, dark texts, each atom's
// symbol beside it (the golden picture was looked at). With --labels,
// --numbers numbers the labels and leaves the Setup options alone: the
// atoms stay ellipses.
TEST(Render, WhiteLabelledPictureForWorksheets) {
    const auto dir = fresh_dir("render-worksheet");
    fs::copy_file(k_molecules / "methane.DAT", dir / "methane.DAT");
    CliRun r = run_cli(k_tool, {"render", "methane.DAT", "out.png", "--white", "--labels"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_golden_png(dir / "out.png", "render/methane_white_labels.png");

    // Counts pixels of the magenta used for the carbon's ellipse, so the number tracks the ellipse
    // area at any scale.
    auto magenta = [](const Image& img) {
        int n = 0;
        for (const Rgb& p : img.pixels) n += p == Rgb{0xAA, 0x00, 0xAA};
        return n;
    };
    // --numbers without --labels switches the picture to Number Atoms, where the carbon is drawn
    // as a number and few magenta pixels remain.
    r = run_cli(k_tool, {"render", "methane.DAT", "numbered.png", "--numbers"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    r = run_cli(k_tool,
                {"render", "methane.DAT", "big.png", "--white", "--labels", "--numbers", "--scale", "2"},
                dir);
    ASSERT_EQ(r.status, 0) << r.err;
    auto numbered = read_png((dir / "numbered.png").string());
    auto big = read_png((dir / "big.png").string());
    auto one = read_png((dir / "out.png").string());
    ASSERT_TRUE(numbered.ok() && big.ok() && one.ok());
    // Scale 2 doubles the 640 × 480 picture.
    EXPECT_EQ(big->width, 1280);
    EXPECT_EQ(big->height, 960);
    EXPECT_LT(magenta(*numbered), 100) << "Number Atoms alone: the carbon is a number, not an ellipse";
    // Doubling each side gives about four times the ellipse pixels. The tolerance of one ellipse's
    // worth allows for edge pixels that do not scale exactly.
    EXPECT_NEAR(magenta(*big), 4 * magenta(*one), magenta(*one)) << "the carbon's ellipse at twice the size";
}

// The builder prints the View to its printer file. orbitool page must then rasterise that stream
// to one sheet, checked by size and against a golden picture. A --strip run must match the sheet's
// top pixel for pixel.
TEST(Page, PrintStreamOfTheBuilderBecomesThePrintedPage) {
    const auto dir = fresh_dir("page");
    fs::copy_file(k_molecules / "methane.DAT", dir / "TEMP.DAT");
    // Keys "<cr>RVP": Enter, then R and V for the View, then P to print. The headless run writes
    // the printer output to LPT1.PRN in the directory.
    CliRun print = run_cli(k_orbilane, {"--headless", "--keys-text", "<cr>RVP"}, dir);
    ASSERT_EQ(print.status, 0) << print.err;
    ASSERT_TRUE(print.has("LPT1.PRN"));
    CliRun page = run_cli(k_tool, {"page", "LPT1.PRN", "page.png"}, dir);
    ASSERT_EQ(page.status, 0) << page.err;
    // Exactly one picture must appear, named as given. A second sheet would appear as page-2.png.
    EXPECT_EQ(made_files(dir), (std::set<std::string>{"LPT1.PRN", "TEMP.DAT", "page.png"})) << "one sheet";
    auto img = read_png((dir / "page.png").string());
    ASSERT_TRUE(img.ok());
    // 8.5 × 360 = 3060 and 11 × 360 = 3960.
    EXPECT_EQ(img->width, 3060) << "8.5 inches at 360 dots an inch";
    EXPECT_EQ(img->height, 3960) << "11 inches";
    expect_golden_png(dir / "page.png", "page/methane_view.png");

    CliRun strip = run_cli(k_tool, {"page", "LPT1.PRN", "strip.png", "--strip"}, dir);
    ASSERT_EQ(strip.status, 0) << strip.err;
    auto s = read_png((dir / "strip.png").string());
    ASSERT_TRUE(s.ok());
    // A strip is cut below the last printed line, so it is shorter than the 3960-row sheet. Its
    // rows must equal the sheet's.
    EXPECT_LT(s->height, img->height) << "the strip ends below the last line";
    // Samples every seventh column to keep the loop short, and stops at the first difference so a
    // broken strip reports one point instead of millions.
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; x += 7)
            if (!(s->at(x, y) == img->at(x, y))) {
                ADD_FAILURE() << "strip and sheet differ at " << x << "," << y;
                return;
            }
}

TEST(Page, FormFeedStartsTheNextSheet) {
    // Checks that a form feed ends the first sheet and the rest of the stream lands at the same
    // spot on sheet 2, named with a -2 suffix.
    const auto dir = fresh_dir("page-ff");
    // One column of all eight needles, a form feed, the same again.
    const std::string job = std::string("\x1bK\x01\x00\xff\r\n\x0c\x1bK\x01\x00\xff\r\n", 15);
    std::ofstream(dir / "two.prn", std::ios::binary) << job;
    CliRun r = run_cli(k_tool, {"page", "two.prn", "sheet.png"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The first sheet keeps the given name and the second gets "-2" before the extension.
    EXPECT_EQ(made_files(dir), (std::set<std::string>{"two.prn", "sheet.png", "sheet-2.png"}));
    for (const char* name : {"sheet.png", "sheet-2.png"}) {
        auto img = read_png((dir / name).string());
        ASSERT_TRUE(img.ok()) << name;
        // The column is 1/60 inch wide at 1/4 inch from the left and top: its
        // dots run from 90 to 90 + 8 * 5 pixels down.
        EXPECT_EQ(img->at(92, 92), (Rgb{0, 0, 0})) << name << ": the first needle's dot";
        // The eighth dot covers y = 90 + 7 × 5 = 125 to 129, so y = 127 is inside it and y = 140
        // is past the last dot.
        EXPECT_EQ(img->at(92, 127), (Rgb{0, 0, 0})) << name << ": the eighth needle's dot";
        EXPECT_EQ(img->at(92, 140), (Rgb{255, 255, 255})) << name << ": nothing below";
        // x = 120 lies past the 6-pixel column, so the single column must not spread sideways.
        EXPECT_EQ(img->at(120, 92), (Rgb{255, 255, 255})) << name << ": nothing beside";
    }
}

// The width and height a PNG file states, read from its header alone.
std::pair<uint32_t, uint32_t> png_size(const std::string& png) {
    // Reads four bytes from `at` as a big-endian unsigned number. png.at throws if the string is
    // shorter than the header, so a truncated file errors instead of reading past the end.
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png.at(at + k));
        return v;
    };
    // A PNG starts with its 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so width sits at byte 16 and height at byte 20. The size can be read without decoding a
    // picture too large to hold.
    return {u32(16), u32(20)};
}

// 185 feeds of 255/216 inch and one bit image: within 20 sheets, so a strip
// of 3060 x 78,845 pixels, which as a picture in memory took 1.4 GB.
TEST(Page, TwentySheetsOfPaperFitInAFewMegabytes) {
    // Both jobs run with the job limit of 128. The strip's 1.4 GB picture cannot be held in
    // memory, so passing proves the page is built and written without holding it whole.
    const auto dir = fresh_dir("page-long");
    {
        std::ofstream job(dir / "long.prn", std::ios::binary);
        // 185 feeds of 255/216 inch reach 47,175/216 inch. Adding the quarter-inch top, 54/216,
        // puts the bit image at 47,229/216 inch.
        for (int i = 0; i < 185; ++i) job << "\x1bJ\xff";
        job << std::string("\x1bK\x01\x00\xff", 5);
    }
    const auto runs = testing::run_children(
        k_tool,
        {{{"page", "long.prn", "strip.png", "--strip"}, dir, 128}, {{"page", "long.prn", "s.png"}, dir, 128}},
        1, 120);
    ASSERT_EQ(runs[0].status, 0) << runs[0].err;
    // The strip is read through png_size alone, because decoding 3060 × 78,845 pixels in the test
    // would cost the memory the tool is meant to avoid.
    EXPECT_EQ(png_size(runs[0].file("strip.png")), std::make_pair(3060u, 78845u));
    ASSERT_EQ(runs[1].status, 0) << runs[1].err;
    // Split into sheets, the same stream ends on the twentieth, s-20.png, at the full sheet size.
    EXPECT_EQ(png_size(runs[1].file("s-20.png")), std::make_pair(3060u, 3960u)) << "twenty sheets";
    auto last = read_png((dir / "s-20.png").string());
    ASSERT_TRUE(last.ok());
    // The image's column is 1/4 inch from the left, 47,229/216 inch down the
    // paper: 3475 pixels down the 20th sheet.
    EXPECT_EQ(last->at(92, 3477), (Rgb{0, 0, 0})) << "the bit image at the foot of the last sheet";
}

// Characters and bit-image columns wholly past the right edge only move the
// head: the sheet is the same as for the stream cut at the edge.
TEST(Page, WhatRunsOffTheRightEdgeLeavesNoInk) {
    // The two streams differ only after the right edge, so identical pixels prove the surplus
    // characters and columns only move the head.
    const auto dir = fresh_dir("page-edge");
    // 83 characters reach the edge (the 83rd in part), then 5000 more; a
    // bit image of 600 columns at 60 an inch reaches it after 495.
    const std::string text(83, 'W'), image_head("\x1bK\x58\x02", 4), cut_head("\x1bK\xef\x01", 4);
    const std::string full = text + std::string(5000, 'W') + "\r\n" + image_head + std::string(600, '\xff');
    const std::string cut = text + "\r\n" + cut_head + std::string(495, '\xff');
    std::ofstream(dir / "full.prn", std::ios::binary) << full;
    std::ofstream(dir / "cut.prn", std::ios::binary) << cut;
    ASSERT_EQ(run_cli(k_tool, {"page", "full.prn", "full.png"}, dir).status, 0);
    ASSERT_EQ(run_cli(k_tool, {"page", "cut.prn", "cut.png"}, dir).status, 0);
    auto full_png = read_png((dir / "full.png").string()), cut_png = read_png((dir / "cut.png").string());
    ASSERT_TRUE(full_png.ok() && cut_png.ok());
    // Whole pixel vectors are compared, so the cut stream must have produced the same size and
    // every pixel.
    EXPECT_TRUE(full_png->pixels == cut_png->pixels);
    int ink_at_edge = 0;
    // Looks in the last 20 columns over the first text line's rows, 90 to 129. This proves the
    // part-printed 83rd character is drawn up to the edge rather than dropped whole.
    for (int y = 90; y < 130; ++y)
        for (int x = 3040; x < 3060; ++x) ink_at_edge += full_png->at(x, y) == Rgb{0, 0, 0};
    EXPECT_GT(ink_at_edge, 0) << "the 83rd character inks the edge";
}

// Sheet 2 or 3 cannot be written: sheet 1, written first, must not replace
// the old out.png, and no temporary file may stay.
TEST(Page, ASheetThatCannotBeWrittenLeavesEveryOldFileAsItWas) {
    // One blocked output per case. The message names the sheet that fails, and the run must leave
    // every file as before.
    struct Case {
        const char* blocked;
        const char* message;
        // When true, a directory stands at the blocked name. When false, an existing file is made
        // owner-read-only.
        bool folder;  // else a read-only file
    };
    const Case cases[] = {
        {"out-2.png", "cannot write the output: out-2.png: It is a directory", true},
        {"out-3.png", "cannot write the output: out-3.png: The file is read-only", false},
    };
    for (const auto& c : cases) {
        const auto dir = fresh_dir("page-atomic");
        std::ofstream(dir / "three.prn", std::ios::binary)
            << std::string("\x1bK\x01\x00\xff\f\x1bK\x01\x00\xff\f\x1bK\x01\x00\xff", 17);
        // Old content in the first sheet's name shows whether sheet 1 was written before sheet 2
        // or 3 failed.
        std::ofstream(dir / "out.png") << "old sheet 1";
        if (c.folder) {
            fs::create_directory(dir / c.blocked);
        } else {
            std::ofstream(dir / c.blocked) << "old sheet";
            fs::permissions(dir / c.blocked, fs::perms::owner_read);
        }
        // Snapshot of the directory's names, so a temporary file left behind, or a new sheet,
        // shows up as a difference.
        const std::set<std::string> before = made_files(dir);
        CliRun r = run_cli(k_tool, {"page", "three.prn", "out.png"}, dir);
        // Status 4 is the write-failure outcome, as for export and render below.
        EXPECT_EQ(r.status, 4) << c.blocked << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.file("out.png"), "old sheet 1") << c.blocked;
        EXPECT_EQ(made_files(dir), before) << c.blocked << ": a file was made or left behind";
        // Restores write permission so the read-only file can be removed when the directory is
        // made fresh again.
        fs::permissions(dir / c.blocked, fs::perms::owner_all);
    }
}

// Each case runs in a fresh directory holding every fixture it could need. It must end with the
// given status and message on standard error, nothing on standard output, and no file added.
// Across the cases, 2 is bad usage, 3 is input that cannot be read, 4 is output that cannot be
// written, and 1 is a model with nothing to export.
TEST(BadInput, EachGivesItsMessageAndStatusAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // The feeds and far cases ask for 20 sheets both as pictures and as --strip, because the limit
    // is counted in paper fed, not in files made.
    const Case cases[] = {
        {{}, 2, "usage: orbitool"},
        {{"frobnicate"}, 2, "unknown verb \"frobnicate\""},
        {{"export", "missing.DAT", "out.sdf"}, 3, "missing.DAT"},
        {{"export", "bad.DAT", "out.sdf"}, 3, "bad.DAT:2:"},
        {{"export", "good.DAT", "out.nosuchformat"}, 2, "give one with --format NAME"},
        {{"export", "good.DAT", "out"}, 2, "give one with --format NAME"},
        {{"export", "good.DAT", "out.txt", "--format", "nosuch"}, 2, "cannot write the format \"nosuch\""},
        {{"export", "good.DAT", "no-such-dir/out.sdf"}, 4, "cannot write the output: no-such-dir/out.sdf"},
        {{"export", "good.DAT", "."}, 2, "give one with --format NAME"},
        {{"export", "good.DAT", "adir.sdf"}, 4, "directory"},
        {{"export", "unplaced.DAT", "out.sdf"}, 1, "no atom with a position"},
        {{"export", "good.DAT"}, 2, "export takes 2 file names, 1 given"},
        {{"export", "good.DAT", "out.sdf", "--format"}, 2, "--format needs a value"},
        {{"info", "missing.DAT"}, 3, "cannot read the model: missing.DAT"},
        {{"info", "good.DAT", "--xml"}, 2, "unknown option --xml for info"},
        {{"render", "good.DAT", "out.png", "--mode", "14"}, 2, "--mode takes a menu row from 1 to 13"},
        {{"render", "good.DAT", "out.png", "--mode", "x"}, 2, "--mode takes a menu row"},
        {{"render", "good.DAT", "out.png", "--scale", "0"}, 2, "--scale takes a whole number from 1 to 16"},
        {{"render", "good.DAT", "out.png", "--face", "Side"}, 2, "--face takes Fnt, Top"},
        {{"render", "bad.DAT", "out.png"}, 3, "bad.DAT:2:"},
        {{"render", "good.DAT", "no-such-dir/out.png"}, 4, "cannot write the output"},
        {{"page", "missing.prn", "out.png"}, 3, "cannot read the printer file: missing.prn"},
        {{"page", "empty.prn", "out.png"}, 3, "nothing was printed"},
        {{"page", "cut.prn", "out.png"},
         3,
         "Byte 2 of the printer stream: the bit image ends before its last column"},
        {{"page", "odd.prn", "out.png"}, 3, "Byte 0 of the printer stream: the escape sequence ESC 113"},
        {{"page", "adir.sdf", "out.png"}, 3, "cannot read the printer file"},
        {{"page", "feeds.prn", "out.png"},
         3,
         "Byte 39 of the printer stream: the stream feeds more than 20 sheets of paper"},
        {{"page", "feeds.prn", "out.png", "--strip"},
         3,
         "Byte 39 of the printer stream: the stream feeds more"},
        {{"page", "far.prn", "out.png"}, 3, "Byte 558 of the printer stream: the stream feeds more"},
        {{"page", "far.prn", "out.png", "--strip"},
         3,
         "Byte 558 of the printer stream: the stream feeds more"},
        {{"page", "past.prn", "out.png"},
         3,
         "Byte 20 of the printer stream: the stream prints past the end of 20 sheets of paper"},
        {{"page", "low.prn", "out.png", "--strip"},
         3,
         "Byte 561 of the printer stream: the stream prints past"},
        {{"page", "cut.prn"}, 2, "page takes 2 file names"},
    };
    for (const auto& c : cases) {
        const auto dir = fresh_dir("bad");
        fs::copy_file(k_molecules / "water.DAT", dir / "good.DAT");
        std::ofstream(dir / "bad.DAT") << "chemical_name(\"x\")\nchemical(a(1,\n";
        // One atom with an orbital but no atomlocation line, so export finds no positioned atom
        // and returns status 1.
        std::ofstream(dir / "unplaced.DAT") << "chemical(a(1,\"C \",o(\"2s\",2,\"no\",0)))\n";
        std::ofstream(dir / "empty.prn");
        // The page error names byte 2, where the bit-image escape starts, because the stream ends
        // before all its columns are given.
        std::ofstream(dir / "cut.prn", std::ios::binary) << std::string("\x1b\x31\x1bK\x05\x00\x01\x02", 8);
        // Byte 0 starts an escape the page reader does not know. The message names it ESC 113, 113
        // being the ASCII code of 'q'.
        std::ofstream(dir / "odd.prn", std::ios::binary) << "\x1bq";
        {
            // A few hundred bytes that would otherwise ask for gigabytes of
            // pictures, refused at the byte that passes the 20 sheets: the
            // line feed after the form feed that ejects the 20th; the 187th
            // feed of 255/216 inch, the last byte of the stream; a letter
            // after the 20th sheet; a bit image 20/216 inch above the end.
            std::ofstream feeds(dir / "feeds.prn", std::ios::binary);
            // Each pair is two bytes, so the twentieth form feed sits at byte 38 and its line feed
            // at byte 39. That is the byte the message names.
            for (int i = 0; i < 300; ++i) feeds << "\f\n";
            std::ofstream far(dir / "far.prn", std::ios::binary);
            // 186 feeds are 186 × 255 = 47,430/216 inch, under the 20 sheets' 220 inches
            // (47,520/216). The 187th reaches 47,685/216 and starts at byte 186 × 3 = 558.
            for (int i = 0; i < 187; ++i) far << "\x1bJ\xff";
            // Twenty form feeds fill bytes 0 to 19 and eject the twentieth sheet, so the letter at
            // byte 20 would print on a twenty-first.
            std::ofstream(dir / "past.prn", std::ios::binary) << std::string(20, '\f') << "A";
            std::ofstream low(dir / "low.prn", std::ios::binary);
            // 186 feeds take bytes 0 to 557 and the small feed bytes 558 to 560, so the bit image
            // starts at byte 561, the byte the strip error names.
            for (int i = 0; i < 186; ++i) low << "\x1bJ\xff";
            low << "\x1bJ\x14" << std::string("\x1bK\x01\x00\xff", 5);
        }
        // A directory with an output-like name serves as an unwritable export target and as an
        // unreadable printer file.
        fs::create_directory(dir / "adir.sdf");
        // Taken after all fixtures exist, so only files the tool writes make the comparison fail.
        const std::set<std::string> before = made_files(dir);

        CliRun r = run_cli(k_tool, c.args, dir);
        std::string what;
        for (const auto& a : c.args) what += a + " ";
        EXPECT_EQ(r.status, c.status) << what << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << "\n  got: " << r.err;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(made_files(dir), before) << what << ": a file was written";
        // Guards the case of exporting onto adir.sdf: the tool must not write into the directory
        // in place of the file.
        EXPECT_FALSE(fs::exists(dir / "adir.sdf" / "out.sdf")) << what;
    }
}

// The 4096 passed to run_cli sets a limit under which the scale-8 picture cannot be written in
// full. The old out.png must survive untouched, and no temporary file may remain.
TEST(BadInput, AFullDiskLeavesTheOldOutputWhole) {
    const auto dir = fresh_dir("full-disk");
    fs::copy_file(k_molecules / "ethane.DAT", dir / "m.DAT");
    std::ofstream(dir / "out.png") << "old picture";
    CliRun r = run_cli(k_tool, {"render", "m.DAT", "out.png", "--scale", "8"}, dir, 4096);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(read_all(dir / "out.png"), "old picture");
    EXPECT_EQ(made_files(dir), (std::set<std::string>{"m.DAT", "out.png"})) << "no temporary file left";
}

// The first byte of `s` a terminal could take as a command: a control byte
// other than a line break, DEL, a C1 control, or a byte outside well-formed
// UTF-8; npos when there is none.
size_t unsafe_at(const std::string& s) {
    // Walks the string one character at a time. An ASCII byte advances by one. A lead byte at or
    // above 0x80 advances by its whole UTF-8 sequence once that sequence has been checked.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            // Tab and carriage return count as unsafe as well; only the line feed passes. The 0x9B
            // byte in the hostile file never reaches this branch, since it is not ASCII.
            if ((b < 0x20 && b != '\n') || b == 0x7F) return i;
            ++i;
            continue;
        }
        // Lead bytes 0x80 to 0xC1 get length 0 and are refused: continuation bytes and the
        // two-byte overlong leads. 0xF5 and up are refused just after, as they would start code
        // points past 0x10FFFF.
        const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (len == 0 || b > 0xF4 || i + len > s.size()) return i;
        // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For example, sigma is CF 83: 0xCF & 0x1F = 0x0F, then (0x0F << 6) | 0x03 =
        // 0x3C3.
        unsigned cp = b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Each length has a lowest code point it may carry, so overlong forms such as E0 80 80,
        // which decodes to 0, are refused. Surrogates and the C1 controls U+0080 to U+009F are
        // refused too, since a terminal may act on those.
        const unsigned min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp < 0xA0))
            return i;
        i += len;
    }
    return std::string::npos;
}

// Escape sequences and stray bytes sit in every text field of a model, in a file name and in
// option values. For each verb, both streams must contain only printable text and line feeds, and
// must still show the field in a visible, escaped form.
TEST(Output, NoControlByteFromAFileOrArgumentReachesTheTerminal) {
    const auto dir = fresh_dir("hostile");
    // Escape sequences and stray bytes in every text field a model has.
    std::ofstream(dir / "hostile.DAT", std::ios::binary)
        << "chemical_name(\"\x1b]0;pwned\x07N\x9b"
           "ame\")\n"
           "chemical(a(1,\"\x1b[2J\",o(\"1s\",1,\"\xE5\",2)))\n"
           "chemical(a(2,\"H\x07\",o(\"1s\",1,\"\xE5\",1)))\n"
           "chemical(a(3,\"C\x9b\",o(\"1s\",1,\"no\",0)))\n"
           "atomlocation(1,l(0,0,0,0.375,0,0,0,3848),1)\n"
           "atomlocation(2,l(1300,0,0,0.375,0,0,0,3848),1)\n"
           "atom_count(4)\n";
    std::ofstream(dir / "unplaced.DAT", std::ios::binary)
        << "chemical(a(1,\"C \",o(\"1s\",1,\"no\",0)))\n"
           "chemical(a(2,\"\x1b[2J\",o(\"1s\",1,\"no\",0)))\n"
           "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n";
    std::ofstream(dir / "face.DAT", std::ios::binary) << "viewshown(\"\x1b[5m\")\n";
    std::ofstream(dir / "command.DAT", std::ios::binary) << "commandactive(\"\x1b[31m\")\n";
    // The escape byte in the file name itself tests the name echoed in the report's Model line and
    // in JSON.
    fs::copy_file(k_molecules / "water.DAT", dir / "e\x1bvil.DAT");

    struct Case {
        std::vector<std::string> args;
        int status;
        const char* shows;  // in the output or the message
    };
    const Case cases[] = {
        {{"info", "hostile.DAT"}, 0, "\u2190[2J1-H\u20222"},
        {{"info", "hostile.DAT", "--json"}, 0, "\"element\": \"\\u001b[2J\""},
        {{"info", "e\x1bvil.DAT"}, 0, "Model:    e\u241Bvil.DAT"},
        {{"info", "e\x1bvil.DAT", "--json"}, 0, "\"file\": \"e\\u001bvil.DAT\""},
        {{"export", "hostile.DAT", "out.xyz"}, 1, "unknown element \"\u2190[2J\""},
        {{"export", "unplaced.DAT", "out.xyz"}, 0, "no position: \u2190[2J2"},
        {{"info", "face.DAT"}, 3, "face.DAT:1:"},
        {{"info", "command.DAT"}, 3, "command.DAT:1:"},
        {{"info", "\x1b[1mmissing.DAT"}, 3, "\u241B[1mmissing.DAT"},
        {{"render", "hostile.DAT", "out.png", "--face", "\x1b[1m"}, 2, "not \"\u241B[1m\""},
        {{"export", "hostile.DAT", "out.\x1b[1m"}, 2, "out.\u241B[1m"},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& a : c.args) what += a + " ";
        CliRun r = run_cli(k_tool, c.args, dir);
        EXPECT_EQ(r.status, c.status) << what << r.err;
        EXPECT_EQ(unsafe_at(r.out), std::string::npos) << what << "stdout: " << r.out;
        EXPECT_EQ(unsafe_at(r.err), std::string::npos) << what << "stderr: " << r.err;
        EXPECT_NE((r.out + r.err).find(c.shows), std::string::npos) << what << "\n" << r.out << r.err;
    }
}

// Deletes H5's atomlocation line, from its start through its newline. Export then must write four
// atoms and warn by name about the atom it dropped.
TEST(Export, UnplacedAtomsAreLeftOutWithAWarningNamingThem) {
    const auto dir = fresh_dir("export-unplaced");
    std::string text = read_all(k_molecules / "methane.DAT");
    const std::string h5 = "atomlocation(5,";
    const size_t at = text.find(h5);
    text.erase(at, text.find('\n', at) + 1 - at);
    std::ofstream(dir / "m.DAT", std::ios::binary) << text;
    CliRun r = run_cli(k_tool, {"export", "m.DAT", "m.xyz"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "orbitool: warning: left out the atoms that have no position: H5\n");
    // An XYZ file starts with its atom count, so "4\n" shows methane's fifth atom was left out.
    EXPECT_EQ(r.file("m.xyz").substr(0, 2), "4\n") << r.file("m.xyz");
}

// The same repair warning must come from info, export and render, each reading the file as the
// builder would load it. The report names the count of repairs and only the first repair.
TEST(Input, AnInconsistentFileIsUsedRepairedWithAWarning) {
    // Methanal with a lobe bonded to a missing atom 7, atom 3 placed twice,
    // a position of atom 0, a low atom_count, a bondlist and a valencelist
    // of a missing atom: each verb reads what ORBILANE would load.
    const auto dir = fresh_dir("repaired");
    fs::copy_file(fs::path(ORBI_SOURCE_DIR) / "tests/scenarios/fixtures/tangled.DAT", dir / "t.DAT");
    const std::string warning =
        "orbitool: warning: t.DAT:10: The file was loaded with 6 repairs; the first: The lobe \"1s\" of atom "
        "4 is "
        "bonded to atom 7, which does not exist; the lobe was freed.\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"info", "t.DAT"}, {"export", "t.DAT", "t.xyz"}, {"render", "t.DAT", "t.png"}}) {
        CliRun r = run_cli(k_tool, args, dir);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err, warning) << args[0];
    }
    // The repaired model keeps atom 3 once, so four atoms remain for methanal's CH2O.
    EXPECT_EQ(read_all(dir / "t.xyz").substr(0, 2), "4\n") << "four atoms, atom 3 once";
    CliRun again = run_cli(k_tool, {"info", "t.DAT"}, dir);
    EXPECT_NE(again.out.find("Formula:  CH2O"), std::string::npos) << again.out;
}

// Replaces the first line with a chemical_name. A MOL file's first line is its title, so the name
// must come first in w.mol.
TEST(Export, TheChemicalNameIsTheTitle) {
    const auto dir = fresh_dir("export-title");
    std::string text = read_all(k_molecules / "water.DAT");
    text.replace(0, text.find('\n'), "chemical_name(\"water\")");
    std::ofstream(dir / "w.DAT", std::ios::binary) << text;
    CliRun r = run_cli(k_tool, {"export", "w.DAT", "w.mol"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.file("w.mol").substr(0, 6), "water\n");
}

// Open Babel's canonical labels go a frame deeper for every atom along a
// chain: in the 8 MB stack a program starts with, 10,000 atoms crashed it.
// A 1 MB stack makes 3,000 enough to show it.
TEST(Export, ALongChainDoesNotOverflowTheStack) {
    // Exports to canonical SMILES, the format whose labelling goes one stack frame deeper for each
    // atom along the chain.
    const auto dir = fresh_dir("export-deep");
    std::ofstream(dir / "chain.DAT", std::ios::binary) << testing::chain_model(3000);
    const auto r =
        testing::run_children(k_tool, {{{"export", "chain.DAT", "chain.can"}, dir, 0, 1024}}, 1, 120)[0];
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string smiles = r.file("chain.can");
    // Each carbon shows as one C in the SMILES. Hydrogens are implicit and there are no other
    // elements, so the count must equal the chain's 3000.
    EXPECT_EQ(std::count(smiles.begin(), smiles.end(), 'C'), 3000);
}

// Stereo perception is only for the formats that state stereo by marks: a
// SMILES of a stereo centre keeps its @, a file of positions needs none.
TEST(Export, SmilesStillMarkAStereoCentre) {
    const auto dir = fresh_dir("export-stereo");
    // CHFClBr: a carbon with four different neighbours placed around it.
    std::ofstream(dir / "c.DAT", std::ios::binary) << "chemical(a(1,\"C \",o(\"sp3\",1,\"\xE5\",2)))\n"
                                                      "chemical(a(1,\"C \",o(\"sp3\",1,\"\xE5\",3)))\n"
                                                      "chemical(a(1,\"C \",o(\"sp3\",1,\"\xE5\",4)))\n"
                                                      "chemical(a(1,\"C \",o(\"sp3\",1,\"\xE5\",5)))\n"
                                                      "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"
                                                      "chemical(a(3,\"F \",o(\"2p\",1,\"\xE5\",1)))\n"
                                                      "chemical(a(4,\"Cl\",o(\"3p\",1,\"\xE5\",1)))\n"
                                                      "chemical(a(5,\"Br\",o(\"4p\",1,\"\xE5\",1)))\n"
                                                      "atomlocation(1,l(0,0,0,0.772,0,0,0,1290),1)\n"
                                                      "atomlocation(2,l(819,819,819,0.375,0,0,0,3848),1)\n"
                                                      "atomlocation(3,l(-1040,-1040,1040,0.7,0,0,0,2),1)\n"
                                                      "atomlocation(4,l(-1300,1300,-1300,1,0,0,0,2),1)\n"
                                                      "atomlocation(5,l(1430,-1430,-1430,1.1,0,0,0,2),1)\n";
    // Both SMILES formats must keep the stereo mark. The SDF written after only needs positions.
    for (const char* format : {"smi", "can"}) {
        CliRun r = run_cli(k_tool, {"export", "c.DAT", "c.txt", "--format", format}, dir);
        ASSERT_EQ(r.status, 0) << format << ": " << r.err;
        EXPECT_NE(r.file("c.txt").find("[C@@H]"), std::string::npos) << format << ": " << r.file("c.txt");
    }
    CliRun r = run_cli(k_tool, {"export", "c.DAT", "c.sdf"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // Positions are stored in units of 1/1300 angstrom. Bromine's −1430 becomes −1.1000 in the SDF
    // coordinates.
    EXPECT_NE(r.file("c.sdf").find("-1.1000   -1.1000 Br"), std::string::npos) << r.file("c.sdf");
}

// Each verb's help goes to standard output with status 0. rfind from position 0 returning 0 means
// the text starts with the usage line.
TEST(Help, EachVerbAndTheVersion) {
    const auto dir = fresh_dir("help");
    for (const char* verb : {"export", "info", "render", "page", "import", "compare"}) {
        CliRun r = run_cli(k_tool, {verb, "--help"}, dir);
        EXPECT_EQ(r.status, 0) << verb;
        EXPECT_EQ(r.out.rfind(std::string("usage: orbitool ") + verb, 0), 0u) << r.out;
    }
    CliRun v = run_cli(k_tool, {"--version"}, dir);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "orbitool " ORBI_VERSION "\n");
}

// orbitool's run with Open Babel's own leaks not reported (sanitizer builds).
CliRun run_tool(const std::vector<std::string>& args, const fs::path& dir) {
    // Runs orbitool as a child job that lists the known Open Babel leaks for sanitizer builds.
    // run_cli is still used for the builder and the viewer.
    return testing::run_children(
               k_tool, {testing::ChildJob{args, dir, 0, 0, {testing::k_leaks_of_open_babel}}}, 1, 120)
        .front();
}

// Lines as a multiset, so two files with the same lines in any order compare equal, and a line
// that appears twice must appear twice in both.
std::multiset<std::string> lines_of(const std::string& text) {
    std::multiset<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
}

// Each molecule is imported from SDF and from SMILES. The builder must then load, view and save it
// with the same lines, and the viewer must list it and draw it spinning.
TEST(Import, TheBuilderReadsDrawsAndSavesItAndTheViewerSpinsIt) {
    for (const char* name : {"caffeine", "benzene", "water", "sodium_chloride"})
        for (const char* ext : {"sdf", "smi"}) {
            const std::string what = std::string(name) + "." + ext;
            const auto dir = fresh_dir(std::string("import-") + name + "-" + ext);
            CliRun made = run_tool({"import", (k_fixtures / what).string(), "TEMP.DAT"}, dir);
            ASSERT_EQ(made.status, 0) << what << ": " << made.err;
            EXPECT_EQ(made.err.find("warning"), std::string::npos) << what << ": " << made.err;
            // Only SMILES imports carry the note that the 3-D builder made the positions. SDF
            // files bring their own.
            EXPECT_EQ(made.err.find("3-D builder made them") != std::string::npos, std::string(ext) == "smi")
                << what << ": the note tells where the positions came from: " << made.err;
            const std::string imported = made.file("TEMP.DAT");

            // Read, drawn with the View, saved: the same facts, the store
            // consistent after each step.
            CliRun builder =
                run_cli(k_orbilane, {"--headless", "--check-store", "--keys-text", "<cr>RVW"}, dir);
            ASSERT_EQ(builder.status, 0) << what << ": " << builder.err;
            EXPECT_EQ(lines_of(builder.file("TEMP.DAT")), lines_of(imported)) << what;

            CliRun viewer = run_cli(
                k_rotaskop,
                {"--headless", "--keys-text", "<dump:list><cr><frames:9><dump:spin>", "--dump-dir", "."},
                dir);
            ASSERT_EQ(viewer.status, 0) << what << ": " << viewer.err;
            EXPECT_NE(viewer.file("list.txt").find("TEMP "), std::string::npos) << what << ": listed";
            auto spin = read_png((dir / "spin.png").string());
            ASSERT_TRUE(spin.ok()) << what;
            // Any non-black pixel counts as drawn. The loop stops at the first one.
            bool ink = false;
            for (int y = 0; y < spin->height && !ink; ++y)
                for (int x = 0; x < spin->width && !ink; ++x) ink = !(spin->at(x, y) == Rgb{0, 0, 0});
            EXPECT_TRUE(ink) << what << ": the spinning model is drawn";
        }
}

// What a file's format cannot say is said for it; two atoms at one point
// are refused with both named, nothing written.
TEST(Import, GuessedOrMissingChargesAreToldAndAtomsAtOnePointRefused) {
    // Each case must print its note or message, never the text meant for another format, and write
    // OUT.DAT only when the import succeeds.
    const std::string pdb_water =
        "HETATM    1  O   HOH A   1       0.000   0.000   0.000  1.00  0.00           O\n"
        "HETATM    2  H1  HOH A   1       0.960   0.000   0.000  1.00  0.00           H\n"
        "HETATM    3  H2  HOH A   1      -0.240   0.930   0.000  1.00  0.00           H\nEND\n";
    struct Case {
        const char* file;
        std::string text;
        int status;
        // Text standard error must hold. The water.xyz case leaves it empty, since find("") always
        // succeeds, so only its not_said text is tested.
        std::string said;     // a line standard error holds
        // Keeps each format's note to its own format: a PDB note must not mention XYZ, and the
        // other way round.
        std::string not_said;  // a text it must not hold
    };
    const Case cases[] = {
        {"water.pdb", pdb_water, 0,
         "orbitool: note: water.pdb is a PDB file: its bond orders and charges are Open Babel's reader's "
         "guesses from the atoms' distances.\n",
         "XYZ"},
        {"methyl.xyz", "4\nmethyl\nC 0 0 0\nH 1.08 0 0\nH -0.54 0.935 0\nH -0.54 -0.935 0\n", 0,
         "orbitool: note: methyl.xyz is an XYZ file, which gives no charges; C1 keeps an unpaired electron: a "
         "radical, or an ion whose charge the file cannot say.\n",
         "PDB"},
        {"water.xyz", "3\nwater\nO 0 0 0.1\nH 0.96 0 0.1\nH -0.24 0.93 0.1\n", 0, "", "unpaired"},
        {"twice.xyz", "3\nbad\nO 0 0 0\nH 0.96 0 0\nH 0.96 0.001 0\n", 3,
         "orbitool: twice.xyz: atoms 2 (H) and 3 (H) stand at the same point (0.0010 angstroms apart); a model "
         "holds one atom at a point.\n",
         "note"},
    };
    for (const Case& c : cases) {
        const auto dir = fresh_dir("import-told");
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
        CliRun r = run_tool({"import", c.file, "OUT.DAT"}, dir);
        EXPECT_EQ(r.status, c.status) << c.file << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.file << ": " << r.err;
        EXPECT_EQ(r.err.find(c.not_said), std::string::npos) << c.file << ": " << r.err;
        EXPECT_EQ(fs::exists(dir / "OUT.DAT"), c.status == 0) << c.file;
    }
}

// Each multi-molecule file is compared with its first molecule imported alone. The saved model
// must be identical, and standard error must be the warning followed by everything the single
// import said.
TEST(Import, OnlyTheFirstOfSeveralMoleculesIsImportedAndTheUserIsTold) {
    const std::string water = read_all(k_fixtures / "water.sdf");
    const std::string benzene = read_all(k_fixtures / "benzene.sdf");
    const std::string water_xyz = "3\nwater\nO 0 0 0.1\nH 0.96 0 0.1\nH -0.24 0.93 0.1\n";
    const std::string ammonia_xyz =
        "4\nammonia\nN 0 0 0.1\nH 1 0 -0.3\nH -0.5 0.87 -0.3\nH -0.5 -0.87 -0.3\n";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::string first_alone;  // the file of the first molecule by itself
        bool warned;
    };
    const Case cases[] = {
        {"two SDF records", "two.sdf", water + benzene, water, true},
        {"two XYZ frames", "two.xyz", water_xyz + ammonia_xyz, water_xyz, true},
        {"one SDF record, blank lines after it", "one.sdf", water + "\n\n", water, false},
    };
    for (const Case& c : cases) {
        const std::string ext = fs::path(c.file).extension().string();
        const auto dir = fresh_dir("import-several");
        // The file of the first molecule alone gets the same extension, so both imports use the
        // same reader.
        std::ofstream(dir / ("alone" + ext), std::ios::binary) << c.first_alone;
        CliRun alone = run_tool({"import", "alone" + ext, "ALONE.DAT"}, dir);
        ASSERT_EQ(alone.status, 0) << c.what << ": " << alone.err;

        std::ofstream(dir / c.file, std::ios::binary) << c.text;
        CliRun r = run_tool({"import", c.file, "OUT.DAT"}, dir);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        // What importing the first molecule alone says, and the warning.
        EXPECT_EQ(r.err, (c.warned ? "orbitool: warning: " + std::string(c.file) +
                                         " holds more than one molecule; only the first is imported.\n"
                                   : std::string()) +
                             alone.err)
            << c.what;
        EXPECT_EQ(r.file("OUT.DAT"), alone.file("ALONE.DAT"))
            << c.what << ": the model is the first molecule";
    }
}

// Each case writes its input and an old OUT.DAT (or the case's output name). The import must fail
// with the exact message and leave only those two files, the old output unchanged.
TEST(Import, BadInputsAreRefusedAndNothingIsWritten) {
    std::string big = "40000\nbig\n";
    // 40,000 hydrogens on a 40 × 40 × 25 grid 3 angstroms apart, so no two share a point and the
    // atom count alone is refused.
    for (int i = 0; i < 40000; ++i)
        big += "H " + std::to_string(i % 40 * 3) + " " + std::to_string(i / 40 % 40 * 3) + " " +
               std::to_string(i / 1600 * 3) + "\n";
    const std::string caffeine = read_all(k_fixtures / "caffeine.sdf");
    // Cuts caffeine's SDF just before the first nitrogen line of the atom block, so Open Babel
    // finds no complete molecule.
    const std::string cut = caffeine.substr(0, caffeine.find(" N ", caffeine.find("V2000")));
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::vector<std::string> options;
        int status;
        const char* message;
        // The output name defaults to OUT.DAT. The case with a format-named output overrides it.
        std::string out = "OUT.DAT";
    };
    // One atom past the most a model holds; hydrogens left implicit count.
    std::string one_too_many = "32767\nbig\n";
    // 32,767 helium atoms on a 32 × 32 × 32 grid 1.5 angstroms apart, one atom past the 32,766
    // limit.
    for (int i = 0; i < 32767; ++i)
        one_too_many += "He " + std::to_string(i % 32 * 1.5) + " " + std::to_string(i / 32 % 32 * 1.5) + " " +
                        std::to_string(i / 1024 * 1.5) + "\n";
    // The SMILES chain "C" plus 10,921 more has 10,922 carbons and 2 × 10,922 + 2 = 21,846
    // hydrogens, 32,768 atoms in all. 400 carbons give 400 + 802 = 1202, over the builder's 1000.
    const Case cases[] = {
        {"unknown format",
         "m.qqq",
         caffeine,
         {},
         2,
         "orbitool: cannot tell a format Open Babel reads from the name m.qqq; give one with --format "
         "NAME.\n"},
        {"unknown --format",
         "m.sdf",
         caffeine,
         {"--format", "qqq"},
         2,
         "orbitool: Open Babel cannot read the format \"qqq\".\n"},
        {"empty file", "e.sdf", "", {}, 3, "orbitool: e.sdf is empty: there is no molecule to import.\n"},
        {"40,000 atoms",
         "big.xyz",
         big,
         {},
         3,
         "orbitool: big.xyz: it has 40000 atoms; a model holds 32766 atoms at most.\n"},
        {"32,767 atoms",
         "big.xyz",
         one_too_many,
         {},
         3,
         "orbitool: big.xyz: it has 32767 atoms; a model holds 32766 atoms at most.\n"},
        {"32,767 atoms once its hydrogens are added",
         "big.smi",
         "C" + std::string(10921, 'C') + "\n",
         {},
         3,
         "orbitool: big.smi: with its hydrogens it has 32768 atoms; a model holds 32766 atoms at most.\n"},
        {"more atoms than the 3-D builder is asked for",
         "long.smi",
         std::string(400, 'C') + "\n",
         {},
         3,
         "orbitool: long.smi: with its hydrogens it has 1202 atoms; Open Babel's 3-D builder is asked for "
         "1000 at most, since its time and memory grow far faster than the atoms. Give a file with 3-D "
         "positions (SDF, MOL2, PDB) instead.\n"},
        {"a coordinate that is no number",
         "nan.pdb",
         "HETATM    1  O   HOH A   1       0.000   0.000   0.000  1.00  0.00           O\n"
         "HETATM    2  H1  HOH A   1         nan   0.000   0.000  1.00  0.00           H\n"
         "HETATM    3  H2  HOH A   1      -0.240     inf   0.000  1.00  0.00           H\nEND\n",
         {},
         3,
         "orbitool: nan.pdb:2: atom 2 (H) has a coordinate that is not a finite number (nan or inf); every "
         "atom needs a position in angstroms.\n"},
        {"an output named as another format",
         "w.xyz",
         "3\nw\nO 0 0 0\nH 0.96 0 0\nH -0.24 0.93 0\n",
         {},
         2,
         "orbitool: out.sdf names the format \"sdf\", but import writes ORBILANE's own model file (.DAT); "
         "name the output OUT.DAT, and make sdf of it with orbitool export.\n",
         "out.sdf"},
        {"the builder's own model file",
         "w.DAT",
         "chemical_name(\"w\")\natom_count(1)\n",
         {"--format", "dat"},
         3,
         "orbitool: w.DAT: Open Babel reads no molecule in it as \"dat\", which it takes for the output of a "
         "quantum chemistry program. A .DAT model is ORBILANE's own format, which import does not read: "
         "ORBILANE opens it, and orbitool export turns it into other formats.\n"},
        {"coordinates that overflow",
         "wide.xyz",
         "2\nwide\nC -30 0 0\nC 30 0 0\n",
         {},
         3,
         "orbitool: wide.xyz: the molecule is 30.0 angstroms from its centre, beyond the model's 16-bit "
         "coordinates (25.2 at most); --scale 0.840 or less makes it fit.\n"},
        {"scale out of range",
         "wide.xyz",
         "2\nwide\nC -30 0 0\nC 30 0 0\n",
         {"--scale", "2"},
         2,
         "orbitool: --scale takes a number above 0 and at most 1, not \"2\".\n"},
        {"truncated SDF",
         "cut.sdf",
         cut,
         {},
         3,
         "orbitool: cut.sdf: Open Babel reads no molecule in it as \"sdf\".\n"},
    };
    // Every case is run with the same checks. The old output must still read "old", proving a
    // failed import never replaces it.
    for (const Case& c : cases) {
        const auto dir = fresh_dir("import-bad");
        std::ofstream(dir / c.file, std::ios::binary) << c.text;
        std::ofstream(dir / c.out, std::ios::binary) << "old";
        std::vector<std::string> args{"import", c.file, c.out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        CliRun r = run_tool(args, dir);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, c.message) << c.what;
        EXPECT_EQ(r.file(c.out), "old") << c.what << ": the old output is kept";
        EXPECT_EQ(made_files(dir), (std::set<std::string>{c.file, c.out})) << c.what;
    }
    // Shrunk to fit, the wide molecule is made.
    const auto dir = fresh_dir("import-scaled");
    std::ofstream(dir / "wide.xyz") << "2\nwide\nC -30 0 0\nC 30 0 0\n";
    CliRun r = run_tool({"import", "wide.xyz", "OUT.DAT", "--scale", "0.8"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // At scale 0.8 the carbon at −30 angstroms lands at −24. At 1300 units per angstrom that is
    // −31,200, inside the 16-bit range. 32,767 / 1300 ≈ 25.2 is the limit in angstroms.
    EXPECT_NE(r.file("OUT.DAT").find("atomlocation(1,l(-31200,0,0,"), std::string::npos) << r.file("OUT.DAT");
}

// The model file has no place for the scale: the import says so, and info
// and compare see every bond short by one factor and say the model looks
// scaled; at full size nothing is said.
TEST(Import, AScaledModelIsNamedScaledWhereverItIsMeasured) {
    // Imports ethane at half size and at full size. Info, info --json and compare must name the
    // half model scaled, and stay silent on the full one.
    const auto dir = fresh_dir("import-half");
    const std::string ethane = (k_fixtures / "ethane.sdf").string();
    CliRun half = run_tool({"import", ethane, "HALF.DAT", "--scale", "0.5"}, dir);
    ASSERT_EQ(half.status, 0) << half.err;
    EXPECT_NE(half.err.find("note: the model is 0.5 times its true size (--scale)"), std::string::npos) << half.err;
    ASSERT_EQ(run_tool({"import", ethane, "FULL.DAT"}, dir).status, 0);

    const std::string said = "the model looks scaled (as orbitool import --scale makes it)";
    CliRun info = run_tool({"info", "HALF.DAT"}, dir);
    EXPECT_NE(info.out.find("Scale:    The bonds measure 0.50 times their typical lengths: " + said),
              std::string::npos)
        << info.out;
    CliRun json = run_tool({"info", "HALF.DAT", "--json"}, dir);
    const size_t key = json.out.find("\"apparent_scale\": ");
    ASSERT_NE(key, std::string::npos) << json.out;
    // The key string is 18 characters (two quotes, 14 letters, colon, space), so the number starts
    // just after it.
    EXPECT_NEAR(std::stod(json.out.substr(key + 18)), 0.5, 0.02) << json.out;
    CliRun compare = run_tool({"compare", "HALF.DAT"}, dir);
    EXPECT_EQ(compare.status, 0) << compare.err;
    EXPECT_NE(compare.err.find(said), std::string::npos) << compare.err;

    EXPECT_EQ(run_tool({"info", "FULL.DAT"}, dir).out.find("Scale:"), std::string::npos);
    CliRun json_full = run_tool({"info", "FULL.DAT", "--json"}, dir);
    // At full size the JSON field is still present and set to null, so readers of the JSON always
    // find the key.
    EXPECT_NE(json_full.out.find("\"apparent_scale\": null"), std::string::npos) << json_full.out;
}

// Compares each tutorial molecule with its force-field relaxation against golden text. Methane's
// C-H lengths are then checked against chemistry directly, and boron checks the switch to UFF.
TEST(Compare, TheTutorialMoleculesBesideTheForceField) {
    for (const char* m : k_five) {
        const auto dir = fresh_dir(std::string("compare-") + m);
        fs::copy_file(k_molecules / (std::string(m) + ".DAT"), dir / "model.DAT");
        CliRun r = run_tool({"compare", "model.DAT"}, dir);
        ASSERT_EQ(r.status, 0) << m << ": " << r.err;
        EXPECT_EQ(r.err, "") << m;
        expect_golden_text(r.out, std::string("compare/") + m + ".txt");
    }
    // The force field's own C-H in methane, whatever the golden text says.
    const auto dir = fresh_dir("compare-methane");
    fs::copy_file(k_molecules / "methane.DAT", dir / "model.DAT");
    CliRun r = run_tool({"compare", "model.DAT"}, dir);
    std::istringstream lines(r.out);
    int seen = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        std::string what;
        double model = 0, force_field = 0;
        // Keeps rows that parse as a name and two numbers and whose name starts with C1-H. Headers
        // and other bonds are skipped.
        if (!(row >> what >> model >> force_field) || what.rfind("C1-H", 0) != 0) continue;
        ++seen;
        EXPECT_GE(force_field, 1.08) << line;
        EXPECT_LE(force_field, 1.10) << line;
    }
    // Methane has four C-H bonds, so four rows prove none was dropped or doubled.
    EXPECT_EQ(seen, 4) << r.out;

    // MMFF94 knows no boron: UFF stands in, and the report says so.
    const auto bf3 = fresh_dir("compare-uff");
    // BF3 is imported from SMILES first, because compare reads only .DAT models.
    std::ofstream(bf3 / "bf3.smi") << "FB(F)F\n";
    ASSERT_EQ(run_tool({"import", "bf3.smi", "BF3.DAT"}, bf3).status, 0);
    CliRun uff = run_tool({"compare", "BF3.DAT"}, bf3);
    ASSERT_EQ(uff.status, 0) << uff.err;
    EXPECT_NE(uff.out.find("Against:  UFF, optimised by Open Babel from the model's positions (MMFF94 has no "
                           "parameters for this molecule)\n"),
              std::string::npos)
        << uff.out;
    EXPECT_NE(uff.out.find("Bonds (3)"), std::string::npos) << uff.out;
}

// A bond the model cannot hold in full stops the import with nothing
// written, every such bond named; --keep-going writes the model without it.
// Anti-Bond and Dative pairs are recorded and named in notes.
TEST(Import, ABondThatCannotBeRecordedStopsTheImportUnlessKeepGoing) {
    // Sulfuric acid's two S=O double bonds cannot be stored in full, so the import stops with
    // status 6 and writes nothing. --keep-going writes the model, with the same faults as
    // warnings.
    const auto dir = fresh_dir("import-unrecorded");
    const std::string acid = (k_fixtures / "sulfuric_acid.sdf").string();
    CliRun refused = run_tool({"import", acid, "ACID.DAT"}, dir);
    EXPECT_EQ(refused.status, 6) << refused.err;
    EXPECT_FALSE(fs::exists(dir / "ACID.DAT"));
    for (const char* named :
         {"error: the double bond S2-O3 lacks a pi pair", "error: the double bond S2-O4 lacks a pi pair",
          "note: the bond S2-O5 is recorded, but its sigma pair is an Anti-Bond (2+1 electrons).",
          "2 bonds cannot be recorded in full, so nothing is written"})
        EXPECT_NE(refused.err.find(named), std::string::npos) << named << "\n" << refused.err;

    CliRun kept = run_tool({"import", acid, "ACID.DAT", "--keep-going"}, dir);
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.err.find("warning: the double bond S2-O3 lacks a pi pair"), std::string::npos) << kept.err;
    EXPECT_TRUE(fs::exists(dir / "ACID.DAT"));
}

// The force field's memory grows with the square of the atoms: a model
// past its size is refused before Open Babel is asked, and nothing is written.
TEST(Compare, AModelTooLargeForTheForceFieldIsRefused) {
    const auto dir = fresh_dir("compare-large");
    // 1501 is one atom past the 1500 the force field accepts. --write is given so the test also
    // proves RELAXED.DAT is not made.
    std::ofstream(dir / "BIG.DAT", std::ios::binary) << testing::chain_model(1501);
    CliRun r = run_tool({"compare", "BIG.DAT", "--write", "RELAXED.DAT"}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(
        r.err,
        "orbitool: BIG.DAT: the model has 1501 placed atoms; the force field is set up for 1500 at most, "
        "since its memory and time grow with the square of the atoms.\n");
    EXPECT_EQ(made_files(dir), std::set<std::string>{"BIG.DAT"});
}

// Water whose O1-H3 bond was lost, both atoms keeping their electron, is
// refused: the force field would pull a hydroxyl radical and a hydrogen atom
// apart instead of relaxing water.
TEST(Compare, AModelThatLostABondIsRefused) {
    // Breaks the O1-H3 bond by freeing both ends' orbitals. Each atom keeps one electron, so
    // compare must refuse with status 1 and name the pair and their distance.
    const auto dir = fresh_dir("compare-lost");
    std::ifstream in(k_molecules / "water.DAT", std::ios::binary);
    std::string water((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"a(3,\"H \",o(\"1s\",1,\"\xE5\",1))", "a(3,\"H \",o(\"1s\",1,\"no\",0))"},
             {"a(1,\"O \",o(\"2p(z)\",1,\"\xE5\",3))", "a(1,\"O \",o(\"2p(z)\",1,\"no\",0))"}}) {
        const size_t at = water.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        water.replace(at, from.size(), to);
    }
    std::ofstream(dir / "LOST.DAT", std::ios::binary) << water;
    CliRun r = run_tool({"compare", "LOST.DAT", "--write", "RELAXED.DAT"}, dir);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("LOST.DAT: the model has lost a bond"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("O1 and H3 (1.075 \u00C5)"), std::string::npos) << r.err;
    EXPECT_EQ(made_files(dir), std::set<std::string>{"LOST.DAT"});
}

TEST(Compare, WriteSavesTheModelWithTheForceFieldsPositions) {
    const auto dir = fresh_dir("compare-write");
    fs::copy_file(k_molecules / "water.DAT", dir / "WATER.DAT");
    // With --json and --write together, the report names MMFF94 and RELAXED.DAT holds the relaxed
    // model.
    CliRun r = run_tool({"compare", "WATER.DAT", "--json", "--write", "RELAXED.DAT"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"force_field\": \"MMFF94\""), std::string::npos) << r.out;
    auto before = read_chemical_file((dir / "WATER.DAT").string());
    auto after = read_chemical_file((dir / "RELAXED.DAT").string());
    ASSERT_TRUE(before.ok() && after.ok());
    // Copies the positions of the original into the relaxed model and compares the two whole, so
    // any fact other than the positions that changed fails.
    FactStore same = *after;
    same.atomlocation = before->atomlocation;
    EXPECT_EQ(same, *before) << "only the positions differ";
    const tool::ModelView v = tool::model_view(*after);
    const Vec3 o = *v.atom(1)->position, h2 = *v.atom(2)->position, h3 = *v.atom(3)->position;
    // Distance between two positions in angstroms. Water's relaxed O-H should be near 0.97.
    auto length = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };
    EXPECT_NEAR(length(o, h2), 0.97, 0.01);
    EXPECT_NEAR(length(o, h3), 0.97, 0.01);
    // The cosine of the H-O-H angle from the dot product of the two bond vectors, turned into
    // degrees for the check near 104.
    const double cosine =
        ((h2.x - o.x) * (h3.x - o.x) + (h2.y - o.y) * (h3.y - o.y) + (h2.z - o.z) * (h3.z - o.z)) /
        (length(o, h2) * length(o, h3));
    EXPECT_NEAR(std::acos(cosine) * 180 / M_PI, 104, 1.5);

    // "-" is refused with status 2, because the standard output already carries the report.
    CliRun to_stdout = run_tool({"compare", "WATER.DAT", "--write", "-"}, dir);
    EXPECT_EQ(to_stdout.status, 2);
    EXPECT_EQ(to_stdout.err,
              "orbitool: --write takes a file name: the standard output carries the report.\n");
}

}  // namespace
}  // namespace orbi
