#pragma once
// The one room that knows Open Babel: a model becomes an Open Babel
// molecule, and that molecule the text of any format Open Babel writes.
// Nothing of Open Babel shows in this header, and nothing Open Babel says
// reaches the terminal by itself: what it reports is caught here.
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "analysis/model_view.h"

namespace orbi::tool {

// Every format id Open Babel lists as writable, in its order.
std::vector<std::string> listed_output_formats();
// Open Babel's format id for a file name's extension ("out.sdf" -> "sdf"),
// when Open Babel lists that format as writable; compared without letter
// case. A refused format is found too, so that the refusal can be told.
std::optional<std::string> format_for_file_name(const std::string& path);
// Whether Open Babel lists the format with this id ("smi", "inchi") as
// writable.
bool can_write_format(const std::string& id);
// Why orbitool does not export a format Open Babel lists as writable (a
// sentence naming the format, see refused_formats.h), or nullopt.
std::optional<std::string> refusal_of_format(const std::string& id);

struct Molecule {
    std::string text;               // the whole file, as Open Babel wrote it
    std::vector<int16_t> left_out;  // atoms without a position, ascending
};

// The model in format `id`: every atom that has a position (element, x, y,
// z in angstroms, formal charge, no implicit hydrogens), every covalent bond
// between two of them with its order, no bond for an ionic pair, and the
// chemical name as title. Fails when Open Babel does not write the format,
// orbitool refuses it, or Open Babel refuses this molecule (with what Open
// Babel said, made safe). `title` false leaves the title out of formats
// that would append it to the line (SMILES, InChI).
//
// Stereo: only SMILES and Open Babel's report state it by marks, so only
// they get Open Babel's stereo perception, whose cost grows with the square
// of the atoms. Every other format writes the positions, which are 3-D and
// complete and fix each centre already; MOL and SDF then carry no parity
// flags, which readers work out from the positions.
Result<Molecule> molecule_text(const ModelView& m, const std::string& id, bool title = true);

}  // namespace orbi::tool
