#pragma once
// The four steps of hybridizing an atom, each working on the atom's `chemical`
// records in the store. A record's name tells what it is: a pure orbital
// starts with its shell digit and orbital letter ("2s", "3p(x)", "4d(a)"), a
// hybrid lobe with a lower-case letter ("sp3'", "d2sp3:"). A record is free
// while its bond state is "no" and its partner 0; only free records are
// converted, paired or refilled (add_outer_d_orbitals looks at every record).
//
// No record is changed in place: a changed record is removed and stored again
// at the front or at the back of the whole `chemical` list, as each step
// says, because later searches take the first match and saved files keep the
// order. Records of other atoms are never touched. Nothing is undone when a
// step fails.
#include <cstdint>
#include <span>
#include <string_view>

#include "store/fact_store.h"

namespace orbi {

// For each letter in turn ('s', 'p' or 'd'), the atom's first free record
// named <digit 1-8><letter>... that holds exactly one electron, else the
// first such record with any count, is removed and replaced at the front by
// the lobe of the same position in `lobes`, keeping its element and
// electrons. The new lobes thus end up at the front in reverse order. False
// when a letter finds no record; the letters before it stay converted.
// `letters` and `lobes` are the same length.
bool convert_orbitals(FactStore& store, int16_t atom, std::string_view letters,
                      std::span<const std::string_view> lobes);

// While the atom has two free one-electron records of different names with
// 'd' as their second character, the first of them goes to the back with two
// electrons and the first other one to the front with none.
void pair_d_electrons(FactStore& store, int16_t atom);

// Prepends two empty free records named <D>"d(a)", where D is the character
// after the first character of the atom's first record, in any state, whose
// second character is 'd' ("3d(b)" gives "4d(a)" twice). False, and nothing
// changed, when the atom has no such record.
bool add_outer_d_orbitals(FactStore& store, int16_t atom);

// Deals the atom's free electrons out again under the refill name `refill`
// ("sp3" for every sp3 kind): it gathers the electrons of the pure orbitals
// of the name's letters and of every free lobe (leaving them empty at the
// back), gives one electron each to the empty lobes whose names begin with
// `refill` (to the front), then to the empty pure orbitals of its letters
// (to the back), then a second one to the orbitals and then to the lobes.
// Electrons left over are dropped. Never fails.
void refill_electrons(FactStore& store, int16_t atom, std::string_view refill);

}  // namespace orbi
