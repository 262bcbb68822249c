#pragma once
// The lobe direction table: the direction of an orbital or hybrid lobe in its
// atom's own frame, as an azimuth and an elevation in radians, looked up by
// the bond kind being made and the lobe key. A key with no row points along
// +X (both angles 0), which the "pd" and "d5s" lobes and the ionic "on" rely
// on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbi {

// Bond kinds are CP437 texts: sigma and pi are one byte each.
inline constexpr std::string_view k_sigma_kind = "\xE5";
inline constexpr std::string_view k_pi_kind = "\xE3";
inline constexpr std::string_view k_ion_kind = "ion";

struct Angles {
    double azimuth = 0;    // radians
    double elevation = 0;  // radians
    bool operator==(const Angles&) const = default;
};

// When a row applies: only for a pi bond, or whatever the bond kind is.
enum class KindCondition : uint8_t { pi, any };

struct LobeAngleRow {
    KindCondition condition;
    std::string_view key;  // lobe key, see lobe_key()
    Angles angles;
};

// What every lookup ends in after the last row.
inline constexpr Angles k_default_lobe_angles{0, 0};

// The 80 rows in the order they are tried, without the default.
std::span<const LobeAngleRow> lobe_angle_table();

// The key a lobe or orbital name is looked up under: the name without its
// first character ("2p(x)" -> "p(x)", "dsp2'" -> "sp2'", "ion" -> "on").
// Empty for an empty name.
std::string lobe_key(std::string_view name);

// Every answer the table gives for (kind, key), in the order a caller asking
// again and again would get them: each applicable row in table order, then
// the default. Never empty; the last answer is always the default. A pi
// bond on "p(y)" answers the pi row, then the generic "p(y)" row, then the
// default. `kind` is compared as bytes, so only "\xE3" is a pi bond.
std::vector<Angles> lobe_angle_answers(std::string_view kind, std::string_view key);

// The first answer of lobe_angle_answers(kind, key).
Angles lobe_angles(std::string_view kind, std::string_view key);

}  // namespace orbi
