// Chemical files on disk: saving atomically, reading with errors as values,
// and what loading does to the store.
#include "files/chemical_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/chemical_text.h"
#include "support/cli.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

using testing::file_bytes;

// Writes the text in binary mode, so no newline translation happens, and replaces any existing
// file. The stream is a temporary, so it is flushed and closed before put returns and the file can
// be read at once.
void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The names are sorted so the expected vectors need not follow the directory's iteration order.
// The tests compare against this list to show that a save left no temporary file next to the
// target.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A save while files may grow to `limit` bytes at most: the write past it
// fails with EFBIG (the signal it also raises is ignored). This works even
// for root, who would ignore a read-only directory.
Status save_under_size_limit(const FactStore& model, const std::string& path, rlim_t limit) {
    // The old handler is kept and put back after the save. Without SIG_IGN, the default action for
    // SIGXFSZ would end the whole test process instead of letting the write return EFBIG.
    struct sigaction ignore = {};
    struct sigaction old_action = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old_action);
    rlimit old_limit{};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    // Only the soft limit is lowered and the hard limit is copied unchanged, so the setrlimit
    // after the save may raise the soft limit back even without privilege.
    rlimit small = old_limit;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Both the limit and the signal action are restored before the status is returned, whatever it
    // is, so later saves in the same test write freely.
    Status st = save_chemical_file(model, path);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    ::sigaction(SIGXFSZ, &old_action, nullptr);
    return st;
}

// A started store with a small model, as the program's commands leave one.
FactStore sample_model() {
    // The start facts come first, as after the program starts. The name holds quote characters, so
    // a save must escape them and a load must give them back.
    FactStore s;
    s.put_start_facts();
    s.set_chemical_name(Symbol{"Methanol \"1\""});
    s.chemical.append(Chemical{A{1, Symbol{"C"}, O{Symbol{"sp3'"}, 1, Symbol{"\xE5"}, 2}}});
    s.chemical.append(Chemical{A{2, Symbol{"O"}, O{Symbol{"sp3'"}, 1, Symbol{"\xE5"}, 1}}});
    s.atomlocation.append(AtomLocation{1, L{0, 0, 0, 0.77, 6.2832, 6.2832, 6.2832, 1537}, 1});
    // The 1.0 / 3 in this location is the real the first test checks after rounding, and -2.5 adds
    // a negative real.
    s.atomlocation.append(AtomLocation{2, L{143, 0, 0, 0.66, 1.0 / 3, 6.2832, -2.5, 1284}, 1});
    s.valencelist.append(ValenceList{1, 1, 4});
    s.raise_atom_count();
    s.raise_atom_count();
    // The trailing blank is part of the command name; the sniff and load tests show that "Atom"
    // without its blank is refused.
    s.set_command(Symbol{"Bond "});
    return s;
}

// Readable failure output: the texts, then the stores themselves.
void expect_same_store(const FactStore& got, const FactStore& want, const std::string& what) {
    // The text is compared first so a failure shows a readable diff. operator== then catches what
    // the text cannot show, such as reals that differ past the file's 11 digits.
    EXPECT_EQ(fact_lines(got), fact_lines(want)) << what;
    EXPECT_TRUE(got == want) << what;
}

