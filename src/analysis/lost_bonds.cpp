#include "analysis/lost_bonds.h"

#include <algorithm>
#include <map>

#include "analysis/closest_pairs.h"
#include "analysis/geometry_report.h"

namespace orbi::tool {

std::vector<LostBond> lost_bonds(const FactStore& store, const ModelView& m,
                                 const std::vector<AtomElectrons>& electrons) {
    // The model cut down to its placed atoms with a lone electron, and the
    // bonds and ionic pairs among them.
    ModelView radicals;
    std::map<int16_t, double> radius;
    for (size_t i = 0; i < m.atoms.size() && i < electrons.size(); ++i) {
        const ModelAtom& a = m.atoms[i];
        if (electrons[i].lone_electrons == 0 || !a.position) continue;
        const auto loc = store.location_of(a.number);
        if (!loc) continue;
        radicals.atoms.push_back(a);
        radius[a.number] = loc->l.radius;
    }
    if (radicals.atoms.size() < 2) return {};
    for (const ModelBond& b : m.bonds)
        if (radius.count(b.a) && radius.count(b.b)) radicals.bonds.push_back(b);
    for (const IonicPair& p : m.ionic)
        if (radius.count(p.a) && radius.count(p.b)) radicals.ionic.push_back(p);

    // A lone electron makes one bond at most: a few closest pairs for each
    // atom are all there can be.
    std::vector<LostBond> out;
    for (const Contact& c : closest_unbonded_pairs(radicals, 6 * radicals.atoms.size()))
        if (c.distance <= k_lost_bond_slack * (radius[c.a] + radius[c.b])) out.push_back({c.a, c.b, c.distance});
    std::sort(out.begin(), out.end(), [](const LostBond& x, const LostBond& y) {
        return std::make_pair(x.a, x.b) < std::make_pair(y.a, y.b);
    });
    return out;
}

}  // namespace orbi::tool
