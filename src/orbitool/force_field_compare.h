#pragma once
// The model's bond lengths and angles set beside a force field's, for
// `orbitool compare`: each bond and each angle with the model's value, the
// force field's and their difference, the largest differences first.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"
#include "store/fact_store.h"
#include "orbitool/babel/babel_force_field.h"
#include "analysis/model_view.h"

namespace orbi::tool {

struct Difference {
    std::string what;            // "O1-H2", "H2-O1-H3"
    std::vector<int16_t> atoms;  // the same atoms' numbers, in that order
    double model = 0;            // angstroms or degrees
    double force_field = 0;
    double difference() const { return model - force_field; }
};

struct Comparison {
    std::string file;  // as named on the command line
    ModelView model;
    ForceFieldGeometry geometry;
    std::vector<Difference> bonds;   // largest |difference| first, ties in the model's bond order
    std::vector<Difference> angles;  // the same, ties by centre atom, then the outer two
    std::vector<Difference> ionic;   // distances of the ionic pairs, the same
};

// The model with the force field's positions in place of its own.
ModelView with_positions(const ModelView& m, const ForceFieldGeometry& g);

Comparison compare_geometries(const std::string& file, const ModelView& m, const ForceFieldGeometry& g);

// The saved model with the force field's positions, rounded to model
// units, in place of its atoms' own; every other fact, and the order of
// the atomlocation facts, as they were. Fails when a position falls
// outside the 16-bit coordinates.
Result<FactStore> with_force_field_positions(const FactStore& store, const ForceFieldGeometry& g);

// One screen for a person: a head line naming the force field, the RMS
// deviation, then the bonds and the angles as columns.
std::string comparison_text(const Comparison& c);
// The same as JSON, for a program.
std::string comparison_json(const Comparison& c);

}  // namespace orbi::tool
