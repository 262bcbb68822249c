#pragma once
// The measurements panel of the page: what `orbitool info` measures in a
// model (the same code), with the typical length beside each bond and the
// typical distance beside each ionic bond.
#include <string>

#include "store/fact_store.h"

namespace orbi {

// One JSON object in UTF-8, on one line:
//   {"name": "Methane", "formula": "CH4",
//    "atoms":    [{"number": 1, "element": "C", "hybrid": "sp3", "lone_pairs": 0,
//                  "lone_electrons": 0, "steric_number": 4, "charge": 0}, ...],
//    "bonds":    [{"a": 1, "b": 2, "pair": "C-H", "order": 1, "length": 1.147,
//                  "kind": "", "typical": 1.09}, ...],
//    "apparent_scale": null, "scale_warning": null,
//    "ionic":    [{"a": 1, "b": 2, "pair": "Na-Cl", "charge_a": 1, "charge_b": -1,
//                  "distance": 2.81, "typical": 2.83}, ...],
//    "angles":   [{"i": 1, "j": 2, "k": 3, "atoms": "H-C-H", "degrees": 109.47}, ...],
//    "torsions": [{"a": 1, "b": 2, "c": 3, "d": 4, "atoms": "H-C-C-H", "degrees": 180.0}, ...],
//    "contacts": [{"a": 2, "b": 3, "pair": "H-H", "distance": 1.87}, ...]}
// "apparent_scale" and "scale_warning" are apparent_scale.h's factor and
// sentence for a model that looks scaled, null for one that does not.
// Each atom's hybrid ("" for its plain orbitals), lone pairs, lone
// electrons, steric number and formal charge are atom_electrons.h's.
// Lengths in angstroms, angles in degrees, unrounded (the shortest text
// that reads back as the same double). Bonds are every covalent bond in
// ascending (a, b), "length" null when an atom of it has no position,
// "kind" the group a chemist names the bond by ("aromatic", "amide",
// "carboxylate", "ester"; "" for none, analysis/bond_kinds.h), "typical"
// the length for that kind, or for the pair and order, null where
// typical_bond_length has no value; "ionic" every
// ionic bond in ascending (a, b) with the charges of its two atoms,
// "distance" null when an atom has no position, "typical" the sum of ionic
// radii or null (typical_ionic_distances.h); the angle j-i-k
// is at atom i; torsions are about sigma bonds between heavy atoms; the
// contacts are the ten closest pairs bonded neither way. The formula is
// written_formula's, with the charges as superscripts ("Na\u207A Cl\u207B")
// and its symbols as the PC shows their bytes. Names and symbols are the
// file's code page 437 bytes as characters, control bytes escaped.
std::string measurements_json(const FactStore& model);

}  // namespace orbi
