// The readers of the chemical file: one line alone, and a whole text as it
// comes, in pieces. A text is cut into lines at its line feeds first; each
// line is then read the quick way when it is in the writer's exact form,
// else by the full reader.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "files/chemical_text.h"
#include "files/full_line_reader.h"
#include "files/quick_line_reader.h"
#include "store/fact_kinds.h"

namespace orbi {

static_assert(SourceLines::k_kinds == fact_kinds::count);

using fact_text::LineReader;
using fact_text::read_exact_fact;
using fact_text::read_fact;

Result<AnyFact> parse_fact_line(std::string_view line) {
    LineReader reader(line);
    std::optional<AnyFact> fact;
    auto sink = [&](auto&& f) { fact.emplace(std::move(f)); };
    read_fact(reader, sink);
    if (reader.failed()) return Error{reader.take_error()};
    return std::move(*fact);
}

ChemicalTextReader::ChemicalTextReader(std::string file_name)
    : file_name_(std::move(file_name)), longest_line_(longest_fact_line()) {}

bool ChemicalTextReader::take(std::string_view piece) {
    if (error_) return false;
    // Every line, and the start of one cut by the end of the piece, is
    // measured before it is kept: a file of one endless line is refused
    // with its first piece, not held whole. A CR may follow the longest line.
    const std::size_t most = longest_line_ + 1;
    std::size_t pos = 0;
    if (!carry_.empty()) {
        const std::size_t eol = piece.find('\n');
        const std::size_t more = eol == std::string_view::npos ? piece.size() : eol;
        if (carry_.size() + more > most) return refuse_long_line();
        if (eol == std::string_view::npos) {
            carry_.append(piece);
            return true;
        }
        carry_.append(piece.substr(0, eol));
        if (!take_line(carry_)) return false;
        carry_.clear();
        pos = eol + 1;
    }
    while (pos < piece.size()) {
        // Each line is cut at its LF before it is read.
        const std::size_t eol = piece.find('\n', pos);
        const std::size_t end = eol == std::string_view::npos ? piece.size() : eol;
        if (end - pos > most) return refuse_long_line();
        if (eol == std::string_view::npos) {
            carry_.assign(piece.substr(pos));
            return true;
        }
        if (!take_line(piece.substr(pos, eol - pos))) return false;
        pos = eol + 1;
    }
    return true;
}

bool ChemicalTextReader::refuse_long_line() {
    error_ = Error{"The line is longer than " + std::to_string(longest_line_) +
                       " bytes, the longest a chemical file holds.",
                   file_name_, line_number_ + 1};
    carry_.clear();
    return false;
}

Result<FactStore> ChemicalTextReader::finish() {
    // The last line may lack its LF.
    if (!error_ && !carry_.empty()) take_line(carry_);
    carry_.clear();
    if (error_) return std::move(*error_);
    return std::move(store_);
}

template <class Fact>
void ChemicalTextReader::keep(Fact&& fact) {
    using Kind = std::remove_cvref_t<Fact>;
    if constexpr (std::is_same_v<Kind, Chemical>) census_.note(fact);
    fact_kinds::list_of<Kind>(store_).append(std::forward<Fact>(fact));
    lines_.add(fact_kinds::index_of<Kind>, line_number_);
}

template <class Fact, class Fill>
bool ChemicalTextReader::keep_filled(Fill&& fill) {
    const bool kept = fact_kinds::list_of<Fact>(store_).append_filled([&](Fact& fact) {
        if (!fill(fact)) return false;
        if constexpr (std::is_same_v<Fact, Chemical>) census_.note(fact);
        return true;
    });
    if (kept) lines_.add(fact_kinds::index_of<Fact>, line_number_);
    return kept;
}

bool ChemicalTextReader::take_line(std::string_view line) {
    std::size_t used = line.size();
    if (used > 0 && line[used - 1] == '\r') --used;
    if (used > longest_line_) return refuse_long_line();
    ++line_number_;
    if (line.substr(0, used).find_first_not_of(" \t") == std::string_view::npos) return true;

    // Most lines are as the writer wrote them and are read the quick way;
    // the full reader reads the rest and words the error.
    auto exact_sink = [this](auto kind, auto&& fill) {
        return keep_filled<typename decltype(kind)::type>(std::forward<decltype(fill)>(fill));
    };
    if (read_exact_fact(line, exact_sink, last_kind_)) return true;
    auto sink = [this](auto&& fact) { keep(std::forward<decltype(fact)>(fact)); };
    LineReader reader(line);
    read_fact(reader, sink);
    if (reader.failed()) {
        error_ = Error{reader.take_error(), file_name_, line_number_};
        return false;
    }
    return true;
}

Result<FactStore> parse_chemical_text(std::string_view text, const std::string& file_name) {
    ChemicalTextReader reader(file_name);
    reader.take(text);
    return reader.finish();
}

}  // namespace orbi