// Each test works in its own fresh directory and deletes it afterwards, so files and links left by
// one test never meet another.
class ChemicalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = testing::fresh_dir(std::string("files-") + info->name());
    }
    void TearDown() override {
        // Owner permissions are added back first, because a test that made the directory read-only
        // would otherwise keep remove_all from deleting its entries.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // A string is returned because the save and load functions take the path as a std::string.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Reals keep 11 digits in the file, so a model holding one third comes back
// with 0.33333333333; from then on save and load change nothing at all.
TEST_F(ChemicalFileTest, SaveThenLoadGivesTheSameStore) {
    const FactStore model = sample_model();
    ASSERT_TRUE(save_chemical_file(model, path("M.DAT")).ok());
    // The saved bytes are exactly fact_lines of the model, so the file format and the text form
    // are the same thing.
    EXPECT_EQ(file_bytes(path("M.DAT")), fact_lines(model));

    FactStore once;
    once.put_start_facts();
    // The target is a started store because loading replaces what it holds; RepairReport counts
    // what the reader had to mend.
    Result<RepairReport> loaded = load_chemical_file(once, path("M.DAT"));
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->count, 0) << "a file the program wrote needs no repair: " << loaded->first;
    EXPECT_EQ(fact_lines(once), fact_lines(model)) << "the same facts as far as the file shows";
    // Index 1 is atom 2's location, whose r2 was 1.0 / 3. An exact comparison works because the
    // parsed text and the literal give the same double.
    EXPECT_EQ(once.atomlocation.all()[1].l.r2, 0.33333333333) << "rounded to the file's digits";

    // The second round is checked with operator== as well, because the first load has already
    // rounded the reals, so nothing may change from here on.
    ASSERT_TRUE(save_chemical_file(once, path("M.DAT")).ok());
    FactStore twice;
    twice.put_start_facts();
    ASSERT_TRUE(load_chemical_file(twice, path("M.DAT")).ok());
    expect_same_store(twice, once, "a loaded model saved and loaded again");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"M.DAT"}) << "no temporary file left";
}

// Saves and reads go in pieces of a few hundred kilobytes: a model of many
// pieces comes out byte for byte and reads back the same, and a write failing in a
// later piece still leaves the old file whole and no temporary file.
TEST_F(ChemicalFileTest, LargeModelsAreSavedPieceByPiece) {
    FactStore model;
    model.put_start_facts();
    // Each atom gets its own 1.0 / i, so most reals need their full 11 digits and the text passes
    // 1 MB. The int16_t cast is exact because i stays at 20000 or below.
    for (int i = 1; i <= 20000; ++i) {
        const auto atom = static_cast<int16_t>(i);
        model.chemical.append(Chemical{A{atom, Symbol{"C "}, O{Symbol{"sp3'"}, 1, Symbol{"\xE5"}, atom}}});
        model.atomlocation.append(AtomLocation{atom, L{atom, -7, 12, 0.77, 1.0 / i, 6.2832, -3.5, 1537}, 1});
    }
    // 20001 is one above the highest atom, which is what a load would derive anyway, so the text
    // read back matches the saved text.
    model.set_atom_count(20001);
    const std::string text = fact_lines(model);
    ASSERT_GT(text.size(), 1000000u) << "several pieces";
    ASSERT_TRUE(save_chemical_file(model, path("BIG.DAT")).ok());
    EXPECT_EQ(file_bytes(path("BIG.DAT")), text);
    const Result<FactStore> back = read_chemical_file(path("BIG.DAT"));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(fact_lines(*back), text) << "read back piece by piece";

    put(path("OLD.DAT"), "grid(8)\n");
    // 600000 bytes lets the first pieces reach the temporary file before the write fails. This
    // shows that a partly written temporary file is removed and the rename never happens.
    const Status st = save_under_size_limit(model, path("OLD.DAT"), 600000);  // in the third piece
    ASSERT_FALSE(st.ok()) << "a write cut short in a later piece";
    EXPECT_NE(st.error().message.find("Cannot write"), std::string::npos) << st.error().message;
    EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n");
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"BIG.DAT", "OLD.DAT"})) << "no temporary file left";
}

// Names are used as typed, else a file differing only in letter case.
TEST_F(ChemicalFileTest, NamesDifferingOnlyInCaseFindTheFile) {
    FactStore start;
    start.put_start_facts();
    // Only a lower-case file exists, so the upper-case read below can succeed only by matching on
    // letter case.
    put(path("temp.dat"), "grid(3)\n");
    ASSERT_TRUE(read_chemical_file(path("TEMP.DAT")).ok());
    EXPECT_EQ(read_chemical_file(path("TEMP.DAT"))->grid.first()->bits, 3);

    // The save goes to the upper-case name but must land on temp.dat, so the directory still holds
    // a single entry.
    ASSERT_TRUE(save_chemical_file(start, path("TEMP.DAT")).ok());
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"temp.dat"}) << "replaced, not added";
    EXPECT_EQ(file_bytes(path("temp.dat")), fact_lines(start));
}

