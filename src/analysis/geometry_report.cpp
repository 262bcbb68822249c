/*
 * Measures a model's geometry: bond lengths, angles at each atom between pairs of its bonded
 * neighbours, torsions about bonds, and the closest unbonded contacts. One pass over the bonds
 * builds a per-atom neighbour list, which the angle and torsion loops then read.
 */
#include "analysis/geometry_report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbi::tool {
namespace {

Vec3 sub(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norm(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
double to_degrees(double r) {
    return r * 180.0 / std::numbers::pi;
}

}  // namespace

double distance(const Vec3& p, const Vec3& q) {
    return norm(sub(p, q));
}

double angle_degrees(const Vec3& p, const Vec3& q, const Vec3& r) {
    const Vec3 u = sub(p, q), v = sub(r, q);
    const double nu = norm(u), nv = norm(v);
    if (nu == 0 || nv == 0) return 0;
    // Rounding can push the cosine just past ±1, where acos gives NaN; clamping keeps straight
    // angles at exactly 0 or 180.
    return to_degrees(std::acos(std::clamp(dot(u, v) / (nu * nv), -1.0, 1.0)));
}

double torsion_degrees(const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s) {
    const Vec3 b1 = sub(q, p), b2 = sub(r, q), b3 = sub(s, r);
    const Vec3 n1 = cross(b1, b2), n2 = cross(b2, b3);
    const double nb2 = norm(b2);
    if (norm(n1) == 0 || norm(n2) == 0 || nb2 == 0) return 0;
    const Vec3 n12 = cross(n1, n2);
    // atan2 of the two normals' sine and cosine parts gives the angle's sign as well as its size,
    // which acos cannot.
    const double deg = to_degrees(std::atan2(dot(n12, b2) / nb2, dot(n1, n2)));
    // atan2 can return exactly -180; folding it to 180 keeps results in (-180, 180].
    return deg <= -180.0 ? deg + 360.0 : deg;
}

GeometryReport geometry_report(const ModelView& m, size_t max_contacts) {
    GeometryReport r;
    auto pos = [&](int16_t n) -> const Vec3* {
        const ModelAtom* a = m.atom(n);
        return a && a->position ? &*a->position : nullptr;
    };
    // Each atom's covalent neighbours, ascending, by its place in m.atoms:
    // one walk over the bonds instead of one for every atom.
    std::vector<std::vector<int16_t>> near(m.atoms.size());
    // The index of atom n in m.atoms, which relies on m.atom pointing into that vector; it is used
    // only after m.atom(n) is checked.
    auto place = [&](int16_t n) { return static_cast<size_t>(m.atom(n) - m.atoms.data()); };
    for (const auto& b : m.bonds) {
        if (!m.atom(b.a) || !m.atom(b.b)) continue;
        near[place(b.a)].push_back(b.b);
        near[place(b.b)].push_back(b.a);
    }
    for (auto& list : near) std::sort(list.begin(), list.end());

    for (const auto& b : m.bonds)
        if (pos(b.a) && pos(b.b)) r.bonds.push_back({b.a, b.b, distance(*pos(b.a), *pos(b.b))});

    for (size_t at = 0; at < m.atoms.size(); ++at) {
        const ModelAtom& atom = m.atoms[at];
        if (!atom.position) continue;
        const std::vector<int16_t>& nb = near[at];
        // An atom with four neighbours gives six angles, one for each pair, with j < k because the
        // list is sorted.
        for (size_t x = 0; x < nb.size(); ++x)
            for (size_t y = x + 1; y < nb.size(); ++y)
                if (pos(nb[x]) && pos(nb[y]))
                    r.angles.push_back(
                        {atom.number, nb[x], nb[y], angle_degrees(*pos(nb[x]), *atom.position, *pos(nb[y]))});
    }

    for (const auto& b : m.bonds) {
        if (b.sigma == 0 || !pos(b.a) || !pos(b.b)) continue;
        if (m.atom(b.a)->element == "H" || m.atom(b.b)->element == "H") continue;
        for (int16_t a : near[place(b.a)]) {
            if (a == b.b || !pos(a)) continue;
            for (int16_t d : near[place(b.b)]) {
                // d equals a when one atom neighbours both b and c, as in a three-membered ring.
                // Two atoms with three other neighbours each give 3 × 3 = 9 torsions.
                if (d == b.a || d == a || !pos(d)) continue;
                r.torsions.push_back(
                    {a, b.a, b.b, d, torsion_degrees(*pos(a), *pos(b.a), *pos(b.b), *pos(d))});
            }
        }
    }

    r.contacts = closest_unbonded_pairs(m, max_contacts);
    return r;
}

}  // namespace orbi::tool
