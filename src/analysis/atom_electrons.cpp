#include "analysis/atom_electrons.h"

#include <map>

#include "chemistry/hybrid_kinds.h"
#include "chemistry/orbital_names.h"

namespace orbi::tool {
namespace {

// The kind whose lobes include this name; "" for a plain orbital.
std::string_view kind_of_lobe(std::string_view lobe) {
    for (const HybridKind& k : hybrid_kind_table())
        for (std::string_view name : k.lobe_names())
            if (name == lobe) return k.kind;
    return "";
}

struct Record {
    std::string lobe;
    std::string_view kind;
    int electrons = 0;
    bool free = false;
};

}  // namespace

std::vector<AtomElectrons> atom_electrons(const FactStore& store, const ModelView& m) {
    std::map<int16_t, std::vector<Record>> records;
    for (const ModelAtom& a : m.atoms) records[a.number];
    store.chemical.for_each([&](const Chemical& c) {
        auto it = records.find(c.a.atom);
        if (it == records.end()) return;
        std::string lobe = c.a.lobe.lobe.str();
        if (lobe == "ion") return;  // its electron field holds the charge
        const std::string_view kind = kind_of_lobe(lobe);
        it->second.push_back({std::move(lobe), kind, c.a.lobe.electrons, c.a.lobe.is_free()});
    });

    std::map<int16_t, int> neighbours;  // one walk over the bonds, not one for every atom
    for (const ModelBond& b : m.bonds) {
        ++neighbours[b.a];
        ++neighbours[b.b];
    }

    std::vector<AtomElectrons> out;
    for (const ModelAtom& a : m.atoms) {
        const std::vector<Record>& own = records[a.number];
        AtomElectrons e{a.number, "", 0, 0, a.charge, 0};
        // The outer shell is the s orbital's ("3s"): a sodium's filled "2p"
        // orbitals lie beneath it and take no place around the atom.
        char outer = 0;
        for (const Record& r : own) {
            if (e.hybrid.empty() && !r.kind.empty()) e.hybrid = std::string(r.kind);
            if (r.kind.empty() && r.lobe.size() == 2 && r.lobe[1] == 's') outer = r.lobe[0];
        }
        for (const Record& r : own) {
            if (!r.free) continue;
            if (r.kind.empty() && (second_is_d(r.lobe) || (outer != 0 && r.lobe[0] != outer))) continue;
            if (r.electrons == 2) ++e.lone_pairs;
            if (r.electrons == 1) ++e.lone_electrons;
        }
        e.steric_number = neighbours[a.number] + e.lone_pairs + e.lone_electrons;
        out.push_back(e);
    }
    return out;
}

}  // namespace orbi::tool
