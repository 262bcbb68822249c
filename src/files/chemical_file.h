#pragma once
// Chemical files on disk: saving a store, reading one back, and the store's
// part of loading it. The text itself is chemical_text.h.
//
// File names are used as typed; when no file has that exact name, an
// existing file whose name differs only in letter case is used (Dos::resolve).
// Errors carry the name as typed, the line (0 where no line applies) and the
// reason; nothing here ends the program.
#include <string>

#include "common/result.h"
#include "store/fact_store.h"

namespace orbi {

// Writes fact_lines(store) to `path`, piece by piece, through write_file_atomically
// (atomic_file.h): the old file is either left whole or replaced whole, and
// directories, devices, pipes and read-only files are refused. A store with
// a text longer than a file holds (check_text_lengths) is refused before
// anything is written.
Status save_chemical_file(const FactStore& store, const std::string& path);

// Reads and parses a whole file (parse_chemical_text). Fails on a missing or
// unreadable file, anything but a regular file, a file above
// Dos::k_max_file_size, a model too large for memory, or the first line
// that does not parse.
Result<FactStore> read_chemical_file(const std::string& path);

// The store's part of loading a parsed file, which cannot fail:
//  1. clear the model (FactStore::clear_model_facts, or the same removals
//     when the store has no chemical_name);
//  2. remove the first commandactive, viewshown, chemical_name, atom_count
//     and grid, each when there is one;
//  3. remove every bondlist fact, then append every fact of `file` to the
//     end of its kind, in file order, so addfile facts already in the store
//     stay in front of the file's;
//  4. for each of those five kinds that `file` has no fact of, append its
//     start value as if the file had held that line: commandactive "Atom ",
//     viewshown "Fnt", chemical_name "  ", grid 8, and atom_count one more
//     than the highest atom number of the file's chemical, atomlocation and
//     valencelist facts (numbers below 1 do not count, so 1 when there are
//     none; 32767 wraps to -32768 as every 16-bit count does).
// `file` is left empty or in some other valid state.
void load_into(FactStore& store, FactStore&& file);

// read_chemical_file, then load_into only when the whole file parsed: on an
// error the store is exactly as it was.
Status load_chemical_file(FactStore& store, const std::string& path);

}  // namespace orbi
