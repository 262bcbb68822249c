#pragma once
// What the orbitool tests share: the built tool, and the tutorial's five
// molecules as the scenario tests saved them.
#include <string>

#include "support/tutorial_molecules.h"

namespace orbi::testing {

inline const std::string k_tool = ORBI_BINARY_DIR "/orbitool";
// Where orbitool is built with the sanitizers: the leaks of a few Open Babel
// writers and readers are theirs, not ours.
inline const std::string k_leaks_of_open_babel =
    "LSAN_OPTIONS=suppressions=" ORBI_SOURCE_DIR "/tests/orbitool/open_babel_leaks.supp:print_suppressions=0";
inline constexpr const char* k_five[] = {"methane", "ethylene", "water", "sodium_chloride", "ethane"};

}  // namespace orbi::testing
