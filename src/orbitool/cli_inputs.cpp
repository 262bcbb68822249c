/*
 * Reads the model a verb is given, from a named file or the whole standard input, and words its
 * failures and repair warnings. model_file picks the source; read_model prefixes failures and
 * warns on stderr when the file was repaired; describe and input_name give the place, with "-"
 * shown by the standard input's name.
 */
#include "orbitool/cli_inputs.h"

#include "common/source_place.h"
#include "common/untrusted_text.h"
#include "files/chemical_file.h"
#include "files/model_repair.h"
#include "orbitool/standard_streams.h"

namespace orbi::tool {
namespace {

Result<ModelFile> model_file(const std::string& path) {
    if (!is_standard_stream(path)) return read_model_file(path);
    auto text = read_standard_input();
    if (!text) return text.error();
    return read_model_text(*text, k_standard_input_name);
}

}  // namespace

std::string describe(const Error& e) {
    std::string where;
    // With no file name the message stands alone, even when the error carries a line.
    if (!e.file.empty()) where = short_place({e.file, e.line}) + ": ";
    return where + e.message;
}

std::string input_name(const std::string& path) {
    return is_standard_stream(path) ? k_standard_input_name : path;
}

Result<FactStore> read_model(const std::string& path, std::ostream& err) {
    auto file = model_file(path);
    if (!file) return Error{"cannot read the model: " + describe(file.error())};
    if (file->repairs.count > 0)
        err << "orbitool: warning: "
            << terminal_text(
                   describe(Error{repair_summary(file->repairs), input_name(path), file->repairs.first_line}))
            << "\n";
    return std::move(file->facts);
}

}  // namespace orbi::tool