TEST_F(ChemicalFileTest, ReplacedFileKeepsItsPermissions) {
    put(path("M.DAT"), "old\n");
    // The mode is 0640. A save that writes a new file and renames it over the old one would
    // otherwise get the process's default mode.
    fs::permissions(path("M.DAT"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(save_chemical_file(sample_model(), path("M.DAT")).ok());
    // Masking with perms::all drops bits outside the permission set before the comparison.
    EXPECT_EQ(fs::status(path("M.DAT")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each bad file is an error naming the file (as typed) and, for a bad line,
// the line; the store it would have been loaded into is exactly as before.
TEST_F(ChemicalFileTest, BadFilesAreErrorsAndLeaveTheStoreAlone) {
    // DIR.DAT is made once for the whole table. TEMP.DAT is never created here, so the
    // missing-file case relies on the fresh directory.
    fs::create_directory(path("DIR.DAT"));
    struct Case {
        const char* what;
        const char* name;
        const char* text;  // nullptr: leave the file as it is (missing or a directory)
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", "TEMP.DAT", nullptr, 0, "No such file or directory"},
        {"a directory", "DIR.DAT", nullptr, 0, "directory"},
        {"unknown kind", "K.DAT", "grid(8)\nfoo(1)\n", 2, "Unknown kind 'foo'"},
        {"truncated line", "T.DAT", "grid(8)\n\nchemical(a(3,\"C\",o(\"s", 3, "closing quote"},
        {"truncated after a field", "U.DAT", "valencelist(1,2", 1, "The line ends after"},
        {"out of 16-bit range", "R.DAT", "grid(8)\natom_count(40000)\n", 2, "16-bit range"},
        {"no closing quote", "Q.DAT", "chemical_name(\"abc)\n", 1, "no closing quote"},
        {"valid lines before a bad last one", "L.DAT", "chemical_name(\"x\")\ngrid(9)\ngrid(", 3,
         "should be"},
    };
    for (const Case& c : cases) {
        if (c.text) put(path(c.name), c.text);
        FactStore store = sample_model();
        // A copy is taken before the load, so the check after it covers every kind in the store,
        // not just the ones the file names.
        const FactStore before = store;
        Result<RepairReport> st = load_chemical_file(store, path(c.name));
        ASSERT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.error().file, path(c.name)) << c.what;
        EXPECT_EQ(st.error().line, c.line) << c.what;
        EXPECT_NE(st.error().message.find(c.reason), std::string::npos)
            << c.what << ": " << st.error().message;
        expect_same_store(store, before, c.what);
    }
}

// Whatever makes a save fail, the old file stays whole and no temporary
// file is left behind.
TEST_F(ChemicalFileTest, FailedSaveLeavesTheOldFileWhole) {
    const FactStore model = sample_model();

    fs::create_directory(path("DIR.DAT"));
    // The file inside shows that a failed save did not remove or replace the directory in its
    // place.
    put(path("DIR.DAT") + "/inside", "x");
    Status st = save_chemical_file(model, path("DIR.DAT"));
    ASSERT_FALSE(st.ok()) << "a directory in place of the file";
    EXPECT_EQ(st.error().file, path("DIR.DAT"));
    EXPECT_EQ(file_bytes(path("DIR.DAT") + "/inside"), "x");

    // No temporary file can be created in a missing directory, so the save fails before anything
    // is written.
    st = save_chemical_file(model, path("NO/SUCH/DIR/M.DAT"));
    ASSERT_FALSE(st.ok()) << "a missing directory";
    EXPECT_NE(st.error().message.find("No such file"), std::string::npos) << st.error().message;

    // A write that fails half-way: the temporary file stops after 64 bytes.
    put(path("OLD.DAT"), "grid(8)\n");
    // 64 bytes is less than the sample model's text, so the write into the temporary file is cut
    // short and the old file must survive the failure.
    st = save_under_size_limit(model, path("OLD.DAT"), 64);
    ASSERT_FALSE(st.ok()) << "a write cut short";
    EXPECT_EQ(st.error().file, path("OLD.DAT"));
    EXPECT_NE(st.error().message.find("Cannot write"), std::string::npos) << st.error().message;
    EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n");
    // The directory was left with only the two entries made here, so the cut-short temporary file
    // was removed.
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"DIR.DAT", "OLD.DAT"}));
}

TEST_F(ChemicalFileTest, ReadOnlyDirectoryIsAnErrorOnSave) {
    // Root writes into a read-only directory anyway, so the case cannot fail
    // for root; FailedSaveLeavesTheOldFileWhole covers a failing save there.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which ignores directory permissions";
    put(path("OLD.DAT"), "grid(8)\n");
    // The directory is set to r-x, so the target file stays writable but no new entry can be made
    // next to it. The expected "Cannot create" shows that the save creates a new file in the
    // target's directory.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    Status st = save_chemical_file(sample_model(), path("OLD.DAT"));
    // Permissions are restored before any ASSERT, so an early return still leaves the later checks
    // and TearDown a writable directory.
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().message.find("Cannot create"), std::string::npos) << st.error().message;
    EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"OLD.DAT"});
}

