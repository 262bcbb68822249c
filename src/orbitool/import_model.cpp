#include "orbitool/import_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "chemistry/atom_orbitals.h"
#include "chemistry/bond_options.h"
#include "chemistry/element_shells.h"
#include "chemistry/hybrid_radius.h"
#include "chemistry/hybridize.h"
#include "chemistry/ionize.h"
#include "chemistry/make_bond.h"
#include "common/cp437.h"
#include "common/int16.h"
#include "chemistry/lobe_direction.h"
#include "geometry/orientation_fit.h"
#include "analysis/bond_records.h"
#include "analysis/hybrid_choice.h"
#include "analysis/model_view.h"

namespace orbi::tool {
namespace {

constexpr char k_sigma[] = "\xE5";
constexpr char k_pi[] = "\xE3";
// The longest chemical name kept from a title, as the Write dialog's line
// would take it.
constexpr size_t k_max_name_bytes = 60;

bool is_pure(const std::string& name, char letter) {
    return name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[0])) && name[1] == letter;
}

bool is_lobe(const std::string& name) {
    return !name.empty() && std::islower(static_cast<unsigned char>(name[0])) && name != "ion";
}

std::string label(const std::string& element, size_t number) {
    return element + std::to_string(number);
}

class Builder {
public:
    Builder(const ImportedMolecule& m, ImportedModel& out)
        : m_(m), notes_(out.notes), unrecorded_(out.unrecorded) {}

    int16_t number(size_t i) const { return static_cast<int16_t>(i + 1); }
    std::string name(size_t i) const { return label(m_.atoms[i].element, i + 1); }

    // Every free record that may carry a pair, sigma candidates in the order
    // they are tried (lobes, then s, then p), pi candidates in store order.
    std::vector<FreeRecord> free_records(size_t i) const {
        std::vector<FreeRecord> lobes, s, p;
        for (const Chemical& c : store.lobes_of(number(i))) {
            if (!c.a.lobe.is_free()) continue;
            const std::string n(c.a.lobe.lobe.text());
            const int16_t e = c.a.lobe.electrons;
            // An atom that keeps its orbitals bonds through one that holds
            // electrons: half-filled as hydrogen's, or a lone pair given to
            // an empty lobe. Its empty outer records are no place for a bond.
            const bool plain_sigma = !hybridized.count(i) && e > 0;
            if (is_lobe(n)) lobes.push_back({n, e, true, false});
            if (is_pure(n, 's') && plain_sigma) s.push_back({n, e, true, false});
            if (is_pure(n, 'p')) p.push_back({n, e, plain_sigma, n[0] >= '2' && n[0] <= '6'});
        }
        lobes.insert(lobes.end(), s.begin(), s.end());
        lobes.insert(lobes.end(), p.begin(), p.end());
        return lobes;
    }

    // Which of an atom's lobes carries which of its sigma bonds: the lobes
    // the matching chose are dealt out again among the same bonds, each to
    // a bond whose lobe holds as many electrons (so no bond type changes),
    // in the order whose turn fits the bonds best; a tetrahedron's lobes
    // dealt in the mirror order fit no turn at all.
    void deal_lobes(const std::vector<std::vector<FreeRecord>>& records, const std::vector<ImportedBond>& bonds,
                    std::vector<BondRecords>& placed, const std::vector<Vec3>& towards_of) const {
        for (size_t i = 0; i < m_.atoms.size(); ++i) {
            std::vector<size_t*> slots;  // the record index on atom i's side of each sigma pair
            std::vector<Vec3> targets;
            for (size_t k = 0; k < bonds.size(); ++k) {
                if (!placed[k].sigma) continue;
                const bool first = bonds[k].a == i;
                if (!first && bonds[k].b != i) continue;
                size_t& r = first ? placed[k].sigma->first : placed[k].sigma->second;
                if (!is_lobe(records[i][r].name)) continue;
                slots.push_back(&r);
                const size_t j = first ? bonds[k].b : bonds[k].a;
                targets.push_back(Vec3{towards_of[j].x - towards_of[i].x, towards_of[j].y - towards_of[i].y,
                                       towards_of[j].z - towards_of[i].z});
            }
            if (slots.size() < 2 || slots.size() > 6) continue;
            std::vector<size_t> order;
            for (size_t* r : slots) order.push_back(*r);
            const std::vector<size_t> given = order;
            std::sort(order.begin(), order.end());
            std::vector<size_t> best = given;
            double best_worst = 1e9;
            do {
                bool same_electrons = true;
                std::vector<Vec3> lobes;
                for (size_t k = 0; k < order.size(); ++k) {
                    same_electrons = same_electrons && records[i][order[k]].electrons == records[i][given[k]].electrons;
                    const Vec3 d = lobe_direction(k_sigma, records[i][order[k]].name);
                    lobes.push_back(Vec3{-d.x, -d.y, -d.z});
                }
                if (!same_electrons) continue;
                const std::optional<OrientationFit> fit = fit_orientation(lobes, targets);
                if (!fit) continue;
                const double worst = *std::max_element(fit->misfits.begin(), fit->misfits.end());
                if (worst < best_worst - 1e-9) {
                    best_worst = worst;
                    best = order;
                }
            } while (std::next_permutation(order.begin(), order.end()));
            for (size_t k = 0; k < slots.size(); ++k) *slots[k] = best[k];
        }
    }

