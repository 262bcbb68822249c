#include "chemistry/hybrid_kinds.h"

namespace orbi {
namespace {

using enum HybridPreStep;

// Each kind names its lobes with the suffixes ' ` ^ ~ + : (lobes one to six,
// whose directions the lobe angle table gives) and makes them last lobe
// first: the first orbital consumed (the s orbital wherever there is one)
// becomes the highest-numbered lobe. "dsp2" consumes three p orbitals, not a
// d; its pre-step still pairs the d electrons. The refill names are the bare
// kinds, so a ring variant shares its electrons like its plain kind.
// clang-format off
constexpr HybridKind k_kinds[] = {
    {"sp",    none,    "sp",     {"sp`", "sp'"}, "sp"},
    {"sp_5",  none,    "sp",     {"sp_5`", "sp_5'"}, "sp"},
    {"sp_6",  none,    "sp",     {"sp_6`", "sp_6'"}, "sp"},
    {"sp2",   none,    "spp",    {"sp2^", "sp2`", "sp2'"}, "sp2"},
    {"sp2_3", none,    "spp",    {"sp2_3^", "sp2_3`", "sp2_3'"}, "sp2"},
    {"sp2_4", none,    "spp",    {"sp2_4^", "sp2_4`", "sp2_4'"}, "sp2"},
    {"sp2_5", none,    "spp",    {"sp2_5^", "sp2_5`", "sp2_5'"}, "sp2"},
    {"sp3",   none,    "sppp",   {"sp3~", "sp3^", "sp3`", "sp3'"}, "sp3"},
    {"sp3_3", none,    "sppp",   {"sp3_3~", "sp3_3^", "sp3_3`", "sp3_3'"}, "sp3"},
    {"sp3_4", none,    "sppp",   {"sp3_4~", "sp3_4^", "sp3_4`", "sp3_4'"}, "sp3"},
    {"sp3_5", none,    "sppp",   {"sp3_5~", "sp3_5^", "sp3_5`", "sp3_5'"}, "sp3"},
    {"sp3_6", none,    "sppp",   {"sp3_6~", "sp3_6^", "sp3_6`", "sp3_6'"}, "sp3"},
    {"pd",    none,    "pd",     {"pd`", "pd'"}, "pd"},
    {"d3s",   none,    "sddd",   {"d3s~", "d3s^", "d3s`", "d3s'"}, "d3s"},
    {"d4s",   none,    "sdddd",  {"d4s+", "d4s~", "d4s^", "d4s`", "d4s'"}, "d4s"},
    {"d5s",   none,    "sddddd", {"d5s:", "d5s+", "d5s~", "d5s^", "d5s`", "d5s'"}, "d5s"},
    {"dsp2",  pair_d,  "sppp",   {"dsp2~", "dsp2^", "dsp2`", "dsp2'"}, ""},
    {"dsp3",  pair_d,  "spppd",  {"dsp3+", "dsp3~", "dsp3^", "dsp3`", "dsp3'"}, ""},
    {"d2sp3", pair_d,  "spppdd", {"d2sp3:", "d2sp3+", "d2sp3~", "d2sp3^", "d2sp3`", "d2sp3'"}, ""},
    {"sp3d2", outer_d, "spppdd", {"sp3d2:", "sp3d2+", "sp3d2~", "sp3d2^", "sp3d2`", "sp3d2'"}, ""},
};
// clang-format on

}  // namespace

std::span<const HybridKind> hybrid_kind_table() {
    return k_kinds;
}

std::optional<HybridKind> hybrid_kind(std::string_view kind) {
    for (const HybridKind& k : k_kinds)
        if (k.kind == kind) return k;
    return std::nullopt;
}

}  // namespace orbi
