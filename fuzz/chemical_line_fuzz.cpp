// Feeds arbitrary bytes to the chemical file reader. It must never crash,
// on every line the quick line reader takes the full one must take the same
// fact, whatever it accepts must read as its lines do one by one, and it must
// write back to text that reads as the same facts: exactly the same, but
// for reals, which the file keeps to 11 digits. Loaded (repaired, into a
// started store), whatever it accepts must pass the store check, and the
// loaded model, written, must need no repair.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "files/quick_line_reader.h"
#include "store/fact_kinds.h"
#include "store/store_invariants.h"

namespace {

using namespace orbi;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "chemical_line_fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// The value a real has once written and read back.
double as_written(double v) {
    if (!std::isfinite(v)) fail("the reader produced a NaN or an infinity", real_text(v));
    Result<double> back = parse_real(real_text(v));
    if (!back) fail("a written real does not read back", real_text(v));
    return *back;
}

// `store` with every real replaced by its value as written.
FactStore rounded(const FactStore& store) {
    FactStore out = store;
    out.atomlocation.remove_all();
    store.atomlocation.for_each([&](AtomLocation f) {
        f.l.radius = as_written(f.l.radius);
        f.l.r2 = as_written(f.l.r2);
        f.l.r3 = as_written(f.l.r3);
        f.l.r4 = as_written(f.l.r4);
        out.atomlocation.append(f);
    });
    out.addfile.remove_all();
    store.addfile.for_each([&](AddFile f) {
        f.d1 = as_written(f.d1);
        f.d2 = as_written(f.d2);
        f.d3 = as_written(f.d3);
        out.addfile.append(f);
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (const std::optional<AnyFact> quick = fact_text::quick_fact_line(line)) {
            Result<AnyFact> full = parse_fact_line(line);
            if (!full) fail("the quick line reader takes a line the full one refuses", std::string(line));
            if (!(*full == *quick))
                fail("the two line readers read a line as different facts", std::string(line));
        }
    }
    Result<FactStore> first = parse_chemical_text(text, "fuzz");
    if (!first) {
        const Error& e = first.error();
        if (e.file != "fuzz" || e.line < 1 || e.message.empty()) {
            fail("an error without its file, line or reason", e.message);
        }
        return 0;
    }
    {
        // The file reader takes most lines its own quick way; every line it
        // took must be one the single-line reader takes alone, as the same
        // fact, and no line may run into the next.
        FactStore by_lines;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t eol = text.find('\n', pos);
            const std::size_t end = eol == std::string_view::npos ? text.size() : eol;
            const std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            std::string_view body = line;
            if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
            if (body.find_first_not_of(" \t") == std::string_view::npos) continue;
            Result<AnyFact> fact = parse_fact_line(line);
            if (!fact) fail("a line of an accepted text is refused alone", std::string(line));
            std::visit(
                [&](auto& f) {
                    fact_kinds::list_of<std::decay_t<decltype(f)>>(by_lines).append(std::move(f));
                },
                *fact);
        }
        if (!(by_lines == *first))
            fail("a text reads otherwise than its lines one by one", std::string(text));
    }
    const std::string written = fact_lines(*first);
    Result<FactStore> second = parse_chemical_text(written, "written");
    if (!second) {
        fail("written text does not read back",
             second.error().message + " (line " + std::to_string(second.error().line) + ")\n" + written);
    }
    if (!(*second == rounded(*first))) fail("written text reads as other facts", written);
    if (fact_lines(*second) != written) fail("a second write differs from the first", written);

    Result<ModelFile> model = read_model_text(text, "fuzz");
    if (!model) fail("a text that parses does not load", model.error().message);
    {
        // Repaired from a walk over the parsed facts rather than from what
        // the reader noted as it read them, the file loads the same.
        ChemicalTextReader reader("fuzz");
        reader.take(text);
        Result<FactStore> parsed = reader.finish();
        if (!parsed) fail("a text that parses once does not parse again", parsed.error().message);
        const RepairReport walked = repair_model(*parsed, reader.source_lines());
        if (walked.count != model->repairs.count || walked.first != model->repairs.first ||
            walked.first_line != model->repairs.first_line || !(*parsed == model->facts))
            fail("the reader's notes and a walk over the facts repair differently", walked.first);
    }
    FactStore store;
    store.put_start_facts();
    load_into(store, std::move(model->facts));
    const std::vector<std::string> problems = store_problems(store, PrivateStore{});
    if (!problems.empty())
        fail("a loaded file fails the store check", problems.front() + "\n" + fact_lines(store));
    const std::string saved = fact_lines(store);
    Result<ModelFile> again = read_model_text(saved, "saved");
    if (!again) fail("a loaded model, written, does not read back", again.error().message + "\n" + saved);
    if (again->repairs.count != 0)
        fail("a loaded model, written, needs a repair", again->repairs.first + "\n" + saved);
    return 0;
}