    void bond_all(const std::vector<ImportedBond>& bonds, const std::vector<Vec3>& towards_of) {
        std::vector<std::vector<FreeRecord>> records;
        for (size_t i = 0; i < m_.atoms.size(); ++i) records.push_back(free_records(i));
        std::vector<BondRecords> placed = place_bond_records(records, bonds);
        deal_lobes(records, bonds, placed, towards_of);
        for (size_t k = 0; k < bonds.size(); ++k) {
            const ImportedBond& b = bonds[k];
            if (!placed[k].sigma) continue;
            const std::string& x = records[b.a][placed[k].sigma->first].name;
            const std::string& y = records[b.b][placed[k].sigma->second].name;
            make_bond(store, number(b.a), x, number(b.b), y, k_sigma);
            first_sigma.try_emplace(b.a, x);
            first_sigma.try_emplace(b.b, y);
            sigma_lobes[b.a].push_back({x, b.b});
            sigma_lobes[b.b].push_back({y, b.a});
            for (const PlacedPair& pi : placed[k].pi)
                make_bond(store, number(b.a), records[b.a][pi.first].name, number(b.b),
                          records[b.b][pi.second].name, k_pi);
        }
        // What is missing is told against the records left over.
        for (size_t k = 0; k < bonds.size(); ++k) {
            const ImportedBond& b = bonds[k];
            const std::string bond = name(b.a) + "-" + name(b.b);
            if (!placed[k].sigma) {
                unrecorded_.push_back("the bond " + bond + " is not recorded: " +
                                      why_unpaired(b.a, b.b, false) + "; both atoms keep their positions.");
                continue;
            }
            const int missing = b.order - 1 - static_cast<int>(placed[k].pi.size());
            if (missing > 0)
                unrecorded_.push_back("the " + std::string(b.order == 2 ? "double" : "triple") + " bond " +
                                      bond + " lacks " + (missing == 1 ? "a pi pair" : "its pi pairs") +
                                      ": " + why_unpaired(b.a, b.b, true) + ".");
            std::vector<std::string> kinds;
            auto tell = [&](const PlacedPair& pair, const char* what) {
                if (pair.type == PairType::shared) return;
                const int16_t x = records[b.a][pair.first].electrons, y = records[b.b][pair.second].electrons;
                kinds.push_back(std::string(what) + " is " +
                                (pair.type == PairType::dative ? "a Dative Bond" : "an Anti-Bond") + " (" +
                                std::to_string(x) + "+" + std::to_string(y) + " electrons)");
            };
            tell(*placed[k].sigma, "its sigma pair");
            for (const PlacedPair& pi : placed[k].pi) tell(pi, "a pi pair");
            if (kinds.empty()) continue;
            std::string list;
            for (size_t j = 0; j < kinds.size(); ++j)
                list += (j == 0 ? "" : j + 1 == kinds.size() ? " and " : ", ") + kinds[j];
            notes_.push_back("the bond " + bond + " is recorded, but " + list + ".");
        }
    }

    std::vector<FreeRecord> options(size_t i, bool pi) const {
        std::vector<FreeRecord> out;
        for (const FreeRecord& r : free_records(i))
            if (pi ? r.pi : r.sigma) out.push_back(r);
        return out;
    }

    // Why no pair was found: which side has no free record, or that the
    // electrons of those it has match no bond type.
    std::string why_unpaired(size_t a, size_t b, bool pi) const {
        const bool none_a = options(a, pi).empty();
        const bool none_b = options(b, pi).empty();
        const std::string what = pi ? "free p orbital" : "free orbital";
        if (none_a && none_b) return name(a) + " and " + name(b) + " have no " + what + " left for it";
        if (none_a) return name(a) + " has no " + what + " left for it";
        if (none_b) return name(b) + " has no " + what + " left for it";
        return "no " + what + " of " + name(a) + " pairs with one of " + name(b) +
               (pi ? " (named alike, with electrons a bond type admits)"
                   : " (electrons no bond type admits)");
    }