// load_into on texts: what the store holds afterwards, as file text.
TEST(LoadInto, MissingKindsGetTheirStartValues) {
    struct Case {
        const char* what;
        const char* file;
        const char* want;
    };
    // Output order follows the kinds, not the input. atom_count is one above the highest atom in
    // chemical, atomlocation or valencelist, so 3, 7 and 2 give 8, 12 gives 13 and 20 gives 21.
    // bondlist atoms 30 and 31 are ignored, so the count stays 1. 32767 + 1 wraps in 16 bits to
    // -32768, and an atom_count written in the file is kept as it is.
    const Case cases[] = {
        {"an empty file is a started store", "",
         "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n"
         "atom_count(1)\n"},
        {"only viewshown missing", "chemical_name(\"X\")\ncommandactive(\"Bond \")\ngrid(1)\natom_count(5)\n",
         "chemical_name(\"X\")\ncommandactive(\"Bond \")\nviewshown(\"Fnt\")\ngrid(1)\n"
         "atom_count(5)\n"},
        {"atom_count from the highest chemical atom",
         "chemical(a(3,\"C\",o(\"s\",1,\"no\",0)))\nchemical(a(7,\"C\",o(\"s\",1,\"no\",0)))\n"
         "chemical(a(2,\"C\",o(\"s\",1,\"no\",0)))\n",
         "chemical_name(\"  \")\nchemical(a(3,\"C\",o(\"s\",1,\"no\",0)))\n"
         "chemical(a(7,\"C\",o(\"s\",1,\"no\",0)))\nchemical(a(2,\"C\",o(\"s\",1,\"no\",0)))\n"
         "commandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(8)\n"},
        {"atom_count from an atomlocation above the chemical atoms",
         "chemical(a(3,\"C\",o(\"s\",1,\"no\",0)))\natomlocation(12,l(0,0,0,1,1,1,1,0),1)\n",
         "chemical_name(\"  \")\nchemical(a(3,\"C\",o(\"s\",1,\"no\",0)))\n"
         "atomlocation(12,l(0,0,0,1,1,1,1,0),1)\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\n"
         "grid(8)\natom_count(13)\n"},
        {"atom_count from a valencelist atom", "valencelist(20,1,4)\n",
         "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n"
         "atom_count(21)\nvalencelist(20,1,4)\n"},
        {"bondlist atoms do not count", "bondlist(1,30,31,\"a\",\"b\",\"c\")\n",
         "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n"
         "atom_count(1)\nbondlist(1,30,31,\"a\",\"b\",\"c\")\n"},
        {"the highest atom 32767 wraps", "valencelist(32767,1,4)\n",
         "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n"
         "atom_count(-32768)\nvalencelist(32767,1,4)\n"},
        {"an atom_count in the file wins over the atoms", "valencelist(9,1,4)\natom_count(2)\n",
         "chemical_name(\"  \")\ncommandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n"
         "atom_count(2)\nvalencelist(9,1,4)\n"},
    };
    for (const Case& c : cases) {
        Result<FactStore> file = parse_chemical_text(c.file, "case");
        ASSERT_TRUE(file.ok()) << c.what << ": " << file.error().message;
        // The target is the full sample model. Each expected text lacks its name, atoms and
        // valence list, so nothing of them survives a load.
        FactStore store = sample_model();
        load_into(store, std::move(*file));
        EXPECT_EQ(fact_lines(store), c.want) << c.what;
    }

    // The start values here and the program's own start facts are one set.
    FactStore loaded;
    loaded.put_start_facts();
    // Grid is removed so the started store lacks a kind. Loading an empty, unstarted FactStore
    // must then supply every start value, including grid.
    loaded.grid.remove_all();  // a store that lost a kind must still load
    load_into(loaded, FactStore{});
    FactStore started;
    started.put_start_facts();
    EXPECT_EQ(fact_lines(loaded), fact_lines(started));
}

