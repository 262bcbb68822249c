#include "files/chemical_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <type_traits>

#include "files/digit_pairs.h"
#include "store/fact_kinds.h"
#include "files/field_split.h"
#include "files/visible_text.h"
#include "store/setting_names.h"

namespace orbi {

static_assert(SourceLines::k_kinds == fact_kinds::count);

namespace {

// ---- Field layouts ------------------------------------------------------
//
// One function per record says the order, types and names of its fields. The
// writer and the reader both walk these, so they cannot disagree. A visitor
// has field(value, what) and record(letter, what, body); `what` names the
// field in error messages ("... after the atom number").

template <class F, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<F>, T>;

template <class V, RecordOf<O> F>
void layout(V& v, F& o) {
    v.field(o.lobe, "lobe name");
    v.field(o.electrons, "electron count");
    v.field(o.bond_state, "bond state");
    v.field(o.partner, "partner atom");
}

template <class V, RecordOf<A> F>
void layout(V& v, F& a) {
    v.field(a.atom, "atom number");
    v.field(a.element, "element");
    v.record('o', "lobe record", [&] { layout(v, a.lobe); });
}

template <class V, RecordOf<L> F>
void layout(V& v, F& l) {
    v.field(l.x, "x coordinate");
    v.field(l.y, "y coordinate");
    v.field(l.z, "z coordinate");
    v.field(l.radius, "radius");
    v.field(l.r2, "first angle");
    v.field(l.r3, "second angle");
    v.field(l.r4, "third angle");
    v.field(l.colour, "colour");
}

template <class V, RecordOf<ChemicalName> F>
void layout(V& v, F& f) {
    v.field(f.name, "chemical name");
}

template <class V, RecordOf<Chemical> F>
void layout(V& v, F& f) {
    v.record('a', "atom record", [&] { layout(v, f.a); });
}

template <class V, RecordOf<AtomLocation> F>
void layout(V& v, F& f) {
    v.field(f.atom, "atom number");
    v.record('l', "location record", [&] { layout(v, f.l); });
    v.field(f.mark, "pass mark");
}

template <class V, RecordOf<CommandActive> F>
void layout(V& v, F& f) {
    v.field(f.name, "command name");
}

template <class V, RecordOf<ViewShown> F>
void layout(V& v, F& f) {
    v.field(f.face, "face name");
}

template <class V, RecordOf<Grid> F>
void layout(V& v, F& f) {
    v.field(f.bits, "option bits");
}

template <class V, RecordOf<Number> F>
void layout(V& v, F& f) {
    v.field(f.counter, "counter");
}

template <class V, RecordOf<AtomCount> F>
void layout(V& v, F& f) {
    v.field(f.count, "atom count");
}

template <class V, RecordOf<BondList> F>
void layout(V& v, F& f) {
    v.field(f.candidate, "candidate number");
    v.field(f.atom1, "first atom");
    v.field(f.atom2, "second atom");
    v.field(f.lobe1, "first lobe");
    v.field(f.lobe2, "second lobe");
    v.field(f.kind, "bond kind");
}

template <class V, RecordOf<ValenceList> F>
void layout(V& v, F& f) {
    v.field(f.atom, "atom number");
    v.field(f.order, "order");
    v.field(f.valence, "valence");
}

template <class V, RecordOf<AddFile> F>
void layout(V& v, F& f) {
    v.field(f.i1, "first integer");
    v.field(f.s, "text");
    v.field(f.i2, "second integer");
    v.field(f.i3, "third integer");
    v.field(f.i4, "fourth integer");
    v.field(f.d1, "first real");
    v.field(f.d2, "second real");
    v.field(f.d3, "third real");
    v.field(f.i5, "fifth integer");
}

// ---- Writer ---------------------------------------------------------------
//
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

std::string text_too_long(const char* what) {
    return std::string("The ") + what + " is longer than " + std::to_string(k_max_text_bytes) +
           " characters, the most a chemical file holds.";
}

// ---- Reader ---------------------------------------------------------------

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Letters, digits and '_': the bytes of kind and record names.
constexpr auto k_name_chars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return table;
}();

bool is_name_char(char c) {
    return k_name_chars[static_cast<unsigned char>(c)];
}

// A byte of the line as an error message shows it.
std::string shown(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
        constexpr char hex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
    }
    return std::string("'") + c + "'";
}

