// The viewer run as a user runs it: headless with key scripts in folders of
// chemical files; the list compared as golden text, the spinning model as
// golden pictures (ORBI_UPDATE_GOLDEN=1 rewrites both).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/image.h"
#include "scenario.h"

namespace orbi::scenario {
namespace {

const std::string k_rotaskop = ORBI_BINARY_DIR "/rotaskop";

// A model of two atoms: (1000, -500, 0) radius 0.772 colour word 1290
// (colour 5), and (0, 2000, 3000) radius 0.5 colour word 15 (recoloured:
// no element colour, drawn in 15).
const std::string k_small_model =
    "chemical_name(\"small\")\n"
    "atomlocation(1,l(1000,-500,0,0.772,6.2832,6.2832,6.2832,1290),1)\n"
    "atomlocation(2,l(0,2000,3000,0.5,6.2832,6.2832,6.2832,15),1)\n"
    "atom_count(3)\n";

std::string one_atom(int x, int y, int z, int colour_word) {
    return "atomlocation(1,l(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) +
           ",0.772,6.2832,6.2832,6.2832," + std::to_string(colour_word) + "),1)\n";
}

void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

testing::CliRun run_in(const std::filesystem::path& dir, const std::string& keys) {
    return testing::run_cli(k_rotaskop, {"--keys-text", keys, "--dump-dir", dir.string()}, dir);
}

std::string dump(const testing::CliRun& r, const std::string& name) {
    return r.file(name + ".txt");
}

// Pixel values differ from the golden picture in how many places.
void expect_golden_png(const testing::CliRun& r, const std::string& dump_name, const std::string& golden) {
    const auto path = k_golden / "png" / golden;
    if (std::getenv("ORBI_UPDATE_GOLDEN"))
        std::filesystem::copy_file(r.dir / (dump_name + ".png"), path,
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = read_png((r.dir / (dump_name + ".png")).string());
    auto want = read_png(path.string());
    ASSERT_TRUE(shot.ok()) << dump_name;
    ASSERT_TRUE(want.ok()) << "missing golden " << path;
    EXPECT_TRUE(shot->width == want->width && shot->height == want->height && shot->pixels == want->pixels)
        << dump_name << " differs from " << path;
}

TEST(Rotaskop, ListsOpensSpinsReturnsAndLeaves) {
    const auto dir = testing::fresh_dir("rotaskop-accept");
    // Byte order puts capitals first: ALPHA, Zeta, beta.
    write(dir / "beta.dat", one_atom(0, 0, 0, 0x0C00));
    write(dir / "ALPHA.DAT", one_atom(-8000, 0, 0, 0x0200));
    write(dir / "Zeta.DAT", one_atom(8000, 0, 0, 0x0E00));
    write(dir / "notes.txt", one_atom(0, 0, 0, 0x0100));
    std::filesystem::create_directory(dir / "FOLDER.DAT");
    auto r = run_in(dir, "<dump:list><right><dump:moved><cr><frames:9><dump:spin><space><dump:back>Q");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto list = lines_of(dump(r, "list"));
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(cells(list[5], 0, 30), "ALPHA     Zeta      beta      ") << "sorted, extensions dropped";
    EXPECT_EQ(dump(r, "back"), dump(r, "list")) << "the same list after Space";
    // After 10 frames A = 10 (20 degrees): Zeta's atom at x1 = 8000 cos 20
    // = 7518 -> centre x (7518 + 16000) / 54 = 435.
    auto spin = read_png((dir / "spin.png").string());
    ASSERT_TRUE(spin.ok());
    ASSERT_EQ(spin->width, 640);
    ASSERT_EQ(spin->height, 350) << "640 x 350, the two-page mode";
    const Rgb colour14{0x00, 0x00, 0xFF};  // EGA value 9 in the viewer's palette
    EXPECT_EQ(spin->at(435, 166), colour14) << "Zeta's atom, colour 14";
    EXPECT_EQ(spin->at(296, 166), Rgb{}) << "not beta's";
}

TEST(Rotaskop, FileListGolden) {
    struct Case {
        const char* name;
        int files;
    };
    for (const Case& c : {Case{"rotaskop_empty", 0}, Case{"rotaskop_three", 3}, Case{"rotaskop_many", 130}}) {
        const auto dir = testing::fresh_dir(c.name);
        for (int i = 0; i < c.files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "M%03d.DAT", i);
            write(dir / name, one_atom(0, 0, 0, 0x0F00));
        }
        auto r = run_in(dir, "<dump:list>");
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        expect_golden_file(dump(r, "list"), std::string(c.name) + ".txt");
    }
}

TEST(Rotaskop, EveryCellOfManyFilesIsReachable) {
    const auto dir = testing::fresh_dir("rotaskop-reach");
    for (int i = 0; i < 130; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "M%03d.DAT", i);
        write(dir / name, i == 129 ? one_atom(0, 0, 0, 0x0400) : "");
    }
    // Entry 129 is column 2, row 17.
    auto r = run_in(dir, "<down*16><right><dump:at><cr><dump:spin><space>q");
    ASSERT_EQ(r.status, 0) << r.err;
    auto spin = read_png((dir / "spin.png").string());
    ASSERT_TRUE(spin.ok());
    EXPECT_EQ(spin->at(296, 166), (Rgb{0xFF, 0x55, 0x00})) << "M129's atom in colour 4 (EGA value 52)";
}

TEST(Rotaskop, KeysAtTheList) {
    const auto dir = testing::fresh_dir("rotaskop-keys");
    write(dir / "ONE.DAT", one_atom(0, 0, 0, 0x0F00));
    // width: of the screen dumped after the key (720 the list, 640 the
    // animation), 0 when the program ended before the dump.
    struct Case {
        const char* keys;
        int width;
        const char* what;
    };
    const Case cases[] = {
        {"q<dump:after>", 0, "q leaves"},
        {"Q<dump:after>", 0, "Q leaves"},
        {"b<dump:after>", 0, "b leaves"},
        {"<cr><dump:after><space>q", 640, "Enter opens"},
        {"X<dump:after><space>q", 640, "a capital opens"},
        {"a<dump:after>q", 720, "a lists again"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "after.png");
        auto r = run_in(dir, c.keys);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        auto shot = read_png((dir / "after.png").string());
        EXPECT_EQ(shot.ok() ? shot->width : 0, c.width) << c.what;
    }
}

TEST(Rotaskop, EmptyCellAndUnreadableFileStayOnTheList) {
    const auto dir = testing::fresh_dir("rotaskop-refuse");
    write(dir / "GOOD.DAT", one_atom(0, 0, 0, 0x0F00));
    // Larger than any file the PC reads, and sparse: no disk used.
    write(dir / "HUGE.DAT", "");
    std::filesystem::resize_file(dir / "HUGE.DAT", std::uintmax_t{257} << 20);
    auto r =
        run_in(dir, "<right*2><cr><dump:empty>x<right><cr><dump:huge>x<dump:list><cr><dump:good><space>q");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto empty = lines_of(dump(r, "empty"));
    EXPECT_EQ(empty[24].substr(0, 36), "No file in this cell.  Press a key. ");
    const auto huge = lines_of(dump(r, "huge"));
    EXPECT_EQ(cells(huge[24], 0, 60), "HUGE.DAT: The file is too large (more than 256 MB).  Press a");
    const auto list = lines_of(dump(r, "list"));
    EXPECT_EQ(cells(list[5], 0, 20), "GOOD      HUGE      ") << "both stay listed";
    auto good = read_png((dir / "good.png").string());
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good->width, 640) << "the list still opens the good file";
}

