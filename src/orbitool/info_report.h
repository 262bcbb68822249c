#pragma once
// The text and JSON of `orbitool info`.
#include <optional>
#include <string>

#include "analysis/atom_electrons.h"
#include "analysis/geometry_report.h"
#include "analysis/model_view.h"

namespace orbi::tool {

struct InfoReport {
    std::string file;  // as named on the command line
    ModelView model;
    GeometryReport geometry;
    // Each atom's hybrid, lone pairs and steric number, in the order of
    // model.atoms; empty leaves them out.
    std::vector<AtomElectrons> electrons;
    // apparent_scale.h's factor, for a model that looks scaled.
    std::optional<double> apparent_scale;
    std::string smiles, inchi;  // from Open Babel; empty when it gave none
};

// UTF-8 text for a terminal: lengths in angstroms to 4 decimals, angles in
// degrees to 2. Texts from the file (name, elements) show as the PC shows
// their bytes, so no control byte of the file reaches the terminal.
std::string info_text(const InfoReport& r);
// The same facts as one JSON object (numbers unrounded beyond 6 decimals);
// texts from the file are their code page 437 characters, control bytes as
// \u escapes; the formula is the text report's.
std::string info_json(const InfoReport& r);

}  // namespace orbi::tool
