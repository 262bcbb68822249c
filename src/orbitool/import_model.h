#pragma once
// A molecule from another program's file made into the model the builder
// would have made of it: each atom as the Atom command adds it, hybridized,
// ionized and bonded by the builder's own operations, at the molecule's
// own positions. No atom is moved to suit a bond.
//
// - Atom i of the molecule is atom i + 1, with the nine orbital records the
//   Atom command gives its element, in that command's order.
// - An atom with two neighbours or more is hybridized (hybridize) by the
//   kind its steric number asks for (hybrid_choice.h): the first row of its
//   element's bonding options of that kind whose bond order is the atom's
//   highest, else the first of that kind. Without such a row it keeps its
//   orbitals, and a warning names it; so does an atom with one neighbour,
//   without a word.
// - A formal charge is given by ionize, before any bond is made.
// - Each bond joins one free record of each atom as a sigma pair
//   (make_bond), and each order above one a pi pair of free p records named
//   alike past the shell ("2p(z)" and "3p(z)"). Which records carry which
//   pair is chosen for all bonds together (bond_records.h), each pair with
//   the best bond type the Bond command's electron rule admits: Shared, then
//   Dative, then Anti-Bond; a note names each bond with a pair of the other
//   two. A hybridized atom offers its lobes for sigma pairs; another atom its
//   s and p records that hold electrons. A bond, or a pi pair, that finds no
//   pair is not recorded, and `unrecorded` names both atoms.
// - Ions without a bond, nearest opposite charges first and no further
//   apart than k_ionic_reach, are paired by their "ion" records, as the
//   Bond command's ionic bond pairs them.
// - Positions are angstroms times 1300 times `scale`, rounded, less the
//   model's centre as model_centre() takes it (all atoms placed: the mean,
//   rounded); radius by hybrid_radius for the lobe of the atom's first
//   sigma pair (else its first record), the orientation that turns its
//   bonded sigma lobes onto its bonds as nearly as their shape allows
//   (fit_orientation; an ion without one its ion record onto its nearest
//   partner, an atom without a bond all three angles 0), and the colour
//   pair of the element shell table. A note tells the lobe farthest from
//   its bond.
#include <string>
#include <vector>

#include "common/result.h"
#include "store/atom_numbers.h"
#include "store/fact_store.h"
#include "analysis/imported_molecule.h"

namespace orbi::tool {

// The farthest two ions are paired, in angstroms.
constexpr double k_ionic_reach = 4.0;
// Two atoms this close, in angstroms, stand at one point: refused.
constexpr double k_same_point = 0.01;

struct ImportedModel {
    // Start facts but the command, "View " as a drawn model is saved with;
    // the chemical name is the title's.
    FactStore store;
    std::vector<std::string> warnings;  // sentences, UTF-8
    // Bonds recorded as the electron rule allows, but not as Shared Bonds:
    // each bond with a Dative or Anti-Bond pair, named.
    std::vector<std::string> notes;
    // Each bond, or pi pair, the model lacks because no records pair for
    // it; the model is made without them.
    std::vector<std::string> unrecorded;
    // Atoms left with a free record holding one electron after every bond,
    // named: radicals, or ions whose charge the file did not give.
    std::vector<std::string> radicals;
};

// Fails, with nothing made, when two atoms stand within k_same_point of
// each other (both named), when the molecule has no atom or more than
// k_max_model_atoms (store/atom_numbers.h: a file gives back no more), an element the element shell table
// lacks, or a position whose coordinate after centring is outside the 16-bit range (the message names the
// largest `scale` that fits).
Result<ImportedModel> import_model(const ImportedMolecule& molecule, double scale = 1.0);

}  // namespace orbi::tool
