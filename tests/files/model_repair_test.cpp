// Files holding what no command leaves behind load repaired: each repair,
// how they are counted, the line of the first, and the store check after.
#include "files/model_repair.h"

#include <gtest/gtest.h>

#include <string>

#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "store/store_invariants.h"

namespace orbi {
namespace {

// Two bonded atoms, every kind a model of the program has: lines 1 to 10.
const std::string k_name = "chemical_name(\"W\")\n";
// k_c names atom 2 as its partner and k_h names atom 1, so the two lobes are bonded to each other;
// k_c_free is carbon's unbonded second lobe.
const std::string k_c = "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",2)))\n";
const std::string k_c_free = "chemical(a(1,\"C \",o(\"sp3''\",1,\"no\",0)))\n";
const std::string k_h = "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n";
const std::string k_at1 = "atomlocation(1,l(0,0,0,0.77,6.2832,6.2832,6.2832,1537),1)\n";
const std::string k_at2 = "atomlocation(2,l(0,1091,0,0.37,1,2,3,3848),1)\n";
const std::string k_settings = "commandactive(\"Atom \")\nviewshown(\"Fnt\")\ngrid(8)\n";
// atom_count(3) is one above the highest atom, 2. In the case "atom_count at the highest atom", a
// value of 2 is raised to exactly this.
const std::string k_count = "atom_count(3)\n";
const std::string k_valence = "valencelist(1,1,4)\n";
const std::string k_model = k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + k_settings + k_count + k_valence;

// The store a load into a started store leaves, as file text.
std::string loaded_text(FactStore&& facts) {
    FactStore store;
    store.put_start_facts();
    load_into(store, std::move(facts));
    // Every case's result, repaired or not, must also pass the store check once loaded.
    for (const std::string& p : store_problems(store, PrivateStore{})) ADD_FAILURE() << "store check: " << p;
    return fact_lines(store);
}