TEST(LoadInto, ReplacesTheModelAndBondlistButKeepsEarlierAddfileInFront) {
    FactStore store = sample_model();
    // The old bondlist fact must vanish and the old addfile fact must stay, ahead of the file's
    // own addfile.
    store.bondlist.append(BondList{1, 1, 2, Symbol{"old"}, Symbol{"old"}, Symbol{"\xE5"}});
    store.addfile.append(AddFile{1, "OLD.DAT", 0, 0, 0, 0, 0, 0, 0});

    const std::string file_text =
        "chemical_name(\"New\")\n"
        "chemical(a(1,\"N\",o(\"p\",2,\"no\",0)))\n"
        "atomlocation(1,l(5,5,5,0.7,6.2832,6.2832,6.2832,7),1)\n"
        "commandactive(\"Move \")\n"
        "viewshown(\"Top\")\n"
        "grid(3)\n"
        "atom_count(2)\n"
        "bondlist(2,1,1,\"new\",\"new\",\"\xE3\")\n"
        "addfile(2,\"NEW.DAT\",0,0,0,0,0,0,0)\n";
    Result<FactStore> file = parse_chemical_text(file_text, "NEW.DAT");
    ASSERT_TRUE(file.ok()) << file.error().message;
    load_into(store, std::move(*file));
    EXPECT_EQ(fact_lines(store),
              "chemical_name(\"New\")\n"
              "chemical(a(1,\"N\",o(\"p\",2,\"no\",0)))\n"
              "atomlocation(1,l(5,5,5,0.7,6.2832,6.2832,6.2832,7),1)\n"
              "commandactive(\"Move \")\n"
              "viewshown(\"Top\")\n"
              "grid(3)\n"
              "atom_count(2)\n"
              "bondlist(2,1,1,\"new\",\"new\",\"\xE3\")\n"
              "addfile(1,\"OLD.DAT\",0,0,0,0,0,0,0)\n"
              "addfile(2,\"NEW.DAT\",0,0,0,0,0,0,0)\n")
        << "the old model, valence list, number and bond candidates are gone; old addfile first";
    // Both lookups see atom 1 from the file, so the store's atom index is rebuilt from the loaded
    // facts and not kept from the sample model.
    EXPECT_EQ(store.lobes_of(1).size(), 1u) << "the atom index follows the loaded facts";
    EXPECT_EQ(store.location_of(1)->l.x, 5);
}

// After a redraw the atomlocation list is reversed; the file keeps that
// order and a load brings it back as it was.
TEST(LoadInto, OddRedrawOrderSurvivesSaveAndLoad) {
    FactStore store;
    store.put_start_facts();
    // Atoms 1 to 4 are appended in rising order, so a reversal is plain to see.
    for (int16_t atom = 1; atom <= 4; ++atom) {
        store.atomlocation.append(AtomLocation{atom, L{atom, 0, 0, 1, 1, 1, 1, 0}, 1});
    }
    store.mark_for_drawing();
    store.restore_marks();
    std::vector<int16_t> order;
    for (const AtomLocation& f : store.atomlocation.all()) order.push_back(f.atom);
    ASSERT_EQ(order, (std::vector<int16_t>{4, 3, 2, 1})) << "one redraw reverses the list";

    // The reversed text is parsed and loaded into a started store. operator== equality shows that
    // a load keeps the list in file order rather than sorting it.
    Result<FactStore> file = parse_chemical_text(fact_lines(store), "R.DAT");
    ASSERT_TRUE(file.ok()) << file.error().message;
    FactStore loaded;
    loaded.put_start_facts();
    load_into(loaded, std::move(*file));
    expect_same_store(loaded, store, "file order is store order");
}

}  // namespace
}  // namespace orbi

