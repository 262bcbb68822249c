/*
 * Builds a ModelView from the fact store: one pass over the chemical records gathers each atom's
 * first element, its ion charges, per-direction sigma and pi counts and its ionic pairs, and
 * order-0 valencelist facts supply charges. Atoms, bonds and ionic pairs are then emitted from
 * ordered maps and sets, so each list is ascending, which the binary search in atom() needs.
 * written_formula groups the finished view's atoms into covalently bonded parts with a union-find
 * and writes each charged part as a species.
 */
#include "analysis/model_view.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "common/cp437.h"
#include "common/utf8.h"

namespace orbi::tool {
namespace {

constexpr char k_sigma[] = "\xE5";
constexpr char k_pi[] = "\xE3";

// Only space characters are dropped; an empty or all-space string gives an empty result, so npos
// never reaches substr.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Hill order of these atoms' elements, as hill_formula writes it.
std::string hill_formula_of(const std::vector<const ModelAtom*>& atoms) {
    std::map<std::string, int> count;
    for (const ModelAtom* a : atoms) ++count[a->element];
    std::vector<std::string> order;
    // H is pulled forward only when carbon is present; otherwise it stays in the alphabetical
    // loop. Two C, six H and one O give "C2H6O"; two H and one O give "H2O".
    const bool carbon = count.count("C") != 0;
    if (carbon) {
        order.push_back("C");
        if (count.count("H")) order.push_back("H");
    }
    for (const auto& [el, n] : count)
        if (!carbon || (el != "C" && el != "H")) order.push_back(el);
    std::string out;
    for (const auto& el : order) {
        out += el;
        if (count[el] != 1) out += std::to_string(count[el]);
    }
    return out;
}

// A charge as a superscript: "⁺" for +1, "²⁻" for -2.
std::string charge_superscript(int charge) {
    static constexpr char32_t digit[] = {U'\u2070', U'\u00B9', U'\u00B2', U'\u00B3', U'\u2074',
                                         U'\u2075', U'\u2076', U'\u2077', U'\u2078', U'\u2079'};
    std::string out;
    const std::string size = std::to_string(std::abs(charge));
    // A magnitude of 1 is written as the sign alone; otherwise each digit is mapped, so -2 gives
    // "²⁻" and 12 gives "¹²⁺". The only caller passes nonzero species charges.
    if (size != "1")
        for (char d : size) utf8::put(out, digit[d - '0']);
    utf8::put(out, charge > 0 ? U'\u207A' : U'\u207B');
    return out;
}

}  // namespace

const ModelAtom* ModelView::atom(int16_t number) const {
    // The binary search is valid because model_view fills atoms from a std::map, in ascending
    // number; a number with no atom gives nullptr.
    auto it = std::lower_bound(atoms.begin(), atoms.end(), number,
                               [](const ModelAtom& a, int16_t n) { return a.number < n; });
    return it != atoms.end() && it->number == number ? &*it : nullptr;
}

std::string atom_label(const ModelView& m, int16_t number) {
    const ModelAtom* a = m.atom(number);
    return (a ? cp437::to_utf8(a->element) : std::string("?")) + std::to_string(number);
}

bool ModelView::bonded(int16_t a, int16_t b) const {
    // Bonds are stored with a < b, so the query is put in that order before the linear scan; ionic
    // pairs are not searched.
    if (a > b) std::swap(a, b);
    return std::any_of(bonds.begin(), bonds.end(), [&](const ModelBond& x) { return x.a == a && x.b == b; });
}

std::vector<int16_t> ModelView::neighbours(int16_t atom) const {
    std::vector<int16_t> out;
    // The atom may sit at either end of a stored bond, so the partners are sorted afterwards.
    for (const auto& b : bonds) {
        if (b.a == atom) out.push_back(b.b);
        if (b.b == atom) out.push_back(b.a);
    }
    std::sort(out.begin(), out.end());
    return out;
}

ModelView model_view(const FactStore& store) {
    ModelView m;
    m.name = trim(store.current_chemical_name().value_or(Symbol{}).str());

    // Per (atom, partner): sigma and pi records seen from that atom.
    struct Count {
        int sigma = 0, pi = 0;
    };
    std::map<std::pair<int16_t, int16_t>, Count> seen;
    std::set<std::pair<int16_t, int16_t>> ionic;
    std::map<int16_t, std::string> element;
    std::map<int16_t, int> free_ion_charge;
    std::set<int16_t> has_ion;
    store.chemical.for_each([&](const Chemical& c) {
        const A& a = c.a;
        element.try_emplace(a.atom, trim(a.element.str()));
        if (a.lobe.lobe == "ion") {
            has_ion.insert(a.atom);
            // Only the first unbonded "ion" record's electrons are kept, as the fallback charge.
            if (a.lobe.bond_state == "no") free_ion_charge.try_emplace(a.atom, a.lobe.electrons);
        }
        // Records with no partner, or naming their own atom, form no bond; the ion bookkeeping
        // above has already run for them.
        if (a.lobe.partner == 0 || a.lobe.partner == a.atom) return;
        auto key = std::make_pair(a.atom, a.lobe.partner);
        // Counted per direction so the two atoms' notes of the same bond can be compared when the
        // bonds are built.
        if (a.lobe.bond_state == k_sigma) ++seen[key].sigma;
        if (a.lobe.bond_state == k_pi) ++seen[key].pi;
        if (a.lobe.bond_state == "ion") ionic.insert(std::minmax(a.atom, a.lobe.partner));
    });

    std::map<int16_t, int> valence_charge;
    store.valencelist.for_each([&](const ValenceList& v) {
        if (v.order == 0) valence_charge.try_emplace(v.atom, v.valence);
    });

    for (const auto& [number, sym] : element) {
        ModelAtom atom;
        atom.number = number;
        atom.element = sym;
        if (auto loc = store.location_of(number))
            atom.position = Vec3{loc->l.x / k_units_per_angstrom, loc->l.y / k_units_per_angstrom,
                                 loc->l.z / k_units_per_angstrom};
        // Only atoms with an "ion" record get a charge: the valence note first, then the free ion
        // charge, otherwise 0.
        if (has_ion.count(number)) {
            if (auto v = valence_charge.find(number); v != valence_charge.end())
                atom.charge = v->second;
            else if (auto f = free_ion_charge.find(number); f != free_ion_charge.end())
                atom.charge = f->second;
        }
        m.atoms.push_back(atom);
    }

    std::set<std::pair<int16_t, int16_t>> pairs;
    for (const auto& [key, count] : seen) pairs.insert(std::minmax(key.first, key.second));
    for (const auto& [a, b] : pairs) {
        // A partner with no chemical record of its own is not an atom of the view, so the bond is
        // dropped.
        if (!m.atom(a) || !m.atom(b)) continue;
        const Count none;
        auto ab = seen.count({a, b}) ? seen.at({a, b}) : none;
        auto ba = seen.count({b, a}) ? seen.at({b, a}) : none;
        // Each kind takes the larger side: if atom 1 notes one sigma with 2 and atom 2 notes one
        // sigma and one pi with 1, the bond has sigma 1, pi 1, order 2.
        m.bonds.push_back(ModelBond{a, b, std::max(ab.sigma, ba.sigma), std::max(ab.pi, ba.pi)});
    }
    for (const auto& [a, b] : ionic)
        if (m.atom(a) && m.atom(b)) m.ionic.push_back(IonicPair{a, b});
    return m;
}

std::string hill_formula(const ModelView& m) {
    std::vector<const ModelAtom*> all;
    for (const auto& a : m.atoms) all.push_back(&a);
    return hill_formula_of(all);
}

std::string written_formula(const ModelView& m) {
    if (std::none_of(m.atoms.begin(), m.atoms.end(), [](const ModelAtom& a) { return a.charge != 0; }))
        return cp437::to_utf8(hill_formula(m));

    // The parts held together by covalent bonds, by their first atom: each
    // atom's place in m.atoms points on to another of its part, up to the
    // part's first atom, which points to itself.
    std::vector<size_t> up(m.atoms.size());
    for (size_t i = 0; i < up.size(); ++i) up[i] = i;
    auto first = [&](size_t i) {
        while (up[i] != i) i = up[i] = up[up[i]];
        return i;
    };
    auto place = [&](int16_t n) { return static_cast<size_t>(m.atom(n) - m.atoms.data()); };
    for (const auto& b : m.bonds) {
        if (!m.atom(b.a) || !m.atom(b.b)) continue;
        const size_t x = first(place(b.a)), y = first(place(b.b));
        // The smaller index becomes the root, so every part is keyed by its first atom and the
        // parts map walks them in atom order.
        up[std::max(x, y)] = std::min(x, y);
    }
    std::map<size_t, std::vector<const ModelAtom*>> parts;
    for (size_t i = 0; i < m.atoms.size(); ++i) parts[first(i)].push_back(&m.atoms[i]);

    struct Species {
        std::string formula;
        int charge = 0;
        int count = 0;
    };
    std::vector<Species> cations, anions;
    std::vector<const ModelAtom*> neutral;
    for (const auto& [at, atoms] : parts) {
        int charge = 0;
        for (const ModelAtom* a : atoms) charge += a->charge;
        // A part whose charges cancel goes to the neutral group even if it holds charged atoms.
        if (charge == 0) {
            neutral.insert(neutral.end(), atoms.begin(), atoms.end());
            continue;
        }
        std::vector<Species>& list = charge > 0 ? cations : anions;
        const std::string formula = hill_formula_of(atoms);
        auto same = std::find_if(list.begin(), list.end(), [&](const Species& s) {
            return s.formula == formula && s.charge == charge;
        });
        // Equal formula and charge make one species: three unbonded Cl atoms of charge -1 become
        // one entry with count 3, written "3Cl⁻".
        if (same == list.end()) same = list.insert(list.end(), Species{formula, charge, 0});
        ++same->count;
    }

    std::string out;
    auto put = [&](const std::string& text) { out += (out.empty() ? "" : " ") + text; };
    for (const auto* list : {&cations, &anions})
        for (const Species& s : *list)
            put((s.count == 1 ? "" : std::to_string(s.count)) + cp437::to_utf8(s.formula) +
                charge_superscript(s.charge));
    if (!neutral.empty()) put(cp437::to_utf8(hill_formula_of(neutral)));
    return out;
}

}  // namespace orbi::tool
