#pragma once
// The hybrid kinds the Hybrd command can build: for each, what has to happen
// to the d orbitals first, which pure orbitals it consumes, the lobes it makes
// of them, and under which name the atom's electrons are dealt out again
// afterwards. The table is tried in its printed order; a hybrid name from the
// bonding table that is not here ("s", "p", "sd", ...) cannot be built.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orbi {

// What is done to the atom before its orbitals are converted.
enum class HybridPreStep : uint8_t {
    none,
    pair_d,   // pair_d_electrons: single d electrons are paired up
    outer_d,  // add_outer_d_orbitals: two empty d orbitals of the next shell
};

struct HybridKind {
    std::string_view kind;  // "sp3", "sp2_5", "d2sp3" ...
    HybridPreStep pre_step;
    // One orbital letter per lobe: the first letter's orbital becomes the
    // first lobe of `lobes`, and so on.
    std::string_view letters;
    std::array<std::string_view, 6> lobes;  // the first letters.size() are used
    std::string_view refill;                // empty: the electrons stay where they are

    constexpr std::span<const std::string_view> lobe_names() const { return {lobes.data(), letters.size()}; }
};

// The 20 kinds in the order they are tried.
std::span<const HybridKind> hybrid_kind_table();

// The row of `kind` (exact text); nothing for a name the table does not know.
std::optional<HybridKind> hybrid_kind(std::string_view kind);

}  // namespace orbi