namespace orbi {
namespace {

// What a path is, for "exactly as before": its type, a link's target, and
// a small regular file's bytes (a huge sparse one by its size only).
std::string what_is(const fs::path& p) {
    // lstat does not follow a link, so a link is described by its target and is never opened.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) return "link to " + fs::read_symlink(p).string();
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (!S_ISREG(st.st_mode)) return "other";
    // The mode keeps all 12 permission and special bits, so any change a failed save made to them
    // shows up.
    std::string mode = " mode " + std::to_string(st.st_mode & 07777);
    // Files above 1 MiB are described by size and mode only, so the 64 GB sparse file is never
    // read.
    if (st.st_size > (1 << 20)) return "file of " + std::to_string(st.st_size) + mode;
    return "file " + file_bytes(p) + mode;
}

TEST_F(ChemicalFileTest, BadFilesAreRefusedAndChangeNothing) {
    enum class Op { load, save };
    struct Case {
        const char* what;
        Op op;
        std::function<void(const fs::path&)> make;  // makes TEMP.DAT
        const char* message;                        // part of the error
        int line;
    };
    const std::string start_lines = "chemical_name(\"  \")\ncommandactive(\"Atom \")\n";
    const Case cases[] = {
        {"a sparse file of 64 GB", Op::load,
         [](const fs::path& p) {
             put(p, "grid(8)\n");
             // A sparse 64 GB file has to be refused by its size before reading, since reading it
             // would take the whole disk's worth of time.
             fs::resize_file(p, std::uintmax_t{64} << 30);
         },
         "too large", 0},
        {"a file of one 200 MB line", Op::load,
         [](const fs::path& p) {
             put(p, "grid(8)\n");
             fs::resize_file(p, std::uintmax_t{200} << 20);  // sparse: NUL bytes, no LF
         },
         "The line is longer than", 2},
        {"a named pipe without a writer", Op::load,
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "device or a pipe", 0},
        {"a named pipe as the save target", Op::save,
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "device or a pipe", 0},
        {"a link to an endless device", Op::load,
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "device or a pipe", 0},
        {"a link to an endless device as the save target", Op::save,
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "device or a pipe", 0},
        {"a dangling link", Op::load, [](const fs::path& p) { fs::create_symlink("NOWHERE.DAT", p); },
         "Cannot open", 0},
        {"a read-only file", Op::save,
         [](const fs::path& p) {
             // The directory stays writable, so refusing this save shows the save checks the
             // target's own permissions before replacing it.
             put(p, "grid(8)\n");
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
         },
         "read-only", 0},
        {"an unknown face", Op::load,
         [&](const fs::path& p) { put(p, start_lines + "viewshown(\"XYZ\")\n"); },
         "Unknown face name \"XYZ\"", 3},
        {"an unknown command", Op::load,
         [&](const fs::path& p) { put(p, "grid(8)\ncommandactive(\"Quit\")\n"); },
         "Unknown command name \"Quit\"", 2},
        {"a command name that differs only in its blank", Op::load,
         [&](const fs::path& p) { put(p, "commandactive(\"Atom\")\n"); }, "Unknown command name", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path temp = dir_ / "TEMP.DAT";
        // The previous case's pipe or link is removed first, because mkfifo and create_symlink
        // fail on an existing name.
        fs::remove(temp);
        c.make(temp);
        const std::string file_before = what_is(temp);
        FactStore store = sample_model();
        const std::string model_before = fact_lines(store);

        // The status starts as success, and only a failure from the chosen operation replaces it,
        // so the ASSERT_FALSE below checks the operation.
        Status st = Ok{};
        if (c.op == Op::load) {
            Result<RepairReport> loaded = load_chemical_file(store, temp.string());
            // For a load, only the error matters here; a successful RepairReport is dropped.
            if (!loaded) st = loaded.error();
        } else {
            st = save_chemical_file(store, temp.string());
        }
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().message.find(c.message), std::string::npos) << st.error().message;
        EXPECT_EQ(st.error().file, temp.string());
        EXPECT_EQ(st.error().line, c.line);
        EXPECT_EQ(fact_lines(store), model_before) << "the model is as it was";
        // what_is is compared again, so a pipe must still be a pipe, a link must keep its target,
        // and a file must keep its bytes and mode.
        EXPECT_EQ(what_is(temp), file_before) << "the file is as it was";
        EXPECT_EQ(names_in(dir_), std::vector<std::string>{"TEMP.DAT"}) << "no temporary file left";
    }
}

// A name longer than any file holds is refused before anything is written,
// rather than cut; the old file stays.
TEST_F(ChemicalFileTest, TextTooLongForAFileIsNotSaved) {
    put(path("OLD.DAT"), "grid(8)\n");
    FactStore model = sample_model();
    // One byte over k_max_text_bytes is refused before the temporary file is made, so the old file
    // and the directory are untouched.
    model.set_chemical_name(Symbol{std::string(k_max_text_bytes + 1, 'n')});
    Status st = save_chemical_file(model, path("OLD.DAT"));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message,
              "The chemical name is longer than 4096 characters, the most a chemical file holds. "
              "Nothing was written.");
    EXPECT_EQ(st.error().file, path("OLD.DAT"));
    EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"OLD.DAT"});

    // Found while the lines are written: the first in file order is named,
    // and the half-written temporary file goes.
    model.set_chemical_name(Symbol{std::string(k_max_text_bytes, 'n')});
    FactStore later = model;
    // Both the element and the bondlist text are over the limit. The error names the element
    // because chemical lines are written before bondlist lines.
    later.chemical.append(
        Chemical{A{3, Symbol{std::string(k_max_text_bytes + 1, 'e')}, O{Symbol{"s"}, 1, Symbol{"no"}, 0}}});
    later.bondlist.append(
        BondList{1, 1, 3, Symbol{"s"}, Symbol{std::string(k_max_text_bytes + 1, 'p')}, Symbol{"p"}});
    st = save_chemical_file(later, path("OLD.DAT"));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(
        st.error().message,
        "The element is longer than 4096 characters, the most a chemical file holds. Nothing was written.");
    EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"OLD.DAT"});

    // The model with a name at the limit saves and reads back, so the limit is inclusive on both
    // sides.
    st = save_chemical_file(model, path("OLD.DAT"));
    ASSERT_TRUE(st.ok()) << "a name at the limit: " << st.error().message;
    EXPECT_TRUE(read_chemical_file(path("OLD.DAT")).ok()) << "and what was written loads";
}

