#pragma once
// The text values of facts: element, lobe and bond-state names, the command
// and face names, the model's name.
//
// Two symbols are equal exactly when their texts are equal, which is the
// equality interning would give, so a symbol simply carries its text. Nearly
// every symbol is a short name ("C ", "sp3''", "no", "Fnt"), and a model of
// 10,000 atoms holds 270,000 of them, so a symbol is 16 bytes that hold up to
// 15 bytes of text in place, with no pointer inside: copying one is copying
// 16 bytes, comparing two is comparing 16 bytes, and a chemical fact is a
// third of what three std::string fields make it. A longer text (a long
// model name) lives on the heap, owned by the symbol.
//
// Layout: byte 15 holds the length of a text kept in place, whose unused
// bytes are zero (so equal texts have equal bytes); or k_on_heap, in which
// case bytes 0..7 hold the pointer and 8..11 the length. The pointer sits
// at an aligned address, where leak checkers look for it.
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbi {

class Symbol {
public:
    static constexpr std::size_t k_in_place = 15;

    Symbol() noexcept = default;
    // Explicit, so that a symbol and a plain string field (as in `addfile`)
    // are never mixed up silently.
    explicit Symbol(std::string_view text) { set(text); }
    explicit Symbol(const std::string& text) : Symbol(std::string_view(text)) {}
    explicit Symbol(const char* text) : Symbol(std::string_view(text)) {}

    Symbol(const Symbol& other) {
        if (other.on_heap()) {
            set(other.text());
        } else {
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        }
    }
    Symbol(Symbol&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    Symbol& operator=(const Symbol& other) {
        if (this != &other) {
            Symbol copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Symbol& operator=(Symbol&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            std::memset(other.bytes_, 0, sizeof other.bytes_);
        }
        return *this;
    }
    ~Symbol() {
        if (on_heap()) free_heap();
    }

    // Gives the symbol a new text (which may be a piece of its own).
    [[gnu::always_inline]] void assign(std::string_view text) {
        if (!on_heap()) {
            set(text);
            return;
        }
        Symbol fresh(text);
        *this = std::move(fresh);
    }

    // CP437 bytes; valid while the symbol lives and is not assigned to.
    std::string_view text() const {
        if (on_heap()) return {heap_pointer(), heap_size()};
        return {bytes_, static_cast<unsigned char>(bytes_[15])};
    }
    std::string str() const { return std::string(text()); }

    // The heap this symbol owns: its text when that is too long to keep in
    // place, else nothing.
    std::size_t heap_bytes() const { return on_heap() ? heap_size() : 0; }

    // A text kept in place as its 16 bytes: the text, zeros, and its length
    // in the last byte. Null for a text on the heap. For writers that copy
    // a short text whole and count only its length.
    const char* in_place_bytes() const { return on_heap() ? nullptr : bytes_; }

    friend bool operator==(const Symbol& a, const Symbol& b) {
        if (!a.on_heap() && !b.on_heap()) return std::memcmp(a.bytes_, b.bytes_, sizeof a.bytes_) == 0;
        return a.text() == b.text();
    }
    friend std::strong_ordering operator<=>(const Symbol& a, const Symbol& b) {
        // compare() rather than <=> on the views: the same byte order, and
        // every standard library we build with has it.
        return a.text().compare(b.text()) <=> 0;
    }
    friend bool operator==(const Symbol& s, std::string_view text) { return s.text() == text; }

private:
    static constexpr unsigned char k_on_heap = 0xFF;

    bool on_heap() const { return static_cast<unsigned char>(bytes_[15]) == k_on_heap; }
    const char* heap_pointer() const {
        const char* p = nullptr;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::size_t heap_size() const {
        uint32_t n = 0;
        std::memcpy(&n, bytes_ + 8, sizeof n);
        return n;
    }

    // Sets the text of a symbol that owns nothing (new, or just released).
    [[gnu::always_inline]] void set(std::string_view text) {
        if (text.size() > k_in_place) [[unlikely]] {
            set_on_heap(text);
            return;
        }
        // The 16 bytes are put together in two registers and stored at once:
        // built byte by byte in memory, they would stall the 16-byte load
        // of the copy that usually follows (a parsed fact moving into its
        // list). Every load stays within the text, which may also be a
        // piece of this very symbol.
        const char* t = text.data();
        const std::size_t n = text.size();
        uint64_t lo = 0, hi = 0;
        if (n >= 8) {
            lo = load<uint64_t>(t);
            if (n > 8) hi = load<uint64_t>(t + n - 8) >> (8 * (16 - n));
        } else if (n >= 4) {
            lo = load<uint32_t>(t) | uint64_t{load<uint32_t>(t + n - 4)} << (8 * (n - 4));
        } else if (n > 0) {
            lo = uint64_t{static_cast<unsigned char>(t[0])} |
                 uint64_t{static_cast<unsigned char>(t[n / 2])} << (8 * (n / 2)) |
                 uint64_t{static_cast<unsigned char>(t[n - 1])} << (8 * (n - 1));
        }
        hi |= uint64_t{n} << 56;
        using Pair = uint64_t __attribute__((vector_size(16)));
        const Pair both = {lo, hi};
        std::memcpy(bytes_, &both, sizeof bytes_);
    }

    template <class Word>
    static Word load(const char* p) {
        Word w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    [[gnu::noinline]] void set_on_heap(std::string_view text) {
        if (text.size() > UINT32_MAX) throw std::length_error("symbol text too long");
        char* p = new char[text.size()];
        std::memcpy(p, text.data(), text.size());
        const auto n = static_cast<uint32_t>(text.size());
        std::memset(bytes_, 0, sizeof bytes_);
        std::memcpy(bytes_, &p, sizeof p);
        std::memcpy(bytes_ + 8, &n, sizeof n);
        bytes_[15] = static_cast<char>(k_on_heap);
    }

    void release() {
        if (on_heap()) free_heap();
        std::memset(bytes_, 0, sizeof bytes_);
    }
    [[gnu::noinline]] void free_heap() { delete[] heap_pointer(); }

    alignas(8) char bytes_[16] = {};
};

static_assert(sizeof(Symbol) == 16);
static_assert(std::endian::native == std::endian::little,
              "the in-place layout is put together as little-endian words");

}  // namespace orbi
