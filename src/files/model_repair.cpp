/*
 * Applies the seven repairs of model_repair.h to a freshly parsed FactStore, one kind's list at a
 * time, and reports them. A step that changes a list empties and refills it, or rebuilds it
 * through rewrite. Each dropped or changed fact is passed to Repairs by its index as read, and
 * Repairs maps kind and index to a source line and keeps the sentence for the earliest one. The
 * chemical step returns the set of existing atoms, and the atomlocation, valencelist and
 * atom_count steps test against that set, so it must run before them.
 */
#include "files/model_repair.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/untrusted_text.h"
#include "store/atom_numbers.h"
#include "store/fact_kinds.h"

namespace orbi {
namespace {

template <class Fact>
std::string kind_of() {
    return std::string(fact_kinds::names[fact_kinds::index_of<Fact>]);
}

// Counts repairs and keeps the one of the earliest line. The sentence is
// made only for a repair that may be shown, so a file with thousands of
// repairs does not build thousands of texts.
class Repairs {
public:
    explicit Repairs(const SourceLines& lines) : lines_(lines) {}

    template <class Fact, class Describe>
    void note(std::size_t index, Describe&& describe) {
        const int line = lines_.line_of(fact_kinds::index_of<Fact>, index);
        // Lines are compared rather than call order, because steps run kind by kind and a later
        // step can note an earlier line. On equal lines the first note stays, and describe runs
        // only when its repair becomes the earliest so far.
        if (report.count == 0 || line < report.first_line) {
            report.first = describe();
            report.first_line = line;
        }
        ++report.count;
    }

