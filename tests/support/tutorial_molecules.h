#pragma once
// The tutorial's molecules as the scenario tests saved them, and a model
// parsed from a chemical file's text, for tests that start from a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "files/chemical_text.h"
#include "store/fact_store.h"

namespace orbi::testing {

inline const std::filesystem::path k_molecules = ORBI_SOURCE_DIR "/tests/scenarios/golden/molecules";

// The model a chemical file's text holds; a failure to parse fails the test.
inline FactStore parsed(const std::string& text) {
    auto r = parse_chemical_text(text, "fixture");
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
    return r.ok() ? std::move(*r) : FactStore{};
}

// "methane", "ethylene", "water", "sodium_chloride" or "ethane".
inline FactStore molecule(const std::string& name) {
    std::ifstream in(k_molecules / (name + ".DAT"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return parsed(text.str());
}

}  // namespace orbi::testing
