#pragma once
// The full line reader of the chemical file: one line in any form the file
// format allows (blanks around items, escapes, a CR at the end), read by
// walking the field layouts, with an error message that names the field at
// fault. ChemicalTextReader asks it for every line the quick reader
// (quick_line_reader.h) does not take; parse_fact_line is its public face.
//
// It reads only the line it is given: the caller has cut the line at its
// line feed, so nothing it does can run into the next line.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "files/chemical_text.h"
#include "files/field_layouts.h"
#include "files/field_split.h"
#include "files/line_rules.h"
#include "files/real_text.h"
#include "common/untrusted_text.h"
#include "store/fact_kinds.h"

namespace orbi::fact_text {

// A byte of the line as an error message shows it.
inline std::string shown(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
        constexpr char hex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
    }
    return std::string("'") + c + "'";
}

// A piece of the line as an error message shows it: at most 24 bytes, with
// control bytes escaped.
inline std::string excerpt(const char* from, const char* to) {
    return visible_text(std::string_view(from, static_cast<std::size_t>(to - from)));
}

// Parses one line by walking a layout. The first failure is kept and every
// later step does nothing, so a layout runs straight through and the caller
// checks failed() once. The messages are built in cold functions of their
// own, away from the path every good line takes.
class LineReader {
public:
    explicit LineReader(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {
        if (p_ < end_ && end_[-1] == '\r') --end_;
    }

    bool failed() const { return error_.has_value(); }
    // A line that parsed but holds a value the program cannot use.
    void reject(std::string reason) { fail(std::move(reason)); }
    std::string take_error() { return std::move(*error_); }

    // The kind name and its "(": the kind number, or count on failure.
    std::size_t open_fact() {
        skip_blanks();
        const char* start = p_;
        skip_while(is_name_char);
        std::string_view name(start, static_cast<std::size_t>(p_ - start));
        std::size_t kind = 0;
        while (kind < fact_kinds::count && fact_kinds::names[kind] != name) ++kind;
        if (kind == fact_kinds::count) [[unlikely]] {
            fail_kind(start);
            return kind;
        }
        skip_blanks();
        if (p_ == end_ || *p_ != '(') [[unlikely]] {
            fail_open(std::string("the kind name ") + std::string(name));
            return fact_kinds::count;
        }
        ++p_;
        first_ = true;
        return kind;
    }

    // The ")" of the fact and nothing but blanks after it.
    void close_fact() {
        close_list();
        if (failed()) return;
        skip_blanks();
        if (p_ != end_) [[unlikely]]
            fail("Unexpected " + shown(*p_) + " after the end of the fact.");
    }

    [[gnu::always_inline]] void field(int16_t& value, const char* what) {
        if (!begin_item(what)) return;
        const char* start = p_;
        int16_t v = 0;
        const IntScan scan = scan_int16(p_, end_, v, p_);
        if (scan == IntScan::not_a_number || (p_ < end_ && (is_name_char(*p_) || *p_ == '.'))) [[unlikely]] {
            fail_not_a("whole number", what, start);
            return;
        }
        if (scan == IntScan::out_of_range) [[unlikely]] {
            fail_range(what, start, " is out of the 16-bit range.");
            return;
        }
        value = v;
        end_item(what);
    }

    [[gnu::always_inline]] void field(double& value, const char* what) {
        if (!begin_item(what)) return;
        const char* start = p_;
        RealScan scan = scan_real(p_, end_, value, p_);
        if (scan == RealScan::ok && p_ < end_ && (is_name_char(*p_) || *p_ == '.')) {
            scan = RealScan::not_a_real;
        }
        if (scan != RealScan::ok) [[unlikely]] {
            p_ = start;
            if (scan == RealScan::out_of_range) {
                fail_range(what, start, " is out of the range of real numbers.");
            } else {
                fail_not_a("real number", what, start);
            }
            return;
        }
        end_item(what);
    }

    [[gnu::always_inline]] void field(Symbol& value, const char* what) {
        std::string escaped;
        std::string_view plain;
        if (!read_quoted(plain, escaped, what)) return;
        value.assign(plain.data() ? plain : std::string_view(escaped));
    }

    void field(std::string& value, const char* what) {
        std::string_view plain;
        if (!read_quoted(plain, value, what)) return;
        if (plain.data()) value.assign(plain);
    }

    template <class Body>
    [[gnu::always_inline]] void record(char letter, const char* what, Body&& body) {
        if (!begin_item(what)) return;
        const char* start = p_;
        skip_while(is_name_char);
        if (p_ - start != 1 || *start != letter) [[unlikely]] {
            fail_record(letter, what, start);
            return;
        }
        skip_blanks();
        if (p_ == end_ || *p_ != '(') [[unlikely]] {
            fail_open(std::string("the record name ") + letter);
            return;
        }
        ++p_;
        first_ = true;
        body();
        close_list();
        end_item(what);
    }

private:
    // Loops run on a local pointer: a char read may alias the member p_, so
    // stepping p_ itself would store and reload it on every byte.
    template <class Pred>
    [[gnu::always_inline]] void skip_while(Pred pred) {
        const char* p = p_;
        const char* end = end_;
        while (p < end && pred(*p)) ++p;
        p_ = p;
    }

    [[gnu::always_inline]] void skip_blanks() { skip_while(is_blank); }

    // The "," before every item but the first of its parentheses; false
    // when the line has already failed or fails here.
    [[gnu::always_inline]] bool begin_item(const char* what) {
        if (failed()) return false;
        skip_blanks();
        if (!first_) {
            if (p_ == end_ || *p_ != ',') [[unlikely]] {
                fail_expected(',');
                return false;
            }
            ++p_;
            skip_blanks();
        }
        if (p_ == end_) [[unlikely]] {
            fail(std::string("The line ends where the ") + what + " should be.");
            return false;
        }
        return true;
    }

    [[gnu::always_inline]] void end_item(const char* what) {
        if (failed()) return;
        first_ = false;
        last_ = what;
    }

    [[gnu::always_inline]] void close_list() {
        if (failed()) return;
        skip_blanks();
        if (p_ == end_ || *p_ != ')') [[unlikely]] {
            fail_expected(')');
            return;
        }
        ++p_;
    }

    // A quoted text: `plain` points into the line when the text has no
    // escape (the usual case, taken without a copy), else `plain` is empty
    // with a null pointer and the text is in `escaped`.
    [[gnu::always_inline]] bool read_quoted(std::string_view& plain, std::string& escaped, const char* what) {
        if (!begin_item(what)) return false;
        if (*p_ != '"') [[unlikely]] {
            fail(std::string("The ") + what + " must be a text in double quotes, found " + shown(*p_) + ".");
            return false;
        }
        const char* start = ++p_;
        skip_while([](char c) { return c != '"' && c != '\\'; });
        if (p_ < end_ && *p_ == '"') {
            plain = std::string_view(start, static_cast<std::size_t>(p_ - start));
            if (plain.size() > k_max_text_bytes) [[unlikely]] {
                fail(text_too_long(what));
                return false;
            }
            ++p_;
            end_item(what);
            return true;
        }
        escaped.assign(start, p_);
        for (;;) {
            if (p_ == end_) {
                fail(std::string("The ") + what + " has no closing quote.");
                return false;
            }
            if (*p_ == '"') break;
            // A backslash: \n, \" and \\ are escapes; before anything else
            // (or at the end of the line) it is an ordinary byte.
            char next = p_ + 1 < end_ ? p_[1] : '\0';
            if (next == 'n' || next == '"' || next == '\\') {
                escaped += next == 'n' ? '\n' : next;
                p_ += 2;
            } else {
                escaped += '\\';
                ++p_;
            }
            const char* run = p_;
            skip_while([](char c) { return c != '"' && c != '\\'; });
            escaped.append(run, p_);
        }
        if (escaped.size() > k_max_text_bytes) [[unlikely]] {
            fail(text_too_long(what));
            return false;
        }
        plain = {};
        ++p_;
        end_item(what);
        return true;
    }

    [[gnu::cold, gnu::noinline]] void fail(std::string reason) {
        if (!error_) error_ = std::move(reason);
    }

    // What the item at `start` looks like: up to the next separator.
    std::string found_at(const char* start) {
        const char* p = start;
        while (p < end_ && (is_name_char(*p) || *p == '.' || *p == '-' || *p == '+')) ++p;
        return p == start ? shown(*p) : "'" + excerpt(start, p) + "'";
    }

    [[gnu::cold, gnu::noinline]] void fail_kind(const char* start) {
        if (p_ == start) {
            fail(p_ == end_ ? "The line holds no fact."
                            : "Expected a kind name at the start of the line, found " + shown(*p_) + ".");
        } else {
            fail("Unknown kind '" + excerpt(start, p_) + "'.");
        }
    }

    [[gnu::cold, gnu::noinline]] void fail_open(const std::string& after) {
        fail("Expected '(' after " + after +
             (p_ == end_ ? ", but the line ends." : ", found " + shown(*p_) + "."));
    }

    [[gnu::cold, gnu::noinline]] void fail_expected(char c) {
        if (p_ == end_) {
            fail(c == ')' ? std::string("Missing ')' after the ") + last_ + "."
                          : std::string("The line ends after the ") + last_ + ".");
        } else {
            fail(std::string("Expected '") + c + "' after the " + last_ + ", found " + shown(*p_) + ".");
        }
    }

    [[gnu::cold, gnu::noinline]] void fail_not_a(const char* type, const char* what, const char* start) {
        fail(std::string("The ") + what + " must be a " + type + ", found " + found_at(start) + ".");
    }

    [[gnu::cold, gnu::noinline]] void fail_range(const char* what, const char* start, const char* tail) {
        const char* p = start;
        while (p < end_ && (is_name_char(*p) || *p == '.' || *p == '-' || *p == '+')) ++p;
        fail(std::string("The ") + what + " " + excerpt(start, p) + tail);
    }

    [[gnu::cold, gnu::noinline]] void fail_record(char letter, const char* what, const char* start) {
        fail(std::string("Expected the record ") + letter + "(...) as the " + what + ", found " +
             (p_ == start ? shown(*p_) : "'" + excerpt(start, p_) + "'") + ".");
    }

    const char* p_;
    const char* end_;
    bool first_ = true;
    const char* last_ = "";
    std::optional<std::string> error_;
};

// Parses the fields of kind number I after open_fact() and hands the fact to
// `sink`, which is called only when the whole line parsed.
template <std::size_t I, class Sink>
void read_kind(LineReader& reader, Sink& sink) {
    std::variant_alternative_t<I, AnyFact> fact;
    layout(reader, fact);
    reader.close_fact();
    if (reader.failed()) return;
    if (auto why = value_error(fact)) [[unlikely]] {
        reader.reject(std::move(*why));
        return;
    }
    sink(std::move(fact));
}

// One reader per kind, indexed by kind number.
template <class Sink, std::size_t... I>
constexpr auto kind_readers(std::index_sequence<I...>) {
    using Reader = void (*)(LineReader&, Sink&);
    return std::array<Reader, fact_kinds::count>{&read_kind<I, Sink>...};
}

template <class Sink>
void read_fact(LineReader& reader, Sink& sink) {
    static constexpr auto readers = kind_readers<Sink>(std::make_index_sequence<fact_kinds::count>{});
    std::size_t kind = reader.open_fact();
    if (reader.failed()) return;
    readers[kind](reader, sink);
}

}  // namespace orbi::fact_text