TEST(Rotaskop, SpinZoomGoldenPictures) {
    const auto dir = testing::fresh_dir("rotaskop-png");
    write(dir / "SMALL.DAT", k_small_model);
    // 45 frames: A = 45 (90 degrees), B = 0; then '+', one frame, '-', one
    // frame; Up turns about the other axis.
    auto r =
        run_in(dir, "<cr><frames:44><dump:spin>+<dump:plus>-<dump:minus><up><frames:29><dump:up><space>q");
    ASSERT_EQ(r.status, 0) << r.err;
    auto spin = read_png((dir / "spin.png").string());
    ASSERT_TRUE(spin.ok());
    // Worked out by hand: first atom x1 0, y2 -500 -> centre (296, 159),
    // radii 19 and 14, colour 5 (EGA 38); second x1 3000, y2 2000 ->
    // centre (351, 194), radii 12 and 9, colour 15 from the low byte.
    const Rgb colour5{0xFF, 0xAA, 0x00}, white{0xFF, 0xFF, 0xFF};
    EXPECT_EQ(spin->at(296, 159), colour5);
    EXPECT_EQ(spin->at(296 + 18, 159), colour5) << "inside the right edge";
    EXPECT_EQ(spin->at(296 + 20, 159), Rgb{}) << "beyond it";
    EXPECT_EQ(spin->at(296, 159 + 13), colour5);
    EXPECT_EQ(spin->at(296, 159 + 15), Rgb{});
    EXPECT_EQ(spin->at(351, 194), white) << "the recoloured atom is visible";
    expect_golden_png(r, "spin", "rotaskop_spin.png");
    expect_golden_png(r, "plus", "rotaskop_plus.png");
    expect_golden_png(r, "minus", "rotaskop_minus.png");
    expect_golden_png(r, "up", "rotaskop_up.png");
}

}  // namespace
}  // namespace orbi::scenario
