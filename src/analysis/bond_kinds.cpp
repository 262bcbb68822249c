#include "analysis/bond_kinds.h"

#include <algorithm>
#include <set>

namespace orbi::tool {
namespace {

using host::BondKind;

struct Link {
    size_t to = 0;  // a place in m.atoms
    int order = 0;
};

}  // namespace

std::vector<BondKind> bond_kinds(const ModelView& m) {
    std::vector<BondKind> kinds(m.bonds.size(), BondKind::plain);
    const size_t n = m.atoms.size();
    auto place = [&](int16_t number) { return static_cast<size_t>(m.atom(number) - m.atoms.data()); };
    std::vector<std::vector<Link>> links(n);
    for (const ModelBond& b : m.bonds) {
        if (!m.atom(b.a) || !m.atom(b.b)) continue;
        links[place(b.a)].push_back({place(b.b), b.order()});
        links[place(b.b)].push_back({place(b.a), b.order()});
    }
    auto is = [&](size_t at, const char* element) { return m.atoms[at].element == element; };

    // An atom that may be in an aromatic ring: C or N with exactly one
    // double bond and no triple one; where that double bond goes.
    std::vector<size_t> double_partner(n, n);
    for (size_t at = 0; at < n; ++at) {
        if (!is(at, "C") && !is(at, "N")) continue;
        int doubles = 0;
        bool triple = false;
        for (const Link& l : links[at]) {
            doubles += l.order == 2;
            triple = triple || l.order > 2;
        }
        if (doubles == 1 && !triple)
            for (const Link& l : links[at])
                if (l.order == 2) double_partner[at] = l.to;
    }

    // The six-membered rings of such atoms, each as its atoms in ring order,
    // found once from its lowest atom.
    std::vector<std::vector<size_t>> rings;
    std::set<std::vector<size_t>> seen;
    std::vector<size_t> path;
    auto walk = [&](auto&& self, size_t at) -> void {
        if (path.size() == 6) {
            if (std::any_of(links[at].begin(), links[at].end(), [&](const Link& l) { return l.to == path[0]; })) {
                std::vector<size_t> key = path;
                std::sort(key.begin(), key.end());
                if (seen.insert(key).second) rings.push_back(path);
            }
            return;
        }
        for (const Link& l : links[at]) {
            if (l.to <= path[0] || double_partner[l.to] == n) continue;
            if (std::find(path.begin(), path.end(), l.to) != path.end()) continue;
            path.push_back(l.to);
            self(self, l.to);
            path.pop_back();
        }
    };
    for (size_t at = 0; at < n; ++at) {
        if (double_partner[at] == n) continue;
        path = {at};
        walk(walk, at);
    }

    // A ring is aromatic when each atom's double bond stays in it or goes
    // to an atom of a ring already found aromatic: fused rings follow the
    // one whose Kekule bonds alternate.
    std::vector<bool> aromatic_atom(n, false), aromatic_ring(rings.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t r = 0; r < rings.size(); ++r) {
            if (aromatic_ring[r]) continue;
            const auto& ring = rings[r];
            const bool ok = std::all_of(ring.begin(), ring.end(), [&](size_t at) {
                const size_t p = double_partner[at];
                return aromatic_atom[p] || std::find(ring.begin(), ring.end(), p) != ring.end();
            });
            if (!ok) continue;
            aromatic_ring[r] = grew = true;
            for (size_t at : ring) aromatic_atom[at] = true;
        }
    }
    std::set<std::pair<size_t, size_t>> ring_bonds;
    for (size_t r = 0; r < rings.size(); ++r)
        if (aromatic_ring[r])
            for (size_t i = 0; i < 6; ++i) ring_bonds.insert(std::minmax(rings[r][i], rings[r][(i + 1) % 6]));

    // A carbon's oxygens: how many, how many bonded to it alone, whether
    // one is negative, whether one is double bonded.
    auto carbonyl = [&](size_t c) {
        return std::any_of(links[c].begin(), links[c].end(),
                           [&](const Link& l) { return l.order == 2 && is(l.to, "O"); });
    };
    auto carboxylate = [&](size_t c) {
        int oxygens = 0, terminal = 0;
        bool negative = false;
        for (const Link& l : links[c]) {
            if (!is(l.to, "O")) continue;
            ++oxygens;
            terminal += links[l.to].size() == 1;
            negative = negative || m.atoms[l.to].charge < 0;
        }
        return oxygens == 2 && terminal == 2 && negative;
    };

    for (size_t i = 0; i < m.bonds.size(); ++i) {
        const ModelBond& b = m.bonds[i];
        if (!m.atom(b.a) || !m.atom(b.b)) continue;
        size_t x = place(b.a), y = place(b.b);
        if (ring_bonds.count(std::minmax(x, y))) {
            kinds[i] = BondKind::aromatic;
            continue;
        }
        if (!is(x, "C")) std::swap(x, y);
        if (!is(x, "C")) continue;
        if (is(y, "O") && carboxylate(x))
            kinds[i] = BondKind::carboxylate;
        else if (b.order() == 1 && is(y, "N") && carbonyl(x))
            kinds[i] = BondKind::amide;
        else if (b.order() == 1 && is(y, "O") && carbonyl(x))
            kinds[i] = BondKind::ester;
    }
    return kinds;
}

}  // namespace orbi::tool
