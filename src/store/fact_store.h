#pragma once
// Everything the program knows about the model being built, and the settings
// of one run: eleven kinds of fact, each an ordered FactList. Every command
// reads and changes this store; nothing else keeps model state between
// commands. The chemical file is exactly this store written kind by kind in
// the order of the members below.
//
// The members are public: commands use the list operations directly. The
// helpers below are the queries and replacement idioms the commands share;
// each does exactly the list operations its comment names, so a command
// written with them behaves as if it had done those operations itself.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "store/fact_list.h"
#include "store/facts.h"

namespace orbi {

// Atom-key policy of the atom-indexed kinds.
struct ByAtomNumber {
    static int16_t atom(const Chemical& f) { return f.a.atom; }
    static int16_t atom(const AtomLocation& f) { return f.atom; }
    static int16_t atom(const ValenceList& f) { return f.atom; }
};

// The start values of the single-valued kinds (atom_count starts at 1).
inline CommandActive start_command() {
    return CommandActive{Symbol{"Atom "}};
}
inline ViewShown start_face() {
    return ViewShown{Symbol{"Fnt"}};
}
inline ChemicalName start_chemical_name() {
    return ChemicalName{Symbol{"  "}};
}
inline Grid start_grid() {
    return Grid{k_option_bond_lines};
}

class FactStore {
public:
    FactList<ChemicalName> chemical_name;
    FactList<Chemical, ByAtomNumber> chemical;
    FactList<AtomLocation, ByAtomNumber> atomlocation;
    FactList<CommandActive> commandactive;
    FactList<ViewShown> viewshown;
    FactList<Grid> grid;
    FactList<Number> number;
    FactList<AtomCount> atom_count;
    FactList<BondList> bondlist;
    FactList<ValenceList, ByAtomNumber> valencelist;
    FactList<AddFile> addfile;

    // The start values, each prepended in this order: commandactive "Atom ",
    // viewshown "Fnt", atom_count 1, chemical_name "  ", grid 8. Nothing is
    // removed first; call it on an empty store.
    void put_start_facts();

    // Queries: the first fact of the kind, nullopt when it has none (possible
    // only after a file that lacked it).
    std::optional<Symbol> current_command() const;
    std::optional<Symbol> current_face() const;
    std::optional<int16_t> current_option_bits() const;
    std::optional<int16_t> current_atom_count() const;
    std::optional<Symbol> current_chemical_name() const;
    // The position record of an atom (with its pass mark); its lobe records
    // in list order.
    std::optional<AtomLocation> location_of(int16_t atom) const;
    std::vector<Chemical> lobes_of(int16_t atom) const;
    // The atom's first lobe record of that lobe name.
    std::optional<Chemical> lobe_named(int16_t atom, std::string_view lobe) const;

    // remove-all of the kind, then prepend the new value. Never fail.
    void set_command(Symbol name);
    void set_face(Symbol face);
    void set_grid(int16_t bits);
    void set_atom_count(int16_t count);

    // remove-first(chemical_name), then prepend. False, and nothing changed,
    // when there is no chemical_name: the calling command stops there.
    bool set_chemical_name(Symbol name);

    // A new atom took the current count as its number: remove-first
    // (atom_count), then prepend the removed count plus one (wrapping at 16
    // bits). False, and nothing changed, when there is no atom_count.
    bool raise_atom_count();

    // Replace an atom's position: remove the first atomlocation of
    // `location.atom` (whatever its other fields), then prepend (moves,
    // rotations) or append the new one. False, and nothing changed, when that
    // atom has no atomlocation.
    bool replace_atomlocation_prepend(const AtomLocation& location);
    bool replace_atomlocation_append(const AtomLocation& location);

    // Removes a lobe record that a search has just read out: the first
    // record of its atom equal to it. Equal records cannot be told apart, and
    // a first-match search that tests field values would have met the first
    // of them, so this is that very record. False when there is none.
    bool remove_chemical(const Chemical& found);

    // The store's share of clearing the model: remove-first(chemical_name) (false,
    // and nothing else changes, when there is none), prepend chemical_name
    // "  ", then remove-all of chemical, atomlocation, valencelist and number.
    // bondlist, atom_count, commandactive, viewshown, grid and addfile stay.
    bool clear_model_facts();

    // Redraw marking. mark_for_drawing() does: while an atomlocation with
    // mark 1 exists, remove the first such in list order and append it with
    // mark 2. It returns the facts it took, in the order taken, as stored
    // (mark 2). restore_marks() does: while one with mark 2 exists, remove the
    // first such and prepend it with mark 1. A full pass over a list whose
    // marks are all 1 thus leaves it reversed. Both run in O(n).
    std::vector<AtomLocation> mark_for_drawing();
    // The same marking, handing each taken fact (mark 2) to each(const
    // AtomLocation&) in the order taken instead of collecting copies.
    template <class Each>
    void mark_for_drawing(Each&& each) {
        atomlocation.move_matching_to_back([](const AtomLocation& f) { return f.mark == 1; },
                                           [&](AtomLocation& f) {
                                               f.mark = 2;
                                               each(std::as_const(f));
                                           });
    }
    void restore_marks();
    // mark_for_drawing(each) and restore_marks() at once, for a pass that
    // reads nothing of the marks in between: each(const AtomLocation&) gets
    // the facts mark_for_drawing would take, in the same order (their mark
    // as it was, 1), and the list ends as the two calls leave it. When every
    // mark is 1 (a pass over a whole model) that is one walk and a reversal.
    template <class Each>
    void mark_and_restore(Each&& each) {
        bool every_mark_one = true;
        atomlocation.for_each([&](const AtomLocation& f) {
            if (f.mark == 1) {
                each(f);
            } else {
                every_mark_one = false;
            }
        });
        if (every_mark_one) {
            atomlocation.reverse();
            return;
        }
        mark_for_drawing([](const AtomLocation&) {});
        restore_marks();
    }

    // The memory the model takes, in bytes: this object and the heap of
    // every list (FactList::bytes). O(n) in the facts.
    std::size_t bytes() const;

    // Equal when every kind holds equal facts in the same order.
    bool operator==(const FactStore&) const = default;
};

}  // namespace orbi
