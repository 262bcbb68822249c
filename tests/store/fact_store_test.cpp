// Start facts, queries, the replacement idioms and clearing the model.
#include "store/fact_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/private_store.h"
#include "store_printers.h"

namespace orbi {
namespace {

// Builds one chemical fact: element symbol "C", lobe `name`, electrons 1, bond_state "no" and
// partner 0. It is used both to fill the chemical list and as the expected value from lobes_of, so
// the two sides are built identically.
Chemical lobe(int16_t atom, const char* name) {
    return Chemical{A{atom, Symbol{"C"}, O{Symbol{name}, 1, Symbol{"no"}, 0}}};
}

// Only atom and x vary, with y and z at 0 and mark 1; the replace tests read x back to tell an old
// position from a new one.
AtomLocation location(int16_t atom, int16_t x) {
    return AtomLocation{atom, L{x, 0, 0}, 1};
}

// Reduces the facts to their atom numbers in list order, so order checks compare short vectors
// such as {2, 1, 3}.
std::vector<int16_t> atoms_of(const std::vector<AtomLocation>& facts) {
    std::vector<int16_t> out;
    for (const AtomLocation& f : facts) out.push_back(f.atom);
    return out;
}

// A model with at least one fact of every kind, two of chemical_name.
FactStore populated_model() {
    FactStore s;
    // Start facts come first so the single-value kinds exist before anything else is added.
    s.put_start_facts();
    s.chemical_name.append(ChemicalName{Symbol{"second"}});
    // The name appended above is second, so this replaces only the start blank name, leaving WATER
    // then second; the clear test needs that second name.
    s.set_chemical_name(Symbol{"WATER"});
    s.chemical.append(lobe(1, "s"));
    s.chemical.append(lobe(2, "s"));
    s.atomlocation.append(location(1, 10));
    s.atomlocation.append(location(2, 20));
    s.number.prepend(Number{3});
    s.bondlist.prepend(BondList{1, 1, 2, Symbol{"s"}, Symbol{"s"}, Symbol{"\xE5"}});
    s.valencelist.prepend(ValenceList{1, 1, 1});
    s.addfile.append(AddFile{1, "x", 2, 3, 4, 0.5, 1.5, 2.5, 5});
    // Replaces the start count of 1 with 3, so the clear test can show that atom_count is left
    // untouched.
    s.set_atom_count(3);
    return s;
}

TEST(FactStore, StartFactsAreTheFiveSingleValues) {
    FactStore s;
    // A default-constructed store holds no facts, so every current_* accessor gives a value that
    // tests false.
    EXPECT_FALSE(s.current_command()) << "nothing before start";
    EXPECT_FALSE(s.current_face());
    EXPECT_FALSE(s.current_option_bits());
    EXPECT_FALSE(s.current_atom_count());
    EXPECT_FALSE(s.current_chemical_name());

    // Exactly one fact of each of the five single-value kinds is expected afterwards.
    s.put_start_facts();
    EXPECT_EQ(s.commandactive.all(), (std::vector{CommandActive{Symbol{"Atom "}}}));
    EXPECT_EQ(s.viewshown.all(), (std::vector{ViewShown{Symbol{"Fnt"}}}));
    EXPECT_EQ(s.atom_count.all(), (std::vector{AtomCount{1}}));
    EXPECT_EQ(s.chemical_name.all(), (std::vector{ChemicalName{Symbol{"  "}}}));
    EXPECT_EQ(s.grid.all(), (std::vector{Grid{8}}));
    EXPECT_TRUE(s.chemical.empty() && s.atomlocation.empty() && s.number.empty() && s.bondlist.empty() &&
                s.valencelist.empty() && s.addfile.empty())
        << "all other kinds start empty";

    EXPECT_EQ(s.current_command(), Symbol{"Atom "});
    EXPECT_EQ(s.current_face(), Symbol{"Fnt"});
    // The option bits are read from the grid fact, so the start grid of 8 comes back as 8.
    EXPECT_EQ(s.current_option_bits(), 8);
    EXPECT_EQ(s.current_atom_count(), 1);
    EXPECT_EQ(s.current_chemical_name(), Symbol{"  "});
}

TEST(FactStore, SymbolsAreEqualExactlyWhenTheirTextsAre) {
    std::string typed = "sp";
    typed += "3'";  // built at run time, as typed text is
    struct Case {
        const char* what;
        Symbol a, b;
        bool equal;
    };
    // The texts are 15 and 16 bytes, so the cases cover both ways a Symbol can hold its text. The
    // zero byte is part of the length, so "a\0b" (3 bytes) differs from "a".
    const Case cases[] = {
        {"same text from different sources", Symbol{typed}, Symbol{"sp3'"}, true},
        {"different text", Symbol{"sp3'"}, Symbol{"sp3''"}, false},
        {"trailing blank counts", Symbol{"Atom "}, Symbol{"Atom"}, false},
        {"case counts", Symbol{"Fnt"}, Symbol{"FNT"}, false},
        {"empty texts", Symbol{""}, Symbol{}, true},
        {"CP437 bytes", Symbol{"\xE5"}, Symbol{std::string(1, '\xE5')}, true},
        {"fifteen bytes, the most kept in place", Symbol{"123456789012345"}, Symbol{"123456789012345"}, true},
        {"sixteen bytes, kept on the heap", Symbol{"1234567890123456"}, Symbol{"1234567890123456"}, true},
        {"in place against on the heap", Symbol{"123456789012345"}, Symbol{"1234567890123456"}, false},
        {"long texts differing at the end", Symbol{std::string(300, 'x') + "a"},
         Symbol{std::string(300, 'x') + "b"}, false},
        {"a zero byte inside", Symbol{std::string("a\0b", 3)}, Symbol{"a"}, false},
    };
    // Each case is checked three ways: Symbol against Symbol, Symbol against a plain text, and the
    // three-way comparison giving zero. All three must agree.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.a == c.b.text(), c.equal) << c.what << " (against text)";
        EXPECT_EQ(c.a <=> c.b == 0, c.equal) << c.what << " (ordering)";
    }
}

// Copies, moves and assignments between short (in place) and long (heap)
// texts keep every text and leave a moved-from symbol empty; the sanitizer
// build checks that nothing leaks or is freed twice.
TEST(FactStore, SymbolsKeepTheirTextThroughCopiesAndMoves) {
    // At 40 bytes, and with a 20-byte target, the loops cover in place over in place, in place
    // over heap, heap over in place and heap over heap.
    const std::string long_text(40, 'L');
    for (const std::string& from : {std::string("sp3'"), long_text}) {
        for (const std::string& to : {std::string("no"), std::string(20, 'T')}) {
            Symbol a{from};
            Symbol b{to};
            b = a;
            EXPECT_EQ(b.text(), from) << from << " copied over " << to;
            Symbol c{to};
            c = std::move(a);
            EXPECT_EQ(c.text(), from) << from << " moved over " << to;
            EXPECT_EQ(a.text(), "") << "moved from " << from;
            Symbol d(c);
            Symbol e(std::move(c));
            EXPECT_EQ(d, e) << from;
            // Self-assignment goes through a const reference. The text must survive it, whether it
            // is held in place or on the heap.
            const Symbol& itself = e;
            e = itself;
            EXPECT_EQ(e.text(), from) << from << " assigned to itself";
        }
    }
    // "C " sorts before "Cl" because the blank is a smaller byte than 'l'.
    EXPECT_LT(Symbol{"C "}, Symbol{"Cl"});
    // The second byte is above 0x7F, so it would sort first if bytes were compared as signed char.
    EXPECT_LT(Symbol{"\x7F"}, Symbol{"\xE5"}) << "bytes compare unsigned";
}

// The set idioms remove every fact of the kind, so a loaded file with two of
// them ends up with one.
TEST(FactStore, SetIdiomsLeaveOnlyTheNewValue) {
    FactStore s;
    s.put_start_facts();
    // A second fact is appended to each single-value kind, as a loaded file could hold, so every
    // set call below must remove two facts.
    s.commandactive.append(CommandActive{Symbol{"Bond "}});
    s.viewshown.append(ViewShown{Symbol{"Top"}});
    s.grid.append(Grid{1});
    s.atom_count.append(AtomCount{7});

    s.set_command(Symbol{"Hybrd"});
    s.set_face(Symbol{"Bak"});
    // 16 + 2 gives the expected Grid{18}.
    s.set_grid(16 + 2);
    s.set_atom_count(5);
    EXPECT_EQ(s.commandactive.all(), (std::vector{CommandActive{Symbol{"Hybrd"}}}));
    EXPECT_EQ(s.viewshown.all(), (std::vector{ViewShown{Symbol{"Bak"}}}));
    EXPECT_EQ(s.grid.all(), (std::vector{Grid{18}}));
    EXPECT_EQ(s.atom_count.all(), (std::vector{AtomCount{5}}));

    FactStore empty;
    // On a store with no commandactive fact, set simply adds one.
    empty.set_command(Symbol{"Clear"});
    EXPECT_EQ(empty.current_command(), Symbol{"Clear"}) << "set works on an empty kind too";
}

// The remove-first idioms replace only the first fact and fail, changing
// nothing, when the kind is empty.
TEST(FactStore, RemoveFirstIdiomsReplaceTheFirstOrFail) {
    FactStore s;
    s.chemical_name.append(ChemicalName{Symbol{"A"}});
    s.chemical_name.append(ChemicalName{Symbol{"B"}});
    // Returns true because a first name existed; "A" becomes "C" in first place and "B" is kept.
    EXPECT_TRUE(s.set_chemical_name(Symbol{"C"}));
    EXPECT_EQ(s.chemical_name.all(), (std::vector{ChemicalName{Symbol{"C"}}, ChemicalName{Symbol{"B"}}}));

    s.atom_count.append(AtomCount{5});
    s.atom_count.append(AtomCount{9});
    // Adds one to the first count only: 5 becomes 6, and 9 stays.
    EXPECT_TRUE(s.raise_atom_count());
    EXPECT_EQ(s.atom_count.all(), (std::vector{AtomCount{6}, AtomCount{9}}));
    // set_atom_count removes both counts, leaving only 32767. Raising that as a 16-bit value wraps
    // to -32768.
    s.set_atom_count(32767);
    EXPECT_TRUE(s.raise_atom_count());
    EXPECT_EQ(s.current_atom_count(), -32768) << "the count wraps at 16 bits";

    FactStore bare;
    bare.put_start_facts();
    bare.chemical_name.remove_all();
    bare.atom_count.remove_all();
    // A whole-store copy, so equality below checks that neither failing call touched any list.
    const FactStore before = bare;
    EXPECT_FALSE(bare.set_chemical_name(Symbol{"X"}));
    EXPECT_FALSE(bare.raise_atom_count());
    EXPECT_EQ(bare, before) << "a failed replacement changes nothing";
}

TEST(FactStore, ReplaceAtomlocationRemovesTheAtomsFirstFactThenAdds) {
    FactStore s;
    // Atoms 1, 2 and 3 at x = 1, 2 and 3.
    for (int16_t n = 1; n <= 3; ++n) s.atomlocation.append(location(n, n));

    // The prepend form removes atom 2's fact and puts the new one in front: {1, 2, 3} becomes {2,
    // 1, 3}.
    EXPECT_TRUE(s.replace_atomlocation_prepend(location(2, 200)));
    EXPECT_EQ(atoms_of(s.atomlocation.all()), (std::vector<int16_t>{2, 1, 3}));
    EXPECT_EQ(s.location_of(2)->l.x, 200);

    // The append form removes atom 1's fact and adds the new one at the back: {2, 1, 3} becomes
    // {2, 3, 1}.
    EXPECT_TRUE(s.replace_atomlocation_append(location(1, 100)));
    EXPECT_EQ(atoms_of(s.atomlocation.all()), (std::vector<int16_t>{2, 3, 1}));
    EXPECT_EQ(s.location_of(1)->l.x, 100);

    // A second fact of the same atom: only the first in list order is replaced.
    s.atomlocation.append(location(3, 31));
    // The list is now atoms 2, 3, 1, 3 with x values 200, 3, 100, 31. Only the first atom 3 fact
    // (x 3) is removed, and x 300 goes in front.
    EXPECT_TRUE(s.replace_atomlocation_prepend(location(3, 300)));
    std::vector<int16_t> xs;
    for (const AtomLocation& f : s.atomlocation.all()) xs.push_back(f.l.x);
    EXPECT_EQ(xs, (std::vector<int16_t>{300, 200, 100, 31}));

    const FactStore before = s;
    // Atom 9 has no position, so both forms return false.
    EXPECT_FALSE(s.replace_atomlocation_prepend(location(9, 0))) << "atom without a position";
    EXPECT_FALSE(s.replace_atomlocation_append(location(9, 0))) << "atom without a position";
    EXPECT_EQ(s, before);
}

TEST(FactStore, ClearModelEmptiesTheModelKindsOnly) {
    FactStore s = populated_model();
    const FactStore before = s;
    // An ASSERT is used so the name check below can rely on there being two names.
    ASSERT_EQ(s.chemical_name.size(), 2u);

    // The first name is reset to the blank start name "  ", and the second name survives.
    EXPECT_TRUE(s.clear_model_facts());
    EXPECT_EQ(s.chemical_name.all(),
              (std::vector{ChemicalName{Symbol{"  "}}, ChemicalName{Symbol{"second"}}}))
        << "only the first name is replaced";
    EXPECT_TRUE(s.chemical.empty()) << "chemical";
    EXPECT_TRUE(s.atomlocation.empty()) << "atomlocation";
    EXPECT_TRUE(s.valencelist.empty()) << "valencelist";
    EXPECT_TRUE(s.number.empty()) << "number";
    // Atom 1 had both a lobe and a position from populated_model, so lobes_of and location_of must
    // now find nothing.
    EXPECT_TRUE(s.lobes_of(1).empty()) << "the atom index is emptied too";
    EXPECT_FALSE(s.location_of(1)) << "the atom index is emptied too";
    EXPECT_EQ(s.bondlist, before.bondlist) << "bondlist stays";
    EXPECT_EQ(s.atom_count, before.atom_count) << "atom_count stays";
    EXPECT_EQ(s.commandactive, before.commandactive) << "commandactive stays";
    EXPECT_EQ(s.viewshown, before.viewshown) << "viewshown stays";
    EXPECT_EQ(s.grid, before.grid) << "grid stays";
    EXPECT_EQ(s.addfile, before.addfile) << "addfile stays";
}

TEST(FactStore, ClearOnAnEmptyModelLeavesOneBlankName) {
    FactStore s;
    s.put_start_facts();
    EXPECT_TRUE(s.clear_model_facts());
    // A second clear still succeeds, because the first clear left a chemical_name in place.
    EXPECT_TRUE(s.clear_model_facts());
    EXPECT_EQ(s.chemical_name.all(), (std::vector{ChemicalName{Symbol{"  "}}}));

    s.chemical_name.remove_all();
    s.chemical.append(lobe(1, "s"));
    const FactStore before = s;
    // With no name at all, the clear fails before emptying anything, so the chemical fact appended
    // above also stays.
    EXPECT_FALSE(s.clear_model_facts()) << "no chemical_name: the clear fails";
    EXPECT_EQ(s, before) << "and changes nothing";
}

TEST(FactStore, CopiesAreIndependentStores) {
    // The original is kept on the heap so that reset() can destroy it while the copy lives on.
    // Reads through the copy's atom index afterwards must not reach the original's memory.
    auto original = std::make_unique<FactStore>(populated_model());
    FactStore copy = *original;
    copy.set_command(Symbol{"View "});
    // This succeeds because atom 2 has a position in populated_model.
    copy.replace_atomlocation_prepend(location(2, 99));
    EXPECT_EQ(original->current_command(), Symbol{"Atom "});
    EXPECT_EQ(original->location_of(2)->l.x, 20);

    original.reset();
    EXPECT_EQ(copy.location_of(2)->l.x, 99) << "the copy's index outlives the original";
    EXPECT_EQ(copy.lobes_of(1), (std::vector{lobe(1, "s")}));
}

// The undo history keeps to a bound in bytes, so the measure must see what
// the lists really hold: their slots, and texts kept on the heap.
TEST(FactStore, BytesAreWhatTheListsHold) {
    FactStore s;
    const std::size_t empty = s.bytes();
    // Empty lists add nothing to the object's own size.
    EXPECT_EQ(empty, sizeof(FactStore)) << "empty lists hold no heap";

    constexpr int n = 5000;
    // 5000 lobes spread over atoms 1 to 100. "sp3" is short enough to be kept in place, so it adds
    // no heap text.
    for (int i = 0; i < n; ++i) s.chemical.append(lobe(static_cast<int16_t>(i % 100 + 1), "sp3"));
    const std::size_t lobes = s.bytes() - empty;
    EXPECT_GE(lobes, n * sizeof(Chemical)) << "every fact's slot";
    // With S = sizeof(Chemical), the lobe bytes must lie between 5000·S and 10000·S.
    EXPECT_LE(lobes, 2 * n * sizeof(Chemical)) << "slots grow by whole chunks, not by doubling";

    const std::string long_text(1000, 'x');
    s.chemical_name.prepend(ChemicalName{Symbol{long_text}});
    s.addfile.append(AddFile{1, long_text, 2, 3, 4, 0.5, 1.5, 2.5, 5});
    // Two 1000-byte texts, one in a Symbol and one in AddFile's string, must each add at least
    // their length.
    EXPECT_GE(s.bytes() - empty - lobes, 2 * long_text.size()) << "texts on the heap count";

    FactStore copy = s;
    EXPECT_GE(copy.bytes(), s.bytes() - 2 * long_text.size() - lobes) << "a copy holds what it copied";
    // The copy may hold less than s, having no unused capacity, but never more.
    EXPECT_LE(copy.bytes(), s.bytes()) << "and no spare room it was not asked for";
    s.chemical.remove_all();
    s.chemical_name.remove_all();
    s.addfile.remove_all();
    // After every list is emptied, bytes() falls back exactly to sizeof(FactStore).
    EXPECT_EQ(s.bytes(), empty) << "emptied lists give their heap back";
}

TEST(PrivateStore, StartsEmptyAndFindsTheNewestMoveFirst) {
    PrivateStore p;
    EXPECT_FALSE(p.mouse);
    EXPECT_TRUE(p.pending_moves.empty());

    // Moves are prepended, so the atom 3 move, added last, comes first.
    p.pending_moves.prepend(PendingMove{2, "s", "px"});
    p.pending_moves.prepend(PendingMove{3, "s", "px"});
    // The predicate matches both moves, so only list order decides which one find_first returns.
    auto by_lobes = [](const PendingMove& m) { return m.lobe1 == "s" && m.lobe2 == "px"; };
    EXPECT_EQ(p.pending_moves.find_first(by_lobes), (PendingMove{3, "s", "px"}));
    p.pending_moves.remove_all();
    EXPECT_FALSE(p.pending_moves.find_first(by_lobes));
}

}  // namespace
}  // namespace orbi
