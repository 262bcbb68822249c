#pragma once
// What the orbitool tests share: the built tool, and the tutorial's five
// molecules as the scenario tests saved them.
#include <filesystem>
#include <string>

namespace orbi::testing {

inline const std::string k_tool = ORBI_BINARY_DIR "/orbitool";
inline const std::filesystem::path k_molecules = ORBI_SOURCE_DIR "/tests/scenarios/golden/molecules";
inline constexpr const char* k_five[] = {"methane", "ethylene", "water", "sodium_chloride", "ethane"};

}  // namespace orbi::testing
