#pragma once
// Chemical files on disk: saving a store, reading one back, and the store's
// part of loading it. The text itself is chemical_text.h.
//
// File names are used as typed; when no file has that exact name, an
// existing file whose name differs only in letter case is used (Dos::resolve).
// Errors carry the name as typed, the line (0 where no line applies) and the
// reason; nothing here ends the program.
#include <string>
#include <string_view>

#include "common/result.h"
#include "files/model_repair.h"
#include "store/fact_store.h"

namespace orbi {

// Writes fact_lines(store) to `path`, piece by piece, through write_file_atomically
// (atomic_file.h): the old file is either left whole or replaced whole, and
// directories, devices, pipes and read-only files are refused. A store with
// a text longer than a file holds (the error check_text_lengths gives) is
// refused: the text is found while the lines are written, and the old file
// stays as it was.
// A store with an atom numbered outside 1..k_highest_atom (the error
// check_atom_numbers gives), which reading the file back would drop, is
// refused before anything is written.
Status save_chemical_file(const FactStore& store, const std::string& path);

// An error naming the first atom of `store` whose number a file cannot give
// back (outside 1..k_highest_atom, store/atom_numbers.h); ok when there is
// none. Every writer of a chemical file asks this first.
Status check_atom_numbers(const FactStore& store);

// A file's facts once parsed and repaired, and what the repairs were.
struct ModelFile {
    FactStore facts;
    RepairReport repairs;
};

// Reads and parses a whole file (ChemicalTextReader), then repairs its facts
// (repair_model). Every reader that builds a model from a file goes through
// here, so no model is built from an unrepaired file. Fails on a missing or
// unreadable file, anything but a regular file, a file above
// Dos::k_max_file_size, a model too large for memory, or the first line
// that does not parse.
Result<ModelFile> read_model_file(const std::string& path);

// The same for a file's text in memory; `file_name` is for the messages.
Result<ModelFile> read_model_text(std::string_view text, const std::string& file_name);

// read_model_file for a reader that shows no repairs: the repaired facts.
Result<FactStore> read_chemical_file(const std::string& path);

// The store's part of loading a parsed file, which cannot fail:
//  1. clear the model (FactStore::clear_model_facts, or the same removals
//     when the store has no chemical_name);
//  2. remove the commandactive, viewshown, chemical_name, atom_count and
//     grid facts (the one of each that the program keeps: remove-first; all
//     of them, so that no store can keep one in front of the file's);
//  3. remove every bondlist fact, then append every fact of `file` to the
//     end of its kind, in file order, so addfile facts already in the store
//     stay in front of the file's;
//  4. for each of those five kinds that `file` has no fact of, append its
//     start value as if the file had held that line: commandactive "Atom ",
//     viewshown "Fnt", chemical_name "  ", grid 8, and atom_count one more
//     than the highest atom number of the file's chemical, atomlocation and
//     valencelist facts (numbers below 1 do not count, so 1 when there are
//     none; 32767 wraps to -32768 as every 16-bit count does).
// `file` is left empty or in some other valid state. With a repaired file
// (read_model_file) the store passes the store check afterwards, but for
// addfile facts it held before and the private store's pending moves, which
// the caller clears.
void load_into(FactStore& store, FactStore&& file);

// read_model_file, then load_into only when the whole file parsed: on an
// error the store is exactly as it was. What was repaired on success.
Result<RepairReport> load_chemical_file(FactStore& store, const std::string& path);

}  // namespace orbi
