#pragma once
// What the distance between two ions measures in real salts, to set beside
// the model's ionic bond: the model stands the ions the radii of its own
// ion table apart, which is not always what a crystal shows.
#include <optional>
#include <string_view>

namespace orbi::host {

// The typical distance in angstroms between a cation and an anion: the sum
// of their effective ionic radii for six neighbours (the rock-salt
// arrangement), from R. D. Shannon, "Revised effective ionic radii and
// systematic studies of interatomic distances in halides and
// chalcogenides", Acta Crystallographica A32 (1976) 751-767. Elements `a`
// and `b` as the builder writes them ("Na", "Cl"; blanks around them
// ignored), with their charges, in either order. nullopt unless one is a
// cation and the other an anion and the table gives both radii.
std::optional<double> typical_ionic_distance(std::string_view a, int charge_a, std::string_view b,
                                             int charge_b);

}  // namespace orbi::host
