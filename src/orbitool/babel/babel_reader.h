#pragma once
// Reading another program's chemical file through Open Babel: the first
// molecule of any format Open Babel reads, with 3-D positions and every
// hydrogen an atom of its own. Nothing of Open Babel shows in this header.
#include <optional>
#include <string>

#include "common/result.h"
#include "store/atom_numbers.h"
#include "analysis/imported_molecule.h"
#include "orbitool/progress.h"

namespace orbi::tool {

// Open Babel's id of the format a file name's extension names ("in.sdf" ->
// "sdf"), when Open Babel reads that format; compared without letter case.
std::optional<std::string> readable_format_for_file_name(const std::string& path);
// Whether Open Babel reads the format with this id.
bool can_read_format(const std::string& id);

struct ReadMolecule {
    ImportedMolecule molecule;
    bool made_3d = false;         // Open Babel's 3-D builder gave the positions
    size_t added_hydrogens = 0;   // hydrogens the file left implicit, now atoms
    bool more_molecules = false;  // the file holds another molecule after the first
};

struct ReadOptions {
    bool gen3d = false;  // build 3-D positions even when the file has some
    // More atoms than this, counting the hydrogens the file leaves
    // implicit, are refused as soon as the file is read, before any
    // hydrogen is added or position built.
    size_t max_atoms = k_max_model_atoms;
    // Told what the 3-D builder builds while it runs, when given.
    Progress* progress = nullptr;
};

// The most atoms, hydrogens included, Open Babel's 3-D builder is asked to
// place. Its work grows far faster than the atoms: 900 took 15 s, 1,200
// 40 s and 250 MB, 1,500 three minutes; a larger molecule is refused
// before it is built.
inline constexpr size_t k_max_built_atoms = 1000;

// The first molecule of `text` in format `id`. Positions are built by Open
// Babel's 3-D builder when asked, or when the file does not say its
// positions are 3-D and every atom's Z is 0 (a SMILES, a flat drawing); hydrogens a file leaves implicit are
// added as atoms, with positions. Any molecules after the first are not
// imported; `more_molecules` tells that there are some. Fails, with what Open Babel said made safe, when Open
// Babel reads no molecule (an empty or cut file), when the molecule has more atoms than allowed (or, to be
// built, than k_max_built_atoms), an atom with no element, or one whose position is not a finite number (the
// error's line is then the file's line that holds it, where one can be told).
Result<ReadMolecule> read_molecule(const std::string& text, const std::string& id,
                                   const ReadOptions& options);

}  // namespace orbi::tool
