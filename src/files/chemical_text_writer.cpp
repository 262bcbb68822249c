// The writer of the chemical file.
#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "files/chemical_text.h"
#include "files/digit_pairs.h"
#include "files/field_layouts.h"
#include "store/fact_kinds.h"

namespace orbi {

namespace {

using fact_text::layout;

// A 10,000-atom model is 100,000 lines, so the writer works like this: the
// text makes room for the longest line the fact's kind can have (every text
// at its longest, worked out once per kind), and the line is written
// through a plain pointer with no further checks.

// The text being written: grown in large steps, or, with a sink, handed to
// the sink whenever the next line does not fit and then filled again.
class TextOut {
public:
    // `expected`: the bytes to make room for at once.
    explicit TextOut(std::string& text, std::size_t expected = 0, const PieceSink* sink = nullptr)
        : text_(text), used_(text.size()), sink_(sink) {
        text_.resize(used_ + expected);
    }
    ~TextOut() { text_.resize(used_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Room for n more bytes; write them at the pointer, then commit it.
    char* room(std::size_t n) {
        if (text_.size() - used_ < n) [[unlikely]]
            make_room(n);
        return text_.data() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }

    // Hands what is left to the sink (if there is one).
    void flush() {
        if (sink_ && used_ > 0) {
            (*sink_)(std::string_view(text_.data(), used_));
            used_ = 0;
        }
    }

private:
    [[gnu::noinline]] void make_room(std::size_t n) {
        flush();
        if (text_.size() - used_ < n) text_.resize(std::max(2 * text_.size(), used_ + n + 4096));
    }

    std::string& text_;
    std::size_t used_;
    const PieceSink* sink_;
};

// The bytes a field takes at most, its separator included.
constexpr std::size_t k_int16_bound = 7;  // ",-32768"
constexpr std::size_t k_real_bound = 1 + k_real_text_max;
constexpr std::size_t quoted_bound(std::size_t size) {
    return 3 + 2 * size;  // separator, quotes, every byte escaped at worst
}

// The part of a text the writer writes: all of it, unless it is longer than
// any file may hold (check_text_lengths).
std::string_view written_part(std::string_view text) {
    return text.substr(0, k_max_text_bytes);
}

class LineBound {
public:
    void field(int16_t, const char*) { bytes += k_int16_bound; }
    void field(double, const char*) { bytes += k_real_bound; }
    void field(const Symbol& value, const char*) { text(value.text()); }
    void field(const std::string& value, const char*) { text(value); }
    template <class Body>
    [[gnu::always_inline]] void record(char, const char*, Body&& body) {
        bytes += 4;  // separator, letter, parentheses
        body();
    }

    std::size_t bytes = 0;
    // Count every text as k_max_text_bytes long, whatever it holds.
    bool every_text_longest = false;

private:
    void text(std::string_view value) {
        bytes += quoted_bound(every_text_longest ? k_max_text_bytes : written_part(value).size());
    }
};

// What the writer keeps from line to line.
struct WriterState {
    // The name of the first field whose text is longer than a file holds
    // (its line holds the text's first k_max_text_bytes bytes), or null.
    const char* too_long = nullptr;
    RealWriter reals;
};

class LineWriter {
public:
    LineWriter(char* p, WriterState& state) : p_(p), state_(state) {}
    char* end() const { return p_; }

    [[gnu::always_inline]] void field(int16_t value, const char*) {
        separate();
        uint32_t v = static_cast<uint32_t>(value < 0 ? -int32_t{value} : int32_t{value});
        if (value < 0) *p_++ = '-';
        // Two digits at a time from a table; at most five digits, so the
        // cases are spelled out rather than looped over.
        char* p = p_;
        if (v >= 10000) {
            const uint32_t top = v / 10000, rest = v % 10000;
            *p = static_cast<char>('0' + top);
            put_digit_pair(p + 1, rest / 100);
            put_digit_pair(p + 3, rest % 100);
            p_ = p + 5;
        } else if (v >= 100) {
            const uint32_t high = v / 100, low = v % 100;
            if (high >= 10) {
                put_digit_pair(p, high);
                p += 2;
            } else {
                *p++ = static_cast<char>('0' + high);
            }
            put_digit_pair(p, low);
            p_ = p + 2;
        } else if (v >= 10) {
            put_digit_pair(p, v);
            p_ = p + 2;
        } else {
            *p = static_cast<char>('0' + v);
            p_ = p + 1;
        }
    }
    [[gnu::always_inline]] void field(double value, const char*) {
        separate();
        p_ += state_.reals.write(p_, value);
    }
    [[gnu::always_inline]] void field(const Symbol& value, const char* what) {
        separate();
        // Nearly every symbol is a short name kept in place: its 16 bytes
        // are copied at once, and only its length counts.
        const char* bytes = value.in_place_bytes();
        if (bytes && !needs_escape(bytes)) [[likely]] {
            char* p = p_;
            *p++ = '"';
            std::memcpy(p, bytes, 16);
            p += static_cast<unsigned char>(bytes[15]);
            *p++ = '"';
            p_ = p;
        } else {
            quoted(value.text(), what);
        }
    }
    void field(const std::string& value, const char* what) {
        separate();
        quoted(value, what);
    }
    template <class Body>
    [[gnu::always_inline]] void record(char letter, const char*, Body&& body) {
        separate();
        *p_++ = letter;
        open();
        body();
        close();
    }
    [[gnu::always_inline]] void open() {
        *p_++ = '(';
        first_ = true;
    }
    [[gnu::always_inline]] void close() {
        *p_++ = ')';
        first_ = false;
    }
    [[gnu::always_inline]] void put(std::string_view piece) {
        std::memcpy(p_, piece.data(), piece.size());
        p_ += piece.size();
    }

private:
    // Whether a text kept in place holds a byte the file writes escaped
    // (LF, '"', '\\'): each 8-byte half is looked at whole, a byte equal
    // to the one sought becoming a zero byte, which the borrow test finds.
    // The zeros after the text never match; the length byte is left out.
    [[gnu::always_inline]] static bool needs_escape(const char* bytes) {
        uint64_t lo = 0, hi = 0;
        std::memcpy(&lo, bytes, 8);
        std::memcpy(&hi, bytes + 8, 8);
        hi |= uint64_t{0xFF} << 56;  // the length byte matches nothing
        constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        auto has = [](uint64_t word, unsigned char c) {
            const uint64_t v = word ^ (ones * c);
            return ((v - ones) & ~v & highs) != 0;
        };
        if (has(lo, '\n') || has(lo, '"') || has(lo, '\\')) return true;
        return static_cast<unsigned char>(bytes[15]) > 8 && (has(hi, '\n') || has(hi, '"') || has(hi, '\\'));
    }

    [[gnu::always_inline]] void separate() {
        if (!first_) *p_++ = ',';
        first_ = false;
    }

    [[gnu::noinline]] void quoted(std::string_view text, const char* what) {
        if (text.size() > k_max_text_bytes && !state_.too_long) state_.too_long = what;
        text = written_part(text);
        char* p = p_;
        *p++ = '"';
        for (char c : text) {
            switch (c) {
                case '\n':
                    *p++ = '\\';
                    *p++ = 'n';
                    break;
                case '"':
                    *p++ = '\\';
                    *p++ = '"';
                    break;
                case '\\':
                    *p++ = '\\';
                    *p++ = '\\';
                    break;
                default: *p++ = c;
            }
        }
        *p++ = '"';
        p_ = p;
    }

    char* p_;
    WriterState& state_;
    bool first_ = true;
};

// Writes the fact's line at `p` (no newline) and returns its end. `p` has
// room for the longest line of the kind.
template <class Fact>
[[gnu::flatten]] char* write_line(char* p, const Fact& fact, WriterState& state) {
    constexpr std::string_view name = fact_kinds::names[fact_kinds::index_of<Fact>];
    LineWriter writer(p, state);
    writer.put(name);
    writer.open();
    layout(writer, fact);
    writer.close();
    return writer.end();
}

// The longest line of kind number I: every text at its longest.
template <std::size_t I>
std::size_t longest_line_of_kind() {
    std::variant_alternative_t<I, AnyFact> fact;
    LineBound bound;
    bound.every_text_longest = true;
    layout(bound, fact);
    return fact_kinds::names[I].size() + 2 + bound.bytes;
}

template <std::size_t... I>
std::size_t longest_line_of_kinds(std::index_sequence<I...>) {
    return std::max({longest_line_of_kind<I>()...});
}

// The room a line of this kind takes at most, its newline included.
template <class Fact>
std::size_t line_room() {
    static const std::size_t room = longest_line_of_kind<fact_kinds::index_of<Fact>>() + 1;
    return room;
}

// Finds the first text too long for a file.
class TextLengthCheck {
public:
    void field(int16_t, const char*) {}
    void field(double, const char*) {}
    void field(const Symbol& value, const char* what) { see(value.text(), what); }
    void field(const std::string& value, const char* what) { see(value, what); }
    template <class Body>
    void record(char, const char*, Body&& body) {
        body();
    }

    const char* too_long = nullptr;  // the field's name

private:
    void see(std::string_view text, const char* what) {
        if (!too_long && text.size() > k_max_text_bytes) too_long = what;
    }
};

}  // namespace

std::string text_too_long(const char* what) {
    return std::string("The ") + what + " is longer than " + std::to_string(k_max_text_bytes) +
           " characters, the most a chemical file holds.";
}

std::string_view kind_name(const AnyFact& fact) {
    return fact_kinds::names[fact.index()];
}

std::string fact_line(const AnyFact& fact) {
    return std::visit(
        [](const auto& f) {
            // The bound of this very line, and room for the whole 16-byte
            // copy of a short text at its end.
            LineBound bound;
            layout(bound, f);
            std::string text(fact_kinds::names[fact_kinds::index_of<std::decay_t<decltype(f)>>].size() + 2 +
                                 bound.bytes + 16,
                             '\0');
            WriterState state;
            text.resize(static_cast<std::size_t>(write_line(text.data(), f, state) - text.data()));
            return text;
        },
        fact);
}

namespace {

// Every fact's line in file order.
void put_lines(TextOut& out, const FactStore& store, WriterState& state) {
    fact_kinds::for_each_list(store, [&](const auto& list, std::size_t) {
        using Fact = typename decltype(list.first())::value_type;
        const std::size_t room = line_room<Fact>();
        list.for_each([&](const Fact& fact) {
            char* end = write_line(out.room(room), fact, state);
            *end++ = '\n';
            out.commit(end);
        });
    });
}

}  // namespace

std::string fact_lines(const FactStore& store) {
    // Sized for the usual lines (a chemical line is about 45 bytes, an
    // atomlocation line with turned angles about 90) and the room of the
    // last one, so that a model is written without growing the text.
    std::string text;
    {
        TextOut out(text, 48 * store.chemical.size() + 112 * store.atomlocation.size() + 4096 +
                              longest_fact_line() + 1);
        WriterState state;
        put_lines(out, store, state);
    }
    return text;
}

Status put_fact_lines(const FactStore& store, const PieceSink& put) {
    // A piece is large enough that writing it costs one system call of
    // many lines, and small enough to stay in the cache while it is made.
    constexpr std::size_t k_piece = 256 * 1024;
    std::string buffer;
    WriterState state;
    {
        TextOut out(buffer, k_piece, &put);
        put_lines(out, store, state);
        out.flush();
    }
    if (state.too_long) return Error{text_too_long(state.too_long)};
    return Ok{};
}

std::size_t longest_fact_line() {
    static const std::size_t longest = longest_line_of_kinds(std::make_index_sequence<fact_kinds::count>{});
    return longest;
}

Status check_text_lengths(const FactStore& store) {
    TextLengthCheck check;
    fact_kinds::for_each_list(store, [&](const auto& list, std::size_t) {
        if (check.too_long) return;
        list.for_each([&](const auto& fact) {
            layout(check, fact);
            return check.too_long ? Visit::stop : Visit::next;
        });
    });
    if (check.too_long) return Error{text_too_long(check.too_long)};
    return Ok{};
}

}  // namespace orbi