// An atom numbered past the highest a file gives back (the reader's
// repairs would drop it) is not saved: the old file stays.
TEST_F(ChemicalFileTest, AtomsAFileCannotGiveBackAreNotSaved) {
    struct Case {
        const char* what;
        int16_t atom;
        const char* kind;
    };
    // 0 and -32768 are below 1. 32767 would make the derived atom_count wrap to -32768, as the
    // LoadInto wrap case shows, so each of the three is refused before writing.
    for (const Case& c :
         {Case{"chemical 32767", 32767, "chemical"}, Case{"atomlocation -32768", -32768, "atomlocation"},
          Case{"valencelist 0", 0, "valencelist"}}) {
        put(path("OLD.DAT"), "grid(8)\n");
        FactStore model = sample_model();
        // Each case appends the bad atom to a different kind, so the check covers chemical,
        // atomlocation and valencelist alike.
        if (std::string(c.kind) == "chemical")
            model.chemical.append(Chemical{A{c.atom, Symbol{"H"}, O{Symbol{"1s"}, 1, Symbol{"no"}, 0}}});
        else if (std::string(c.kind) == "atomlocation")
            model.atomlocation.append(AtomLocation{c.atom, L{0, 0, 0, 0.3, 0, 0, 0, 1}, 1});
        else
            model.valencelist.append(ValenceList{c.atom, 1, 1});
        Status st = save_chemical_file(model, path("OLD.DAT"));
        ASSERT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.error().message,
                  "The model has an atom numbered " + std::to_string(c.atom) +
                      "; a file gives back atoms 1 to 32766 only (32766 atoms at most), so "
                      "nothing was written.")
            << c.what;
        EXPECT_EQ(file_bytes(path("OLD.DAT")), "grid(8)\n") << c.what;
        EXPECT_EQ(names_in(dir_), std::vector<std::string>{"OLD.DAT"}) << c.what;
    }
    // The highest number a file gives back is saved and read back whole.
    FactStore model = sample_model();
    // 32766 with atom_count 32767 stays inside int16_t, so read_model_file needs no repair and
    // gives back the same text.
    model.chemical.append(Chemical{A{32766, Symbol{"H"}, O{Symbol{"1s"}, 1, Symbol{"no"}, 0}}});
    model.set_atom_count(32767);
    ASSERT_TRUE(save_chemical_file(model, path("TOP.DAT")).ok());
    auto back = read_model_file(path("TOP.DAT"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->repairs.count, 0) << back->repairs.first;
    EXPECT_EQ(fact_lines(back->facts), fact_lines(model));
}

