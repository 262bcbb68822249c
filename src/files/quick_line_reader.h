#pragma once
// The quick line reader of the chemical file: a line in exactly the form
// the writer gives, read with few checks per item, as nearly every line of
// a saved file is. It takes nothing it is unsure of: any other line it
// leaves to the full reader (full_line_reader.h), which reads every form.
//
// It reads only the line it is given: the caller has cut the line at its
// line feed, so nothing it does can run into the next line.
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "files/chemical_text.h"
#include "files/field_layouts.h"
#include "files/field_split.h"
#include "files/line_rules.h"
#include "files/real_text.h"
#include "store/fact_kinds.h"

namespace orbi::fact_text {

// Reads a line in exactly the form the writer gives (no blanks, no
// escapes, at most a CR at the end) with few checks per item; on anything
// else it gives up, and LineReader reads the line again, taking every form
// and wording the error. What it accepts, LineReader reads to the same
// fact: the same scanners read the numbers and the same layouts lead.
class ExactLineReader {
public:
    explicit ExactLineReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

    bool off() const { return off_; }
    // Whether the fact's ")" ends the line, or a CR after it does.
    bool at_line_end() const { return p_ == end_ || (*p_ == '\r' && p_ + 1 == end_); }

    // The kind name and its "(": the kind number, or count (and off).
    // `likely` is tried first: a file lists each kind on lines in a row, so
    // it is the kind of the line before.
    std::size_t open_fact(std::size_t likely) {
        const std::string_view guess = fact_kinds::names[likely];
        if (static_cast<std::size_t>(end_ - p_) > guess.size() && p_[guess.size()] == '(' &&
            std::memcmp(p_, guess.data(), guess.size()) == 0) {
            p_ += guess.size() + 1;
            first_ = true;
            return likely;
        }
        const char* p = p_;
        while (p < end_ && is_name_char(*p)) ++p;
        const std::string_view name(p_, static_cast<std::size_t>(p - p_));
        std::size_t kind = 0;
        while (kind < fact_kinds::count && fact_kinds::names[kind] != name) ++kind;
        if (kind == fact_kinds::count || p == end_ || *p != '(') {
            off_ = true;
            return fact_kinds::count;
        }
        p_ = p + 1;
        first_ = true;
        return kind;
    }

    void close_fact() {
        if (!off_ && p_ < end_ && *p_ == ')') {
            ++p_;
        } else {
            off_ = true;
        }
    }

    [[gnu::always_inline]] void field(int16_t& value, const char*) {
        number(value, [this](int16_t& v, const char*& next) {
            return scan_int16(p_, end_, v, next) == IntScan::ok;
        });
    }

    [[gnu::always_inline]] void field(double& value, const char*) {
        number(value,
               [this](double& v, const char*& next) { return scan_real(p_, end_, v, next) == RealScan::ok; });
    }

    [[gnu::always_inline]] void field(Symbol& value, const char*) {
        std::string_view text;
        if (quoted(text)) value.assign(text);
    }

    void field(std::string& value, const char*) {
        std::string_view text;
        if (quoted(text)) value.assign(text);
    }

    template <class Body>
    [[gnu::always_inline]] void record(char letter, const char*, Body&& body) {
        if (!separate()) return;
        if (end_ - p_ < 2 || p_[0] != letter || p_[1] != '(') [[unlikely]] {
            off_ = true;
            return;
        }
        p_ += 2;
        first_ = true;
        body();
        if (off_) return;
        if (p_ == end_ || *p_ != ')') [[unlikely]] {
            off_ = true;
            return;
        }
        ++p_;
        first_ = false;
    }

private:
    // The "," before every item but the first of its parentheses.
    [[gnu::always_inline]] bool separate() {
        if (off_) return false;
        if (!first_) {
            if (p_ == end_ || *p_ != ',') [[unlikely]] {
                off_ = true;
                return false;
            }
            ++p_;
        }
        first_ = false;
        return true;
    }

    bool ends_item(const char* p) const { return p < end_ && (*p == ',' || *p == ')'); }

    // A number that scan(v, next) reads with LineReader's own scanner (true
    // when it is in range), which must stop before a "," or ")".
    template <class T, class Scan>
    [[gnu::always_inline]] void number(T& value, Scan scan) {
        if (!separate()) return;
        const char* next = nullptr;
        T v{};
        if (!scan(v, next) || !ends_item(next)) [[unlikely]] {
            off_ = true;
            return;
        }
        value = v;
        p_ = next;
    }

    [[gnu::always_inline]] bool quoted(std::string_view& text) {
        if (!separate()) return false;
        if (p_ == end_ || *p_ != '"') [[unlikely]] {
            off_ = true;
            return false;
        }
        const char* start = p_ + 1;
        const char* p = start;
        const char* end = end_;
        while (p < end && *p != '"' && *p != '\\') ++p;
        if (p == end || *p != '"' || static_cast<std::size_t>(p - start) > k_max_text_bytes) [[unlikely]] {
            off_ = true;
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(p - start));
        p_ = p + 1;
        return true;
    }

    const char* p_;
    const char* end_;
    bool first_ = true;
    bool off_ = false;
};

// The sink makes the fact where it keeps it: sink(kind, fill) hands
// fill(Fact&) a default fact of type `kind` and keeps it when fill says so.
template <std::size_t I, class Sink>
bool read_exact_kind(ExactLineReader& reader, Sink& sink) {
    using Fact = std::variant_alternative_t<I, AnyFact>;
    return sink(std::type_identity<Fact>{}, [&](Fact& fact) {
        layout(reader, fact);
        reader.close_fact();
        // A value the program cannot use goes to LineReader for its message.
        return !reader.off() && reader.at_line_end() && !value_error(fact);
    });
}

template <class Sink, std::size_t... I>
constexpr auto exact_kind_readers(std::index_sequence<I...>) {
    using Reader = bool (*)(ExactLineReader&, Sink&);
    return std::array<Reader, fact_kinds::count>{&read_exact_kind<I, Sink>...};
}

// The fact of `line` (one line, cut before its LF) to `sink` when the line
// is in the writer's exact form, a CR at its end aside: true then, false
// with `sink` not called for any other line. `kind` is the kind number of
// the line before, tried first; it becomes that of this line when it is
// read.
template <class Sink>
bool read_exact_fact(std::string_view line, Sink& sink, std::size_t& kind) {
    static constexpr auto readers = exact_kind_readers<Sink>(std::make_index_sequence<fact_kinds::count>{});
    ExactLineReader reader(line);
    const std::size_t read = reader.open_fact(kind);
    if (read == fact_kinds::count || !readers[read](reader, sink)) return false;
    kind = read;
    return true;
}

// The fact of one line read the quick way alone, or nullopt where the
// quick reader leaves the line to the full one. For checks of the two
// readers against each other.
std::optional<AnyFact> quick_fact_line(std::string_view line);

}  // namespace orbi::fact_text