    FactStore store;
    std::set<size_t> hybridized;
    std::map<size_t, std::string> first_sigma;
    // Each atom's sigma records that carry a bond, and the atom at the
    // bond's other end, in the order the bonds were made.
    std::map<size_t, std::vector<std::pair<std::string, size_t>>> sigma_lobes;
    // Each ion's ionic partners, nearest first.
    std::map<size_t, std::vector<size_t>> ion_partners;

private:
    const ImportedMolecule& m_;
    std::vector<std::string>& notes_;
    std::vector<std::string>& unrecorded_;
};

std::string two_character_symbol(const std::string& element) {
    return element.size() == 1 ? element + " " : element;
}

std::string chemical_name(const std::string& title) {
    std::string name;
    for (char c : cp437::from_utf8(title))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
    const size_t b = name.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    name = name.substr(b, name.find_last_not_of(' ') - b + 1);
    return name.substr(0, k_max_name_bytes);
}

// Each atom turned so that its bonded sigma lobes point along its bonds as
// nearly as their shape allows, in the frame the Bond command places from:
// a turned atom's lobes are taken reversed, so each lobe, reversed, is to
// point from the atom to its partner. An ion with no sigma bond points its
// ion record at its first partner. The worst fit is told in a note.
std::vector<Orientation> orient_atoms(const Builder& b, const ImportedMolecule& m,
                                      const std::vector<std::array<int64_t, 3>>& at, ImportedModel& out) {
    const size_t n = m.atoms.size();
    std::vector<Orientation> turned(n);
    auto towards = [&](size_t i, size_t j) {
        return Vec3{static_cast<double>(at[j][0] - at[i][0]), static_cast<double>(at[j][1] - at[i][1]),
                    static_cast<double>(at[j][2] - at[i][2])};
    };
    double worst = 0;
    std::string worst_text;
    for (size_t i = 0; i < n; ++i) {
        std::vector<Vec3> lobes, targets;
        std::vector<std::string> names;
        if (auto f = b.sigma_lobes.find(i); f != b.sigma_lobes.end()) {
            for (const auto& [lobe, j] : f->second) {
                const Vec3 d = lobe_direction(k_sigma, lobe);
                lobes.push_back(Vec3{-d.x, -d.y, -d.z});
                targets.push_back(towards(i, j));
                names.push_back(lobe + " to " + b.name(j));
            }
        } else if (auto g = b.ion_partners.find(i); g != b.ion_partners.end()) {
            const Vec3 d = lobe_direction("ion", "ion");
            lobes.push_back(Vec3{-d.x, -d.y, -d.z});
            targets.push_back(towards(i, g->second.front()));
            names.push_back("ion record to " + b.name(g->second.front()));
        }
        if (lobes.empty()) continue;
        const std::optional<OrientationFit> fit = fit_orientation(lobes, targets);
        if (!fit) {
            out.warnings.push_back(b.name(i) + " could not be turned onto its bonds; its lobes keep the axes.");
            continue;
        }
        turned[i] = fit->angles;
        for (size_t k = 0; k < fit->misfits.size(); ++k)
            if (fit->misfits[k] > worst) {
                worst = fit->misfits[k];
                worst_text = b.name(i) + "'s " + names[k];
            }
    }
    if (!worst_text.empty()) {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%.1f", worst * 180.0 / 3.14159265358979323846);
        out.notes.push_back("each atom is turned so that its lobes point along its bonds; the farthest off is " +
                            worst_text + ", " + degrees + " degrees from its bond.");
    }
    return turned;
}

}  // namespace

