#pragma once
// The measurements `orbitool info` reports, from the positions of a model
// (angstroms and degrees). Atoms without a position take part in none.
#include <cstdint>
#include <vector>

#include "analysis/closest_pairs.h"
#include "analysis/model_view.h"

namespace orbi::tool {

struct BondLength {
    int16_t a = 0, b = 0;
    double length = 0;  // angstroms
};

// The angle j-i-k at atom i between two of its covalent neighbours, j < k.
struct BondAngle {
    int16_t i = 0, j = 0, k = 0;
    double degrees = 0;
};

// The torsion a-b-c-d about the bond b-c, in degrees from -180 to 180
// (positive clockwise looking from b to c, the usual IUPAC sign).
struct Torsion {
    int16_t a = 0, b = 0, c = 0, d = 0;
    double degrees = 0;
};

struct GeometryReport {
    std::vector<BondLength> bonds;  // in the model's bond order
    std::vector<BondAngle> angles;  // by i, then j, then k
    std::vector<Torsion> torsions;  // by bond, then a, then d
    std::vector<Contact> contacts;  // shortest first, ties by (a, b)
};

// Torsions are taken about every bond with a sigma pair whose two atoms are
// both heavier than hydrogen, for every neighbour a of b other than c and d
// of c other than b. `max_contacts` limits the closest non-bonded pairs
// (see closest_pairs.h). Time and memory grow with the atoms, bonds, and
// the angles and torsions reported, never with the square of the atoms.
GeometryReport geometry_report(const ModelView& m, size_t max_contacts = 10);

double distance(const Vec3& p, const Vec3& q);
// Angle p-q-r at q, degrees; 0 when a leg has no length.
double angle_degrees(const Vec3& p, const Vec3& q, const Vec3& r);
// Dihedral p-q-r-s, degrees in (-180, 180]; 0 when undefined.
double torsion_degrees(const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s);

}  // namespace orbi::tool
