#pragma once
// Making the facts of a parsed file a model the program could have built.
//
// A file can hold states that no command leaves behind: older files, files
// saved while a Bond command ran, files edited by hand. Such a file is not
// refused; its facts are repaired after parsing, before they replace the
// model, so that the store check (store/store_invariants.h) holds after every
// load. A file the program itself wrote needs no repair.
//
// An atom exists when it has at least one `chemical` fact (its orbitals):
// that is what the store check asks of a placed atom and of a bond partner.
// Atom numbers run from 1 to 32766 (k_highest_atom, store/atom_numbers.h),
// so that the next new atom's number still fits in the 16-bit `atom_count`
// above them.
//
// The repairs, in the order they are made:
//  1. of chemical_name, commandactive, viewshown, grid and atom_count only
//     the first fact stays;
//  2. every number and bondlist fact goes (they belong to a running Bond
//     command);
//  3. chemical, atomlocation and valencelist facts of an atom number outside
//     1..32766 go;
//  4. a lobe whose partner is no existing atom is freed as deleting an atom
//     frees it: bond state "no", partner 0, electrons kept (the lobe stays
//     in its place in the list);
//  5. an atomlocation of an atom that does not exist goes, and so does every
//     atomlocation of an atom after its first;
//  6. a valencelist fact of an atom that does not exist goes;
//  7. an atom_count at or below the highest existing atom (or below 1) is
//     raised to one above it. (A file without atom_count gets that count
//     when it is loaded, load_into.)
// Everything else, list order included, stays as the file has it.
#include <string>

#include "files/atom_census.h"
#include "files/source_lines.h"
#include "store/fact_store.h"

namespace orbi {

struct RepairReport {
    // One per fact dropped or changed, one for a raised atom_count.
    int count = 0;
    // The repair of the earliest line of the file, as a sentence, and that
    // line (0 when the facts were not read from a file).
    std::string first;
    int first_line = 0;
};

// Repairs `file` in place, which holds the facts of one file exactly as
// parsed (each kind's facts in file order, as `lines` records them).
// `census`, when given, is that of file.chemical as parsed (the reader's).
RepairReport repair_model(FactStore& file, const SourceLines& lines, const AtomCensus* census = nullptr);

// What the pop-up says after a load that needed repairs, under the file's
// name and the first repair's line: "The file was loaded with 3 repairs;
// the first: ...". Texts from the file in it are shown escaped.
std::string repair_summary(const RepairReport& report);

}  // namespace orbi
