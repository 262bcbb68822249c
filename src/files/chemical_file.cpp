#include "files/chemical_file.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "common/int16.h"
#include "files/atomic_file.h"
#include "files/chemical_text.h"
#include "dos/dos.h"
#include "store/atom_numbers.h"
#include "store/fact_kinds.h"

namespace orbi {
namespace {

// One more than the highest atom number among the file's atom facts (1 when
// there is none above 0).
int16_t next_atom_number(const FactStore& file) {
    int16_t highest = 0;
    auto see = [&](int16_t atom) { highest = std::max(highest, atom); };
    file.chemical.for_each([&](const Chemical& f) { see(f.a.atom); });
    file.atomlocation.for_each([&](const AtomLocation& f) { see(f.atom); });
    file.valencelist.for_each([&](const ValenceList& f) { see(f.atom); });
    return wrap16(int32_t{highest} + 1);
}

}  // namespace

Status check_atom_numbers(const FactStore& store) {
    std::optional<int16_t> bad;
    auto see = [&](int16_t atom) {
        if (atom_number_ok(atom)) return Visit::next;
        bad = atom;
        return Visit::stop;
    };
    if (!store.chemical.for_each([&](const Chemical& f) { return see(f.a.atom); }) &&
        !store.atomlocation.for_each([&](const AtomLocation& f) { return see(f.atom); }))
        store.valencelist.for_each([&](const ValenceList& f) { return see(f.atom); });
    if (!bad) return Ok{};
    return Error{"The model has an atom numbered " + std::to_string(*bad) +
                 "; a file gives back atoms 1 to " + std::to_string(k_highest_atom) + " only (" +
                 std::to_string(k_max_model_atoms) + " atoms at most), so nothing was written."};
}

Status save_chemical_file(const FactStore& store, const std::string& path) {
    // Reading such a file back would drop the atom: the model stays whole
    // in memory, and the old file as it was.
    if (Status numbers = check_atom_numbers(store); !numbers) return Error{numbers.error().message, path};
    // The writer cuts a text longer than a file can hold; the person who
    // typed it is told instead, and the old file stays (the text is found
    // while the lines are written, and the temporary file is dropped).
    return write_file_atomically(path, [&](const PieceSink& put) -> Status {
        if (Status written = put_fact_lines(store, put); !written)
            return Error{written.error().message + " Nothing was written."};
        return Ok{};
    });
}

namespace {

// The one way from a reader's facts to a model: every file is repaired.
Result<ModelFile> repaired(ChemicalTextReader& reader) {
    Result<FactStore> parsed = reader.finish();
    if (!parsed) return parsed.error();
    ModelFile file{std::move(*parsed), {}};
    file.repairs = repair_model(file.facts, reader.source_lines(), &reader.census());
    return file;
}

Error out_of_memory(const std::string& path) {
    return Error{"Not enough memory to hold the model of this file.", path};
}

}  // namespace

Result<ModelFile> read_model_file(const std::string& path) {
    try {
        // Parsed as it is read, so the file's text is never in memory whole.
        ChemicalTextReader reader(path);
        Status read =
            Dos::read_pieces(path, [&reader](std::string_view piece) { return reader.take(piece); });
        if (!read) return read.error();
        return repaired(reader);
    } catch (const std::bad_alloc&) {
        return out_of_memory(path);
    }
}

Result<ModelFile> read_model_text(std::string_view text, const std::string& file_name) {
    try {
        ChemicalTextReader reader(file_name);
        reader.take(text);
        return repaired(reader);
    } catch (const std::bad_alloc&) {
        return out_of_memory(file_name);
    }
}

Result<FactStore> read_chemical_file(const std::string& path) {
    Result<ModelFile> file = read_model_file(path);
    if (!file) return file.error();
    return std::move(file->facts);
}

void load_into(FactStore& store, FactStore&& file) {
    if (!store.clear_model_facts()) {
        store.chemical.remove_all();
        store.atomlocation.remove_all();
        store.valencelist.remove_all();
        store.number.remove_all();
    }
    store.commandactive.remove_all();
    store.viewshown.remove_all();
    store.chemical_name.remove_all();
    store.atom_count.remove_all();
    store.grid.remove_all();
    // Bond candidates live only while a Bond command runs; keeping the
    // store's ones in front of the file's would double them at every
    // save and load.
    store.bondlist.remove_all();

    const bool had_command = !file.commandactive.empty();
    const bool had_face = !file.viewshown.empty();
    const bool had_name = !file.chemical_name.empty();
    const bool had_grid = !file.grid.empty();
    const bool had_count = !file.atom_count.empty();
    const int16_t next_atom = had_count ? 0 : next_atom_number(file);

    fact_kinds::for_each_list(store, [&](auto& list, std::size_t) {
        using List = std::remove_reference_t<decltype(list)>;
        using Fact = typename decltype(list.first())::value_type;
        List& from = fact_kinds::list_of<Fact>(file);
        if (list.empty()) {
            // Appending to an empty list gives exactly the file's list, which
            // moving hands over without copying a fact (90,000 of them for
            // the chemical kind of a 10,000-atom model).
            list = std::move(from);
        } else {
            from.for_each([&](const Fact& f) { list.append(f); });
        }
    });

    if (!had_command) store.commandactive.append(start_command());
    if (!had_face) store.viewshown.append(start_face());
    if (!had_name) store.chemical_name.append(start_chemical_name());
    if (!had_grid) store.grid.append(start_grid());
    if (!had_count) store.atom_count.append(AtomCount{next_atom});
}

Result<RepairReport> load_chemical_file(FactStore& store, const std::string& path) {
    Result<ModelFile> file = read_model_file(path);
    if (!file) return file.error();
    load_into(store, std::move(file->facts));
    return std::move(file->repairs);
}

}  // namespace orbi
