#pragma once
// The measurements panel of the page: what `orbitool info` measures in a
// model (the same code), with the typical length beside each bond and the
// typical distance beside each ionic bond.
#include <string>

#include "store/fact_store.h"

namespace orbi {

// One JSON object in UTF-8, on one line:
//   {"name": "Methane", "formula": "CH4",
//    "atoms":    [{"number": 1, "element": "C"}, ...],
//    "bonds":    [{"a": 1, "b": 2, "pair": "C-H", "order": 1, "length": 1.147, "typical": 1.09}, ...],
//    "ionic":    [{"a": 1, "b": 2, "pair": "Na-Cl", "charge_a": 1, "charge_b": -1,
//                  "distance": 2.81, "typical": 2.83}, ...],
//    "angles":   [{"i": 1, "j": 2, "k": 3, "atoms": "H-C-H", "degrees": 109.47}, ...],
//    "torsions": [{"a": 1, "b": 2, "c": 3, "d": 4, "atoms": "H-C-C-H", "degrees": 180.0}, ...],
//    "contacts": [{"a": 2, "b": 3, "pair": "H-H", "distance": 1.87}, ...]}
// Lengths in angstroms, angles in degrees, unrounded (the shortest text
// that reads back as the same double). Bonds are every covalent bond in
// ascending (a, b), "length" null when an atom of it has no position,
// "typical" null where typical_bond_length has no value; "ionic" every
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