// A piece of the line as an error message shows it: at most 24 bytes, with
// control bytes escaped.
std::string excerpt(const char* from, const char* to) {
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

// Why a well-formed fact cannot be taken, if it cannot. A command or face
// the program does not know would stop every drawing, or make Enter run
// whatever the dispatch does with the name's first letter.
template <class Fact>
std::optional<std::string> value_error(const Fact&) {
    return std::nullopt;
}

std::optional<std::string> value_error(const CommandActive& f) {
    if (is_command_name(f.name.text())) return std::nullopt;
    return "Unknown command name \"" + visible_text(f.name.text()) + "\".";
}

std::optional<std::string> value_error(const ViewShown& f) {
    if (is_face_name(f.face.text())) return std::nullopt;
    return "Unknown face name \"" + visible_text(f.face.text()) + "\".";
}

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

// Reads a line in exactly the form the writer gives (no blanks, no
// escapes, at most a CR at the end) with few checks per item; on anything
// else it gives up, and LineReader reads the line again, taking every form
// and wording the error. What it accepts, LineReader reads to the same
// fact: the same scanners read the numbers and the same layouts lead.
class ExactLineReader {
public:
    ExactLineReader(const char* begin, const char* end) : start_(begin), p_(begin), end_(end) {}

    bool off() const { return off_; }
    // Just past the fact's ")" once it is read.
    const char* at() const { return p_; }
    const char* start() const { return start_; }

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
        // A LF ends the text with its line: the text must not take in the
        // next line, which LineReader never sees with this one.
        static constexpr auto stops = [] {
            std::array<bool, 256> t{};
            t['"'] = t['\\'] = t['\n'] = true;
            return t;
        }();
        while (p < end && !stops[static_cast<unsigned char>(*p)]) ++p;
        if (p == end || *p != '"' || static_cast<std::size_t>(p - start) > k_max_text_bytes) [[unlikely]] {
            off_ = true;
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(p - start));
        p_ = p + 1;
        return true;
    }

    const char* start_;
    const char* p_;
    const char* end_;
    bool first_ = true;
    bool off_ = false;
};

// Whether a line ends at `p`: a LF follows, or a CR and a LF; or, with
// `line_end` set (the text is one whole line), the text ends there or after
// a CR.
bool ends_line(const char* p, const char* end, bool line_end) {
    if (p < end && *p == '\r') ++p;
    return line_end ? p == end : p < end && *p == '\n';
}

// The sink makes the fact where it keeps it: sink(kind, fill) hands
// fill(Fact&) a default fact of type `kind` and keeps it when fill says so.
template <std::size_t I, class Sink>
bool read_exact_kind(ExactLineReader& reader, Sink& sink, const char* end, bool line_end,
                     std::size_t longest) {
    using Fact = std::variant_alternative_t<I, AnyFact>;
    return sink(std::type_identity<Fact>{}, [&](Fact& fact) {
        layout(reader, fact);
        reader.close_fact();
        // A value the program cannot use goes to LineReader for its message,
        // and so does a line longer than a file may hold.
        if (reader.off() || !ends_line(reader.at(), end, line_end) || value_error(fact)) return false;
        return static_cast<std::size_t>(reader.at() - reader.start()) <= longest;
    });
}

template <class Sink, std::size_t... I>
constexpr auto exact_kind_readers(std::index_sequence<I...>) {
    using Reader = bool (*)(ExactLineReader&, Sink&, const char*, bool, std::size_t);
    return std::array<Reader, fact_kinds::count>{&read_exact_kind<I, Sink>...};
}

// The fact of the line that starts `text` to `sink` when that line is in
// the writer's exact form and at most `longest` bytes long (a CR before its
// end aside): the line's end, just past its ")" (before the CR and LF).
// Null, with `sink` not called, for any other line. `text` is one whole
// line when `line_end` is set; else the line must end with a LF in it.
// `kind` is the kind number of the line before, tried first; it becomes
// that of this line when it is read.
template <class Sink>
const char* read_exact_fact(std::string_view text, Sink& sink, bool line_end, std::size_t longest,
                            std::size_t& kind) {
    static constexpr auto readers = exact_kind_readers<Sink>(std::make_index_sequence<fact_kinds::count>{});
    const char* end = text.data() + text.size();
    ExactLineReader reader(text.data(), end);
    const std::size_t read = reader.open_fact(kind);
    if (read == fact_kinds::count || !readers[read](reader, sink, end, line_end, longest)) return nullptr;
    kind = read;
    return reader.at();
}

}  // namespace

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
        // Most lines are read at once, as the writer wrote them; the rest
        // are cut out first and read by take_line.
        if (const char* fact_end = take_exact_line(piece.substr(pos))) {
            pos = static_cast<std::size_t>(fact_end - piece.data()) + 1;
            if (piece[pos - 1] == '\r') ++pos;
            continue;
        }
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

const char* ChemicalTextReader::take_exact_line(std::string_view text) {
    auto sink = [this](auto kind, auto&& fill) {
        return keep_filled<typename decltype(kind)::type>(std::forward<decltype(fill)>(fill));
    };
    ++line_number_;
    const char* end = read_exact_fact(text, sink, false, longest_line_, last_kind_);
    if (!end) --line_number_;
    return end;
}

bool ChemicalTextReader::take_line(std::string_view line) {
    std::size_t used = line.size();
    if (used > 0 && line[used - 1] == '\r') --used;
    if (used > longest_line_) return refuse_long_line();
    ++line_number_;
    if (line.substr(0, used).find_first_not_of(" \t") == std::string_view::npos) return true;

    auto exact_sink = [this](auto kind, auto&& fill) {
        return keep_filled<typename decltype(kind)::type>(std::forward<decltype(fill)>(fill));
    };
    if (read_exact_fact(line, exact_sink, true, longest_line_, last_kind_)) return true;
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