TEST_F(ChemicalFileTest, SavingThroughLinksKeepsThemLinks) {
    fs::create_directories(dir_ / "real");
    put(dir_ / "real" / "M.DAT", "grid(8)\n");
    // TEMP.DAT points to HOP.DAT, which points to real/M.DAT. The save must write the final file
    // and leave both links as links.
    fs::create_symlink("real/M.DAT", dir_ / "HOP.DAT");
    fs::create_symlink("HOP.DAT", dir_ / "TEMP.DAT");
    fs::create_symlink("real/NEW.DAT", dir_ / "DANGLING.DAT");
    const FactStore model = sample_model();

    ASSERT_TRUE(save_chemical_file(model, path("TEMP.DAT")).ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "TEMP.DAT")) << "a chain of links is followed to its end";
    EXPECT_TRUE(fs::is_symlink(dir_ / "HOP.DAT"));
    EXPECT_EQ(file_bytes(dir_ / "real" / "M.DAT"), fact_lines(model));

    // The dangling link's target does not exist yet. Saving creates real/NEW.DAT through the link,
    // and real then holds both files.
    ASSERT_TRUE(save_chemical_file(model, path("DANGLING.DAT")).ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "DANGLING.DAT")) << "a dangling link is written through";
    EXPECT_EQ(file_bytes(dir_ / "real" / "NEW.DAT"), fact_lines(model));
    EXPECT_EQ(names_in(dir_ / "real"), (std::vector<std::string>{"M.DAT", "NEW.DAT"}));

    fs::create_symlink("LOOP_B.DAT", dir_ / "LOOP_A.DAT");
    fs::create_symlink("LOOP_A.DAT", dir_ / "LOOP_B.DAT");
    // Two links point at each other, so no end is ever reached. The save fails and must leave
    // LOOP_A.DAT a link.
    Status loop = save_chemical_file(model, path("LOOP_A.DAT"));
    ASSERT_FALSE(loop.ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "LOOP_A.DAT"));
}

TEST(LoadInto, SavingAndLoadingAgainDoesNotGrowTheFile) {
    FactStore store = sample_model();
    // A bondlist fact is added because load_into replaces bondlist from the file. If it appended
    // instead, each round would add a copy.
    store.bondlist.append(BondList{1, 1, 2, Symbol{"sp3'"}, Symbol{"sp3'"}, Symbol{"\xE5"}});
    const std::string first = fact_lines(store);
    // Each round turns the store into text, parses it and loads it back into the same store. Five
    // rounds would show any fact that grows on reload.
    for (int round = 0; round < 5; ++round) {
        Result<FactStore> file = parse_chemical_text(fact_lines(store), "TEMP.DAT");
        ASSERT_TRUE(file.ok()) << file.error().message;
        load_into(store, std::move(*file));
    }
    EXPECT_EQ(fact_lines(store), first) << "the bond candidate is not doubled";
}

}  // namespace
}  // namespace orbi
