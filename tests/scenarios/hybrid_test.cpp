// The Hybrd command through its keys: the atom list, the Hybrid List, and
// what the chosen hybrid leaves in the saved file.
#include <gtest/gtest.h>

#include "scenario.h"

namespace orbi {
namespace {

using scenario::cells;
using scenario::lines_of;
using scenario::run_keys;

// The file without the command bar's setting, which Hybrd changes.
std::string model_of(const std::string& saved) {
    std::string out;
    // Every other line is kept in order with its newline restored, so two saves that differ only
    // in commandactive compare equal.
    for (const auto& l : lines_of(saved))
        if (l.rfind("commandactive(", 0) != 0) out += l + "\n";
    return out;
}

// Builds the expected chemical records of one atom. Each lobe string is split at its last blank
// into a name and an electron count: (1, "C ", {"2p(z) 1"}) gives chemical(a(1,"C
// ",o("2p(z)",1,"no",0))). Every record ends in "no",0.
std::string chemical_lines(int atom, const std::string& element, const std::vector<std::string>& lobes) {
    std::string out;
    for (const auto& l : lobes) {
        const auto comma = l.rfind(' ');
        out += "chemical(a(" + std::to_string(atom) + ",\"" + element + "\",o(\"" + l.substr(0, comma) +
               "\"," + l.substr(comma + 1) + ",\"no\",0)))\n";
    }
    return out;
}

// Key sequences from the scenario helpers that pick an element in the Atom command. Each case
// below names the symbol that the saved file shows for it.
const char* k_carbon = scenario::k_to_carbon;
const char* k_nitrogen = scenario::k_to_nitrogen;
const char* k_sulphur = scenario::k_to_sulphur;
const char* k_iron = scenario::k_to_iron;
const char* k_platinum = scenario::k_to_platinum;

TEST(Hybrd, ChosenHybridLeavesItsRecordsInTheSavedFile) {
    // Each case places one atom, opens Hybrd, takes atom 1 and a row of the Hybrid List, then
    // saves with W. valencelist holds atom, order and valence from that row: carbon's row 10 lists
    // sp3 with valence 4 and order 1, giving valencelist(1,1,4).
    struct Case {
        const char* what;
        const char* element_keys;
        const char* element;
        const char* row_keys;  // from row 1 of the Hybrid List
        std::vector<std::string> lobes;
        const char* valence;
    };
    // The s-p hybrids of carbon, nitrogen and sulphur save five empty 3d lobes after their own;
    // with appends b to a copy of a.
    const std::vector<std::string> no_d = {"3d(a) 0", "3d(b) 0", "3d(c) 0", "3d(d) 0", "3d(e) 0"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"carbon sp3 (row 10)", k_carbon, "C ", "<down*9>",
         with({"sp3~ 1", "sp3^ 1", "sp3` 1", "sp3' 1"}, no_d), "valencelist(1,1,4)"},
        {"carbon sp2 for a double bond (row 5)", k_carbon, "C ", "<down*4>",
         with(with({"sp2^ 1", "sp2` 1", "sp2' 1"}, no_d), {"2p(z) 1"}), "valencelist(1,2,4)"},
        {"nitrogen sp3 (row 8): the fifth electron on the s lobe", k_nitrogen, "N ", "<down*7>",
         with({"sp3~ 2", "sp3^ 1", "sp3` 1", "sp3' 1"}, no_d), "valencelist(1,1,5)"},
        {"iron d2sp3",
         k_iron,
         "Fe",
         "",
         {"d2sp3' 0", "d2sp3` 0", "d2sp3^ 0", "d2sp3~ 0", "d2sp3+ 0", "d2sp3: 2", "3d(a) 2", "3d(b) 2",
          "3d(d) 2"},
         "valencelist(1,1,3)"},
        {"platinum dsp2",
         k_platinum,
         "Pt",
         "",
         {"dsp2' 0", "dsp2` 0", "dsp2^ 0", "dsp2~ 1", "5d(a) 2", "5d(b) 2", "5d(c) 2", "5d(d) 2", "5d(e) 1"},
         "valencelist(1,2,2)"},
        {"sulphur sp3d2 (row 5)", k_sulphur, "S ", "<down*4>",
         with({"sp3d2' 0", "sp3d2` 0", "sp3d2^ 2", "sp3d2~ 1", "sp3d2+ 1", "sp3d2: 2"}, no_d),
         "valencelist(1,1,6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // After the element keys, Enter and Esc place the atom. H opens Hybrd, the first Enter
        // takes atom 1 from the atom list, and row_keys plus Enter choose the hybrid.
        auto r = run_keys("hybrd",
                          std::string("<cr>A") + c.element_keys + "<cr><esc>H<cr>" + c.row_keys + "<cr>W");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.file("TEMP.DAT"),
                  "chemical_name(\"  \")\n" + chemical_lines(1, c.element, c.lobes) +
                      "commandactive(\"Hybrd\")\nviewshown(\"Fnt\")\ngrid(8)\natom_count(2)\n" + c.valence +
                      "\n");
    }
}

// Each case leaves Hybrd without a choice. The saved model must match a save made with no Hybrd at
// all, apart from the command bar, which must now read Hybrd.
TEST(Hybrd, EscapeAtEveryStepChangesNothing) {
    auto before = run_keys("hybrd-before", std::string("<cr>A") + k_carbon + "<cr><esc>W");
    ASSERT_EQ(before.status, 0) << before.err;
    struct Case {
        const char* what;
        const char* keys;
    };
    // <up> from row 1 lands on the header, and 15 downs pass carbon's 14 rows onto a blank one.
    // Enter on either, like a typed X, chooses nothing.
    const Case cases[] = {
        {"Esc in the atom list", "H<esc>"},
        {"Esc in the Hybrid List", "H<cr><esc>"},
        {"Enter on the Hybrid List's header", "H<cr><up><cr>"},
        {"a typed key in the Hybrid List", "H<cr>X"},
        {"Enter on an empty row below the list", "H<cr><down*15><cr>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = run_keys("hybrd-esc", std::string("<cr>A") + k_carbon + "<cr><esc>" + c.keys + "W");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(model_of(r.file("TEMP.DAT")), model_of(before.file("TEMP.DAT")));
        EXPECT_NE(r.file("TEMP.DAT").find("commandactive(\"Hybrd\")"), std::string::npos);
    }
    auto esc = run_keys("hybrd-esc-screen", std::string("<cr>A") + k_carbon + "<cr><esc>H<esc>");
    // After Esc, row 3 of the atom list reads ">0 1 C": the 0 lands at the highlight's cursor,
    // ahead of atom 1's entry.
    EXPECT_EQ(cells(lines_of(esc.file("screen.txt"))[3], 3, 8), ">0 1 C  ")
        << "the 0 of the escaped menu is written where the highlight left the cursor";
}

TEST(Hybrd, KindTheTableDoesNotKnowKeepsItsValenceAndSaysSo) {
    // Hydrogen's only row is "s": the valence is stored, the hybrid fails.
    auto r = run_keys("hybrd-h", "<cr>A<cr><esc>H<cr><cr>W");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.file("TEMP.DAT").find("valencelist(1,1,1)\n"), std::string::npos) << r.file("TEMP.DAT");
    EXPECT_NE(r.file("TEMP.DAT").find("o(\"1s\",1,\"no\",0)"), std::string::npos) << "the orbitals stay";
    EXPECT_EQ(cells(lines_of(r.file("screen.txt"))[4], 3, 21), " Can not make hybrid ");
}

TEST(Hybrd, ListsAndStartRows) {
    // Helium has no bonding options: the Hybrid List is its header alone.
    auto he = run_keys("hybrd-he", "<cr>A<right*17><cr><esc>H<cr><dump:list><cr>W");
    ASSERT_EQ(he.status, 0) << he.err;
    auto list = lines_of(he.file("list.txt"));
    EXPECT_EQ(cells(list[3], 21, 37), "        Name  Valence  Order  Radius ");
    EXPECT_EQ(cells(list[4], 21, 20), ">                   ") << "nothing under the header";
    EXPECT_EQ(he.file("TEMP.DAT").find("valencelist"), std::string::npos);

    // Carbon's fourteen rows, the highlight on the first.
    auto c = run_keys("hybrd-c-list", std::string("<cr>A") + k_carbon + "<cr><esc>H<cr><dump:list>");
    ASSERT_EQ(c.status, 0) << c.err;
    auto rows = lines_of(c.file("list.txt"));
    // Carbon's rows run from screen row 4 to row 17, row 18 is blank, and the bottom row holds the
    // list's prompt.
    EXPECT_EQ(cells(rows[4], 21, 36), ">  1   sp2_3     4      1     0.7   ");
    EXPECT_EQ(cells(rows[13], 21, 36), "  10     sp3     4      1     0.772 ");
    EXPECT_EQ(cells(rows[17], 21, 36), "  14       p     4      3     0.6   ");
    EXPECT_EQ(cells(rows[18], 21, 36), std::string(36, ' '));
    EXPECT_EQ(cells(rows[24], 0, 43), "Select Hybrid (use escape for no selection)");

    // Iron hybridized d2sp3 has a line longer than the window: it wraps and
    // pushes carbon's line down. The highlight starts on carbon, the first
    // atom whose first record is still a pure orbital, and Enter takes it.
    auto fe =
        run_keys("hybrd-wrap", std::string("<cr>A") + k_iron + "<cr><up*2><right*6><cr><esc>H<cr><cr>H" +
                                   "<dump:atoms><cr><down*9><cr>W");
    ASSERT_EQ(fe.status, 0) << fe.err;
    // The second atom, chosen with <up*2><right*6>, is carbon. Iron first gets row 1, d2sp3; the
    // second H opens the atom list dumped here, where iron's wrapped record pushes carbon to row
    // 5. Enter and <down*9> then give carbon its sp3 row 10.
    auto atoms = lines_of(fe.file("atoms.txt"));
    EXPECT_EQ(cells(atoms[3], 3, 10), "   1 Fe   ");
    EXPECT_EQ(cells(atoms[4], 3, 8), ",3d(d)2,") << "the end of iron's line, wrapped";
    EXPECT_EQ(cells(atoms[5], 3, 10), ">  2 C    ") << "the highlight starts on carbon";
    EXPECT_NE(fe.file("TEMP.DAT").find("chemical(a(2,\"C \",o(\"sp3~\",1,\"no\",0)))"), std::string::npos);
    EXPECT_NE(fe.file("TEMP.DAT").find("valencelist(2,1,4)\nvalencelist(1,1,3)\n"), std::string::npos)
        << "the newest valence first";
}

}  // namespace
}  // namespace orbi