    RepairReport report;

private:
    const SourceLines& lines_;
};

using AtomSet = AtomCensus::AtomSet;

// The range check comes first, so test only sees numbers that atom_number_ok accepts; a bad number
// counts as absent.
bool has(const AtomSet& set, int16_t atom) {
    return atom_number_ok(atom) && set.test(static_cast<std::size_t>(atom));
}

// Rebuilds `list` from what step(fact, index) returns for each fact in list
// order: the fact to keep (maybe changed), or nothing to drop it. Run only
// for a list that needs it, so a sound file is never copied.
template <class List, class Step>
void rewrite(List& list, Step&& step) {
    List kept;
    // index also counts dropped facts, so it stays the fact's position in the list as read, which
    // is what Repairs needs to find its line.
    std::size_t index = 0;
    list.for_each([&](const auto& fact) {
        if (auto keep = step(fact, index++)) kept.append(std::move(*keep));
    });
    list = std::move(kept);
}

// Step 1: only the first fact of a single-valued kind stays.
template <class List>
void keep_first_only(List& list, Repairs& repairs) {
    using Fact = typename decltype(list.first())::value_type;
    // A list of zero or one fact is left as it is, and nothing is noted.
    if (list.size() < 2) return;
    // The first fact is copied before remove_all empties the list; every later fact, from index 1,
    // is noted as dropped.
    const Fact first = *list.first();
    for (std::size_t i = 1; i < list.size(); ++i) {
        repairs.note<Fact>(
            i, [] { return "Only the first " + kind_of<Fact>() + " fact is kept; this one was dropped."; });
    }
    list.remove_all();
    list.append(first);
}

// Step 2: what a running Bond command keeps.
template <class List>
void drop_bond_command_facts(List& list, Repairs& repairs) {
    using Fact = typename decltype(list.first())::value_type;
    // Every fact is noted, from index 0; an empty list notes nothing.
    for (std::size_t i = 0; i < list.size(); ++i) {
        repairs.note<Fact>(i, [] {
            return "A " + kind_of<Fact>() + " fact belongs to a running Bond command; it was dropped.";
        });
    }
    list.remove_all();
}

template <class Fact>
std::string bad_atom_number(int16_t atom) {
    // Called only for a number that atom_number_ok rejects, so a number that is not below 1 lies
    // above the allowed range.
    if (atom < 1)
        return "Atom numbers start at 1; this " + kind_of<Fact>() + " fact of atom " + std::to_string(atom) +
               " was dropped.";
    return "Atom " + std::to_string(atom) + " leaves no number for a next atom; this " + kind_of<Fact>() +
           " fact was dropped.";
}

template <class Fact>
std::string missing_atom(int16_t atom) {
    return "Atom " + std::to_string(atom) + " has no orbitals (no chemical fact); this " + kind_of<Fact>() +
           " fact was dropped.";
}

// Steps 3 and 4 for the chemical kind; the atoms that exist afterwards.
// `census` is that of the facts as read, when the reader noted it; else
// one walk notes it here. A sound file (the usual case) is not walked again.
AtomSet repair_chemical(FactList<Chemical, ByAtomNumber>& chemical, const AtomCensus* census,
                        Repairs& repairs) {
    AtomCensus walked;
    if (!census) {
        chemical.for_each([&](const Chemical& c) { walked.note(c); });
        census = &walked;
    }
    const AtomSet& exists = census->exists();
    // Partner 0 marks a free lobe and is never looked up.
    auto lost_partner = [&](const Chemical& c) {
        return c.a.lobe.partner != 0 && !has(exists, c.a.lobe.partner);
    };
    // When the census reports sound, the list is left untouched: it is neither walked again nor
    // copied.
    if (census->sound()) return exists;
    rewrite(chemical, [&](const Chemical& c, std::size_t i) -> std::optional<Chemical> {
        // An out-of-range atom number drops the fact before its partner is looked at, so such a
        // fact yields one repair, not two.
        if (!atom_number_ok(c.a.atom)) {
            repairs.note<Chemical>(i, [&] { return bad_atom_number<Chemical>(c.a.atom); });
            return std::nullopt;
        }
        if (!lost_partner(c)) return c;
        repairs.note<Chemical>(i, [&] {
            return "The lobe \"" + visible_text(c.a.lobe.lobe.text()) + "\" of atom " +
                   std::to_string(c.a.atom) + " is bonded to atom " + std::to_string(c.a.lobe.partner) +
                   ", which does not exist; the lobe was freed.";
        });
        // The freed copy keeps the fact's place in the rebuilt list.
        Chemical freed = c;
        freed.a.lobe.set_free();
        return freed;
    });
    return exists;
}

// Step 5.
void repair_atomlocation(FactList<AtomLocation, ByAtomNumber>& atomlocation, const AtomSet& exists,
                         Repairs& repairs) {
    // A first walk only looks: most files need no change.
    AtomSet placed;
    // has is tested first, so placed.test only sees a valid number. The result of for_each is
    // taken as true when a visit stopped it, which happens at the first unplaced-atom fact or the
    // first second placement.
    const bool unsound = atomlocation.for_each([&](const AtomLocation& l) {
        if (!has(exists, l.atom) || placed.test(static_cast<std::size_t>(l.atom))) return Visit::stop;
        placed.set(static_cast<std::size_t>(l.atom));
        return Visit::next;
    });
    if (!unsound) return;
    // The first walk left marks behind; clearing them lets the rewrite keep each atom's first
    // atomlocation in list order.
    placed.reset();
    rewrite(atomlocation, [&](const AtomLocation& l, std::size_t i) -> std::optional<AtomLocation> {
        if (!atom_number_ok(l.atom)) {
            repairs.note<AtomLocation>(i, [&] { return bad_atom_number<AtomLocation>(l.atom); });
            return std::nullopt;
        }
        // A missing atom is never marked placed, so each of its atomlocations gets the
        // missing-atom sentence.
        if (!exists.test(static_cast<std::size_t>(l.atom))) {
            repairs.note<AtomLocation>(i, [&] { return missing_atom<AtomLocation>(l.atom); });
            return std::nullopt;
        }
        if (placed.test(static_cast<std::size_t>(l.atom))) {
            repairs.note<AtomLocation>(i, [&] {
                return "Atom " + std::to_string(l.atom) +
                       " is placed twice; this later atomlocation was dropped.";
            });
            return std::nullopt;
        }
        placed.set(static_cast<std::size_t>(l.atom));
        return l;
    });
}

// Step 6.
void repair_valencelist(FactList<ValenceList, ByAtomNumber>& valencelist, const AtomSet& exists,
                        Repairs& repairs) {
    // The list is rewritten only when some fact names an atom that has does not find. Unlike
    // atomlocation, several valencelist facts of one atom all stay.
    if (!valencelist.for_each(
            [&](const ValenceList& v) { return has(exists, v.atom) ? Visit::next : Visit::stop; }))
        return;
    rewrite(valencelist, [&](const ValenceList& v, std::size_t i) -> std::optional<ValenceList> {
        if (has(exists, v.atom)) return v;
        repairs.note<ValenceList>(i, [&] {
            return atom_number_ok(v.atom) ? missing_atom<ValenceList>(v.atom)
                                          : bad_atom_number<ValenceList>(v.atom);
        });
        return std::nullopt;
    });
}

// Step 7.
void repair_atom_count(FactList<AtomCount>& atom_count, const AtomSet& exists, Repairs& repairs) {
    // After step 1 at most one fact is left; a store without one is not given one here.
    const std::optional<AtomCount> count = atom_count.first();
    if (!count) return;
    int16_t highest = 0;
    // The scan runs down from k_highest_atom, so highest is the largest existing number, or 0 when
    // no atom exists.
    for (int16_t atom = k_highest_atom; atom >= 1; --atom) {
        if (exists.test(static_cast<std::size_t>(atom))) {
            highest = atom;
            break;
        }
    }
    // Example: atoms 1, 2 and 5 exist, so highest is 5; an atom_count of 6 stays, while 5 or -3
    // becomes 6. With no atoms at all, any count below 1 becomes 1.
    if (count->count > highest) return;
    // highest is at most k_highest_atom, so highest + 1 still fits in int16_t.
    const auto raised = static_cast<int16_t>(highest + 1);
    repairs.note<AtomCount>(0, [&] {
        return "The atom_count " + std::to_string(count->count) + " is not above the highest atom, " +
               std::to_string(highest) + "; it was raised to " + std::to_string(raised) + ".";
    });
    atom_count.remove_all();
    atom_count.append(AtomCount{raised});
}

}  // namespace

RepairReport repair_model(FactStore& file, const SourceLines& lines, const AtomCensus* census) {
    Repairs repairs(lines);
    // Duplicate atom_count facts are dropped here, before repair_atom_count reads the one that is
    // left.
    keep_first_only(file.chemical_name, repairs);
    keep_first_only(file.commandactive, repairs);
    keep_first_only(file.viewshown, repairs);
    keep_first_only(file.grid, repairs);
    keep_first_only(file.atom_count, repairs);
    drop_bond_command_facts(file.number, repairs);
    drop_bond_command_facts(file.bondlist, repairs);
    // The chemical list is repaired before the others, because every later step tests against the
    // atoms it leaves existing.
    const AtomSet exists = repair_chemical(file.chemical, census, repairs);
    repair_atomlocation(file.atomlocation, exists, repairs);
    repair_valencelist(file.valencelist, exists, repairs);
    repair_atom_count(file.atom_count, exists, repairs);
    return std::move(repairs.report);
}

std::string repair_summary(const RepairReport& report) {
    // One repair takes the singular sentence; any other count takes the plural form.
    if (report.count == 1) return "The file was loaded with 1 repair: " + report.first;
    return "The file was loaded with " + std::to_string(report.count) +
           " repairs; the first: " + report.first;
}

}  // namespace orbi