// Each case gives the file text, the loaded store expected after repair, the number of repairs,
// and the line and message of the first. A first_line of 0 and an empty message mean no repair was
// made.
TEST(ModelRepair, EachInconsistencyIsRepairedCountedAndTheFirstNamed) {
    struct Case {
        const char* what;
        std::string file;
        std::string want;  // the loaded store
        int count;
        int first_line;
        std::string first;
    };
    const Case cases[] = {
        {"a model as the program leaves it", k_model, k_model, 0, 0, ""},
        {"a number and a bondlist of a running Bond command",
         k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + k_settings + "number(2)\n" + k_count +
             "bondlist(1,1,2,\"sp3''\",\"1s\",\"\xE5\")\n" + k_valence,
         k_model, 2, 10, "A number fact belongs to a running Bond command; it was dropped."},
        {"atom_count at the highest atom",
         k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + k_settings + "atom_count(2)\n" + k_valence, k_model,
         1, 10, "The atom_count 2 is not above the highest atom, 2; it was raised to 3."},
        {"atom_count below 1 in a file without atoms", k_name + k_settings + "atom_count(-4)\n",
         k_name + k_settings + "atom_count(1)\n", 1, 5,
         "The atom_count -4 is not above the highest atom, 0; it was raised to 1."},
        {"partners that name no atom: freed, electrons kept, in their place",
         k_name + k_c + "chemical(a(1,\"C \",o(\"sp3''\",1,\"\xE5\",-1)))\n" +
             "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",7)))\n" + k_at1 + k_at2 + k_settings + k_count +
             k_valence,
         k_name + k_c + k_c_free + "chemical(a(2,\"H \",o(\"1s\",1,\"no\",0)))\n" + k_at1 + k_at2 +
             k_settings + k_count + k_valence,
         2, 3,
         "The lobe \"sp3''\" of atom 1 is bonded to atom -1, which does not exist; the lobe was freed."},
        {"an atom placed twice keeps its first position",
         k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + "atomlocation(1,l(9,9,9,1,1,1,1,1),1)\n" +
             k_settings + k_count + k_valence,
         k_model, 1, 7, "Atom 1 is placed twice; this later atomlocation was dropped."},
        {"atom numbers below 1 and the atom 32767, which leaves no next number",
         k_name + "chemical(a(0,\"O \",o(\"2s\",2,\"no\",0)))\n" + k_c + k_c_free + k_h +
             "chemical(a(32767,\"O \",o(\"2s\",2,\"no\",0)))\n" + k_at1 + k_at2 +
             "atomlocation(-3,l(0,0,0,1,1,1,1,1),1)\n" + k_settings + k_count + k_valence +
             "valencelist(0,1,4)\n",
         k_model, 4, 2, "Atom numbers start at 1; this chemical fact of atom 0 was dropped."},
        {"an atomlocation and a valencelist of an atom without orbitals",
         k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + "atomlocation(5,l(0,0,0,1,1,1,1,1),1)\n" +
             k_settings + "atom_count(6)\n" + k_valence + "valencelist(5,1,4)\n",
         k_name + k_c + k_c_free + k_h + k_at1 + k_at2 + k_settings + "atom_count(6)\n" + k_valence, 2, 7,
         "Atom 5 has no orbitals (no chemical fact); this atomlocation fact was dropped."},
        {"a second fact of each single-valued kind", k_model + k_name + k_settings + k_count, k_model, 5, 12,
         "Only the first chemical_name fact is kept; this one was dropped."},
        {"the first repair is the one of the earliest line, blank lines counted",
         "\nvalencelist(4,1,1)\n\n" + k_model + "number(1)\n", k_model, 2, 2,
         "Atom 4 has no orbitals (no chemical fact); this valencelist fact was dropped."},
        {"a partner whose only chemical fact had a bad atom number is freed too",
         k_name +
             "chemical(a(1,\"C \",o(\"sp3'\",1,\"\xE5\",-7)))\nchemical(a(-7,\"C "
             "\",o(\"s\",1,\"\xE5\",1)))\n" +
             k_settings,
         k_name + "chemical(a(1,\"C \",o(\"sp3'\",1,\"no\",0)))\n" + k_settings + "atom_count(2)\n", 2, 2,
         "The lobe \"sp3'\" of atom 1 is bonded to atom -7, which does not exist; the lobe was freed."},
        {"a lobe name from the file is shown escaped",
         k_name + "chemical(a(1,\"C \",o(\"\x1B[2J\",1,\"\xE5\",9)))\n" + k_settings,
         k_name + "chemical(a(1,\"C \",o(\"\x1B[2J\",1,\"no\",0)))\n" + k_settings + "atom_count(2)\n", 1, 2,
         "The lobe \"\\x1B[2J\" of atom 1 is bonded to atom 9, which does not exist; the lobe was freed."},
        {"an atom whose only line is in a loose form is as much there as any other",
         k_name + k_c + "chemical( a(2, \"H \", o(\"1s\",1,\"\xE5\",1)) )\r\n" + k_settings,
         k_name + k_c + k_h + k_settings + "atom_count(3)\n", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // read_model_text parses and repairs in one call; its result carries both the repaired
        // facts and the RepairReport.
        Result<ModelFile> file = read_model_text(c.file, "R.DAT");
        ASSERT_TRUE(file.ok()) << file.error().message;
        const RepairReport report = file->repairs;
        EXPECT_EQ(report.count, c.count);
        EXPECT_EQ(report.first_line, c.first_line);
        EXPECT_EQ(report.first, c.first);
        EXPECT_EQ(loaded_text(std::move(file->facts)), c.want);

        // The same facts repaired without the reader's census, from a walk
        // over them, come out the same.
        ChemicalTextReader reader("R.DAT");
        // This second path parses only. The reader's finish leaves the facts unrepaired, and
        // repair_model then finds the same repairs by walking the facts, taking line numbers from
        // source_lines. Only the count, the message and the loaded text are compared; first_line
        // is not.
        reader.take(c.file);
        Result<FactStore> parsed = reader.finish();
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        const RepairReport walked = repair_model(*parsed, reader.source_lines());
        EXPECT_EQ(walked.count, c.count) << "without the census";
        EXPECT_EQ(walked.first, c.first) << "without the census";
        EXPECT_EQ(loaded_text(std::move(*parsed)), c.want) << "without the census";

        // What a repair leaves, written, needs no repair.
        Result<ModelFile> again = read_model_text(c.want, "AGAIN.DAT");
        ASSERT_TRUE(again.ok()) << again.error().message;
        EXPECT_EQ(again->repairs.count, 0) << again->repairs.first;
    }
}

// The summary uses the singular with a colon for one repair, and the plural with "; the first:"
// for more. The line numbers 7 and 3 do not appear in either text.
TEST(ModelRepair, SummaryCountsTheRepairsAndNamesTheFirst) {
    RepairReport one{1, "Atom 1 is placed twice; this later atomlocation was dropped.", 7};
    EXPECT_EQ(
        repair_summary(one),
        "The file was loaded with 1 repair: Atom 1 is placed twice; this later atomlocation was dropped.");
    RepairReport many{12, "A number fact belongs to a running Bond command; it was dropped.", 3};
    EXPECT_EQ(repair_summary(many),
              "The file was loaded with 12 repairs; the first: A number fact belongs to a running Bond "
              "command; it was dropped.");
}

// The line of each fact, kinds interleaved and runs broken by blank lines.
TEST(ModelRepair, SourceLinesFollowTheFile) {
    ChemicalTextReader reader("L.DAT");
    reader.take(
        "grid(8)\nvalencelist(1,1,1)\nvalencelist(2,1,1)\n\nvalencelist(3,1,1)\ngrid(9)\n"
        "valencelist(4,1,1)");
    ASSERT_TRUE(reader.finish().ok());
    const SourceLines& lines = reader.source_lines();
    constexpr std::size_t k_grid = 5, k_valence = 9;
    struct Case {
        std::size_t kind, index;
        int line;
    };
    const Case cases[] = {{k_grid, 0, 1},    {k_grid, 1, 6},    {k_valence, 0, 2}, {k_valence, 1, 3},
                          {k_valence, 2, 5}, {k_valence, 3, 7}, {k_valence, 4, 0}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(lines.line_of(c.kind, c.index), c.line) << "kind " << c.kind << ", fact " << c.index;
}

}  // namespace
}  // namespace orbi
