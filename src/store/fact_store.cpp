/*
 * Implements FactStore's queries and replacement idioms on top of its eleven FactLists.
 * Single-valued kinds are read from their first fact, and each setter puts the new value at the
 * front, so the next query sees it. Atom-indexed kinds are searched by atom number through
 * ByAtomNumber. Redraw marking moves atomlocation facts to the back or front in a single list walk
 * each, and restore_marks undoes the marks mark_for_drawing sets.
 */
#include "store/fact_store.h"

#include <utility>

#include "common/int16.h"

namespace orbi {

std::size_t FactStore::bytes() const {
    // A list left out of this sum is simply not counted, so each new member must add its bytes()
    // here.
    return sizeof(FactStore) + chemical_name.bytes() + chemical.bytes() + atomlocation.bytes() +
           commandactive.bytes() + viewshown.bytes() + grid.bytes() + number.bytes() + atom_count.bytes() +
           bondlist.bytes() + valencelist.bytes() + addfile.bytes();
}

void FactStore::put_start_facts() {
    commandactive.prepend(start_command());
    viewshown.prepend(start_face());
    atom_count.prepend(AtomCount{1});
    chemical_name.prepend(start_chemical_name());
    grid.prepend(start_grid());
}

std::optional<Symbol> FactStore::current_command() const {
    // The front fact is the current value, because every setter prepends.
    if (auto f = commandactive.first()) return f->name;
    return std::nullopt;
}

std::optional<Symbol> FactStore::current_face() const {
    if (auto f = viewshown.first()) return f->face;
    return std::nullopt;
}

std::optional<int16_t> FactStore::current_option_bits() const {
    if (auto f = grid.first()) return f->bits;
    return std::nullopt;
}

std::optional<int16_t> FactStore::current_atom_count() const {
    if (auto f = atom_count.first()) return f->count;
    return std::nullopt;
}

std::optional<Symbol> FactStore::current_chemical_name() const {
    if (auto f = chemical_name.first()) return f->name;
    return std::nullopt;
}

std::optional<AtomLocation> FactStore::location_of(int16_t atom) const {
    return atomlocation.find_first_of_atom(atom);
}

std::vector<Chemical> FactStore::lobes_of(int16_t atom) const {
    return chemical.all_of_atom(atom);
}

std::optional<Chemical> FactStore::lobe_named(int16_t atom, std::string_view lobe) const {
    return chemical.find_first_of_atom(atom, [&](const Chemical& c) { return c.a.lobe.lobe == lobe; });
}

void FactStore::set_command(Symbol name) {
    // Clearing every fact, not just the first, leaves exactly one fact even after a file that held
    // several.
    commandactive.remove_all();
    commandactive.prepend(CommandActive{std::move(name)});
}

void FactStore::set_face(Symbol face) {
    viewshown.remove_all();
    viewshown.prepend(ViewShown{std::move(face)});
}

void FactStore::set_grid(int16_t bits) {
    grid.remove_all();
    grid.prepend(Grid{bits});
}

void FactStore::set_atom_count(int16_t count) {
    atom_count.remove_all();
    atom_count.prepend(AtomCount{count});
}

bool FactStore::set_chemical_name(Symbol name) {
    // Only the first chemical_name goes, so any later ones from a file stay behind the new front
    // fact. Checking first means a failure changes nothing.
    if (!chemical_name.remove_first()) return false;
    chemical_name.prepend(ChemicalName{std::move(name)});
    return true;
}

bool FactStore::raise_atom_count() {
    std::optional<AtomCount> current = atom_count.first();
    if (!current) return false;
    atom_count.remove_first();
    // The count is widened to int32 so that 32767 + 1 is computed without int16 overflow, and
    // wrap16 brings it back to 16 bits.
    atom_count.prepend(AtomCount{wrap16(int32_t{current->count} + 1)});
    return true;
}

namespace {

bool replace_atomlocation(FactList<AtomLocation, ByAtomNumber>& list, const AtomLocation& location,
                          bool at_front) {
    // The always-true predicate removes the atom's first fact whatever its mark. A false result
    // means nothing was removed, so the new location is not added either.
    if (!list.remove_matching_of_atom(location.atom, [](const AtomLocation&) { return true; })) {
        return false;
    }
    if (at_front) {
        list.prepend(location);
    } else {
        list.append(location);
    }
    return true;
}

}  // namespace

bool FactStore::replace_atomlocation_prepend(const AtomLocation& location) {
    return replace_atomlocation(atomlocation, location, true);
}

bool FactStore::replace_atomlocation_append(const AtomLocation& location) {
    return replace_atomlocation(atomlocation, location, false);
}

bool FactStore::remove_chemical(const Chemical& found) {
    // Whole-record equality picks the first identical lobe record of that atom.
    return chemical.remove_matching_of_atom(found.a.atom, [&](const Chemical& c) { return c == found; });
}

bool FactStore::clear_model_facts() {
    // The early return comes before any removal, so the other lists are untouched on failure.
    if (!chemical_name.remove_first()) return false;
    // This is the same value as start_chemical_name().
    chemical_name.prepend(ChemicalName{Symbol{"  "}});
    chemical.remove_all();
    atomlocation.remove_all();
    valencelist.remove_all();
    number.remove_all();
    return true;
}

// Run literally, the marking loops rescan from the front on every round, which
// is quadratic in the number of atoms. Neither loop can pick up a fact it has
// moved (the moved fact no longer carries the mark it looks for), and facts
// with other marks are never moved, so the loop takes exactly the facts that
// carried the mark at the start, in their list order: one walk of the list
// (FactList::move_matching_to_back / _to_front) does the same moves.

std::vector<AtomLocation> FactStore::mark_for_drawing() {
    std::vector<AtomLocation> taken;
    // The facts taken can never exceed the list size, so push_back never reallocates.
    taken.reserve(atomlocation.size());
    mark_for_drawing([&](const AtomLocation& f) { taken.push_back(f); });
    return taken;
}

void FactStore::restore_marks() {
    // Each mark-2 fact goes to the front with mark 1, undoing mark_for_drawing.
    atomlocation.move_matching_to_front([](const AtomLocation& f) { return f.mark == 2; },
                                        [](AtomLocation& f) { f.mark = 1; });
}

}  // namespace orbi