Result<ImportedModel> import_model(const ImportedMolecule& m, double scale) {
    const size_t n = m.atoms.size();
    if (n == 0) return Error{"the molecule has no atom."};
    if (n > k_max_model_atoms)
        return Error{"the molecule has " + std::to_string(n) + " atoms; a model holds " +
                     std::to_string(k_max_model_atoms) + " atoms at most."};
    std::vector<ElementShellRow> rows;
    for (size_t i = 0; i < n; ++i) {
        auto row = element_shells(two_character_symbol(m.atoms[i].element));
        if (!row)
            return Error{"atom " + std::to_string(i + 1) + " is " + m.atoms[i].element +
                         ", an element the builder has no orbitals for (hydrogen to americium)."};
        rows.push_back(*row);
    }

    // Two atoms at one point are no molecule a model can hold: each would
    // hide the other, and a bond between them has no direction.
    // Swept along X, so that a protein's thousands of atoms take no longer
    // than their sorting; the pair named is the first in the file's order.
    {
        std::vector<size_t> by_x(n);
        for (size_t i = 0; i < n; ++i) by_x[i] = i;
        std::stable_sort(by_x.begin(), by_x.end(),
                         [&](size_t a, size_t c) { return m.atoms[a].position.x < m.atoms[c].position.x; });
        std::optional<std::pair<size_t, size_t>> first;
        double apart = 0;
        for (size_t k = 0; k < n; ++k)
            for (size_t l = k + 1; l < n; ++l) {
                const Vec3 &p = m.atoms[by_x[k]].position, &q = m.atoms[by_x[l]].position;
                if (q.x - p.x > k_same_point) break;
                const double d = std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                                           (p.z - q.z) * (p.z - q.z));
                const std::pair<size_t, size_t> pair = std::minmax(by_x[k], by_x[l]);
                if (d <= k_same_point && (!first || pair < *first)) {
                    first = pair;
                    apart = d;
                }
            }
        if (first) {
            const auto [i, j] = *first;
            char text[40];
            std::snprintf(text, sizeof text, "%.4f", apart);
            return Error{"atoms " + std::to_string(i + 1) + " (" + m.atoms[i].element + ") and " +
                         std::to_string(j + 1) + " (" + m.atoms[j].element + ") stand at the same point (" + text +
                         " angstroms apart); a model holds one atom at a point."};
        }
    }

    // Positions first: a molecule that does not fit is refused before any
    // work is done on it.
    std::vector<std::array<int64_t, 3>> at(n);
    std::array<int64_t, 3> sum{0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = m.atoms[i].position;
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            const double units = std::floor(c[k] * k_units_per_angstrom * scale + 0.5);
            if (!std::isfinite(units) || std::fabs(units) > 1e15)
                return Error{"atom " + std::to_string(i + 1) + " has a coordinate out of all range."};
            at[i][k] = static_cast<int64_t>(units);
            sum[k] += at[i][k];
        }
    }
    // The centre as model_centre() takes it when every atom is placed.
    std::array<int64_t, 3> centre{};
    for (int k = 0; k < 3; ++k)
        centre[k] =
            static_cast<int64_t>(std::floor(static_cast<double>(sum[k]) / static_cast<double>(n) + 0.5));
    int64_t widest = 0;
    for (auto& p : at)
        for (int k = 0; k < 3; ++k) {
            p[k] -= centre[k];
            widest = std::max(widest, p[k] < 0 ? -p[k] - 1 : p[k]);
        }
    if (widest > 32767) {
        const double fits = std::floor(scale * 32767.0 / static_cast<double>(widest) * 1000.0) / 1000.0;
        char text[200];
        std::snprintf(text, sizeof text,
                      "the molecule is %.1f angstroms from its centre, beyond the model's 16-bit coordinates "
                      "(%.1f at most); --scale %.3f or less makes it fit.",
                      static_cast<double>(widest) / (k_units_per_angstrom * scale),
                      32767.0 / (k_units_per_angstrom * scale), fits);
        return Error{text};
    }

    ImportedModel out;
    Builder b(m, out);
    FactStore& store = b.store;
    store.put_start_facts();
    // As the builder saves a model it has drawn: reading it back and
    // drawing it, ORBILANE holds the same facts.
    store.set_command(Symbol("View "));
    if (const std::string name = chemical_name(m.title); !name.empty()) store.set_chemical_name(Symbol(name));
    for (size_t i = 0; i < n; ++i) append_atom_orbitals(store, b.number(i), rows[i]);

    std::vector<AtomBonding> bonding(n);
    for (size_t i = 0; i < n; ++i) bonding[i].charge = m.atoms[i].charge;
    std::vector<ImportedBond> bonds;
    std::set<std::pair<size_t, size_t>> seen;
    for (const ImportedBond& x : m.bonds) {
        if (x.a >= n || x.b >= n || x.a == x.b || !seen.insert(std::minmax(x.a, x.b)).second) continue;
        bonds.push_back(x);
        for (size_t i : {x.a, x.b}) {
            ++bonding[i].neighbours;
            bonding[i].order_sum += x.order;
            bonding[i].highest_order = std::max(bonding[i].highest_order, x.order);
        }
    }

    std::vector<std::string> plain;
    for (size_t i = 0; i < n; ++i) {
        // An end atom bonds through its own orbitals, as hydrogen does.
        if (bonding[i].neighbours < 2) continue;
        const std::optional<int> steric = steric_number(rows[i], bonding[i]);
        const std::optional<BondOptionRow> row =
            steric ? hybrid_option(rows[i], *steric, bonding[i].highest_order) : std::nullopt;
        // Bonds that take more electrons than the atom has are named when
        // they fail; there is no shape to speak of.
        if (!steric) continue;
        if (!row) {
            std::string wanted;
            for (std::string_view k : hybrids_of_steric(*steric))
                wanted += (wanted.empty() ? "" : " or ") + std::string(k);
            plain.push_back(b.name(i) + " (steric number " + std::to_string(*steric) +
                            (wanted.empty() ? "" : ", " + wanted) + ")");
            continue;
        }
        if (hybridize(store, b.number(i), *row))
            b.hybridized.insert(i);
        else
            out.warnings.push_back(b.name(i) + " could not be hybridized as " + std::string(row->hybrid) +
                                   "; it bonds through the orbitals it has.");
    }
    if (!plain.empty()) {
        std::string list;
        for (size_t k = 0; k < plain.size(); ++k)
            list += (k == 0 ? "" : k + 1 == plain.size() ? " and " : ", ") + plain[k];
        out.warnings.push_back(
            list + (plain.size() == 1 ? " keeps its" : " keep their") +
            " plain orbitals: the bonding options of the element offer no hybrid that fits.");
    }
    for (size_t i = 0; i < n; ++i) {
        const int charge = m.atoms[i].charge;
        if (charge == 0) continue;
        if (charge < -32768 || charge > 32767 || !ionize(store, b.number(i), static_cast<int16_t>(charge)))
            out.warnings.push_back(b.name(i) + " could not be made an ion of charge " +
                                   std::to_string(charge) +
                                   ": it has too few free electrons or free places for them.");
    }
    std::vector<Vec3> model_points;
    for (const auto& p : at)
        model_points.push_back(
            Vec3{static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])});
    b.bond_all(bonds, model_points);

    // Ions with no bond of their own, nearest first.
    std::vector<size_t> loose;
    for (size_t i = 0; i < n; ++i)
        if (bonding[i].neighbours == 0 && store.lobe_named(b.number(i), "ion") &&
            store.lobe_named(b.number(i), "ion")->a.lobe.is_free())
            loose.push_back(i);
    struct Pair {
        double d;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    for (size_t x = 0; x < loose.size(); ++x)
        for (size_t y = x + 1; y < loose.size(); ++y) {
            const size_t i = loose[x], j = loose[y];
            if ((m.atoms[i].charge > 0) == (m.atoms[j].charge > 0)) continue;
            const Vec3 &p = m.atoms[i].position, &q = m.atoms[j].position;
            const double d =
                std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
            if (d <= k_ionic_reach) pairs.push_back({d, i, j});
        }
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.d < y.d; });
    std::set<size_t> paired;
    for (const Pair& p : pairs) {
        if (paired.count(p.a) || paired.count(p.b)) continue;
        paired.insert(p.a);
        paired.insert(p.b);
        make_bond(store, b.number(p.a), "ion", b.number(p.b), "ion", "ion");
        b.ion_partners[p.a].push_back(p.b);
        b.ion_partners[p.b].push_back(p.a);
    }

    const std::vector<Orientation> turned = orient_atoms(b, m, at, out);
    for (size_t i = 0; i < n; ++i) {
        const int16_t number = b.number(i);
        std::string lobe;
        if (auto f = b.first_sigma.find(i); f != b.first_sigma.end())
            lobe = f->second;
        else
            lobe = std::string(store.lobes_of(number).front().a.lobe.lobe.text());
        std::optional<double> radius = hybrid_radius(store, number, rows[i].symbol, lobe);
        if (!radius) {
            const auto options = bond_options(rows[i].symbol);
            radius = options.empty() ? 1.0 : options.front().radius;
        }
        store.atomlocation.append(
            AtomLocation{number,
                         L{static_cast<int16_t>(at[i][0]), static_cast<int16_t>(at[i][1]),
                           static_cast<int16_t>(at[i][2]), *radius, turned[i].x, turned[i].y, turned[i].z,
                           rows[i].colour},
                         1});
    }
    // What keeps an unpaired electron once every bond is made.
    for (size_t i = 0; i < n; ++i)
        for (const Chemical& c : store.lobes_of(b.number(i)))
            if (c.a.lobe.is_free() && c.a.lobe.electrons == 1 && c.a.lobe.lobe.text() != "ion") {
                out.radicals.push_back(b.name(i));
                break;
            }
    store.set_atom_count(wrap16(static_cast<int32_t>(n) + 1));
    out.store = std::move(store);
    return out;
}

}  // namespace orbi::tool
