/*
 * Renders one InfoReport two ways: info_text as an aligned terminal report, info_json as a JSON
 * object with the same facts. Both walk the model's atoms, bonds and ionic pairs, then the
 * geometry report's angles, torsions and contacts, in their stored order, appending to one string.
 * Bond lengths come from length_of, a binary search that needs the geometry bonds sorted by (a,
 * b). Every decimal number passes through fixed, so both outputs round the same way.
 */
#include "orbitool/info_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/apparent_scale.h"
#include "common/cp437.h"
#include "common/padding.h"
#include "common/untrusted_text.h"

namespace orbi::tool {
namespace {

std::string fixed(double v, int decimals) {
    // Never "-0.0000": a value that rounds to zero is written without sign.
    const double scale = std::pow(10.0, decimals);
    // For v = -0.00004 and 4 decimals, v * scale is -0.4, which rounds to zero, so v is reset to 0
    // and prints "0.0000"; -0.00006 rounds to -1 and keeps its sign as "-0.0001".
    if (std::round(v * scale) == 0) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}


// A positive charge gets an explicit "+" (2 gives "+2"); a negative one already carries "-" from
// to_string, and 0 gives "0".
std::string signed_charge(int c) {
    return c > 0 ? "+" + std::to_string(c) : std::to_string(c);
}

// The length of bond a-b: r.bonds follows the model's bond order, ascending
// (a, b), so a search finds it (a walk per bond would be quadratic).
const BondLength* length_of(const GeometryReport& r, int16_t a, int16_t b) {
    // The comparator compares each entry's (a, b) lexicographically with the key, matching the
    // order the bonds are sorted in, so lower_bound lands on the first entry not below (a, b).
    auto it = std::lower_bound(r.bonds.begin(), r.bonds.end(), std::make_pair(a, b),
                               [](const BondLength& l, const std::pair<int16_t, int16_t>& key) {
                                   return std::make_pair(l.a, l.b) < key;
                               });
    // The entry found may belong to a later pair, so both atoms are checked; nullptr means the
    // geometry has no length for this bond.
    return it != r.bonds.end() && it->a == a && it->b == b ? &*it : nullptr;
}

}  // namespace

std::string info_text(const InfoReport& r) {
    const ModelView& m = r.model;
    std::string o;
    o += "Model:    " + terminal_text(r.file) + "\n";
    o += "Name:     " + (m.name.empty() ? std::string("(none)") : cp437::to_utf8(m.name)) + "\n";
    // An empty formula is taken to mean the model has no atoms.
    const std::string formula = written_formula(m);
    o += "Formula:  " + (formula.empty() ? std::string("(no atoms)") : formula) + "\n";
    int net = 0;
    for (const auto& a : m.atoms) net += a.charge;
    o += "Charge:   " + (net == 0 ? std::string("0") : signed_charge(net)) + "\n";
    // The scale line appears only when the model looks scaled; otherwise the line is left out
    // entirely.
    if (r.apparent_scale) o += "Scale:    " + scale_warning(*r.apparent_scale) + "\n";

    o += "\nAtoms (" + std::to_string(m.atoms.size()) + "), positions in \u00C5:\n";
    for (const auto& a : m.atoms) {
        // Fixed widths keep the columns aligned: number right-aligned in 5, element padded to 2,
        // each coordinate to 4 decimals right-aligned in 11.
        o += pad_left(std::to_string(a.number), 5) + "  " + pad_right(cp437::to_utf8(a.element), 2);
        if (a.position)
            o += pad_left(fixed(a.position->x, 4), 11) + pad_left(fixed(a.position->y, 4), 11) +
                 pad_left(fixed(a.position->z, 4), 11);
        else
            o += "  (no position)";
        if (a.charge != 0) o += "  charge " + signed_charge(a.charge);
        o += "\n";
    }

    // With no electron data the whole section, heading included, is omitted.
    if (!r.electrons.empty()) {
        o += "\nHybrids and lone pairs:\n";
        for (const AtomElectrons& e : r.electrons) {
            o += "  " + pad_right(atom_label(m, e.number), 6) + "  " +
                 pad_right(e.hybrid.empty() ? std::string("plain orbitals") : cp437::to_utf8(e.hybrid), 14) +
                 "  lone pairs " + std::to_string(e.lone_pairs) + "  steric number " +
                 std::to_string(e.steric_number) + "  charge " +
                 (e.charge == 0 ? std::string("0") : signed_charge(e.charge));
            // Lone electrons are shown only when nonzero, so most lines end at the charge.
            if (e.lone_electrons != 0) o += "  lone electrons " + std::to_string(e.lone_electrons);
            o += "\n";
        }
    }

    o += "\nBonds (" + std::to_string(m.bonds.size()) + "):\n";
    for (const auto& b : m.bonds) {
        o += "  " + pad_right(atom_label(m, b.a) + "-" + atom_label(m, b.b), 10) + "  order " +
             std::to_string(b.order()) + " (\u03C3 " + std::to_string(b.sigma) + ", \u03C0 " +
             std::to_string(b.pi) + ")";
        // A bond the geometry report lacks is listed without a length rather than being dropped.
        if (const BondLength* l = length_of(r.geometry, b.a, b.b))
            o += "  " + fixed(l->length, 4) + " \u00C5";
        o += "\n";
    }
    if (!m.ionic.empty()) {
        o += "\nIonic pairs (" + std::to_string(m.ionic.size()) + "):\n";
        for (const auto& p : m.ionic) {
            o += "  " + atom_label(m, p.a) + " " + atom_label(m, p.b);
            const ModelAtom *a = m.atom(p.a), *b = m.atom(p.b);
            // The distance needs both positions; a pair with either atom unplaced shows only the
            // labels.
            if (a->position && b->position)
                o += "  " + fixed(distance(*a->position, *b->position), 4) + " \u00C5";
            o += "\n";
        }
    }

    o += "\nBond angles (" + std::to_string(r.geometry.angles.size()) + "):\n";
    for (const auto& a : r.geometry.angles)
        o += "  " + pad_right(atom_label(m, a.j) + "-" + atom_label(m, a.i) + "-" + atom_label(m, a.k), 14) +
             pad_left(fixed(a.degrees, 2), 8) + "\u00B0\n";

    o += "\nTorsions about \u03C3 bonds between heavy atoms (" + std::to_string(r.geometry.torsions.size()) +
         "):\n";
    for (const auto& t : r.geometry.torsions)
        o += "  " +
             pad_right(atom_label(m, t.a) + "-" + atom_label(m, t.b) + "-" + atom_label(m, t.c) + "-" +
                           atom_label(m, t.d),
                       18) +
             pad_left(fixed(t.degrees, 2), 8) + "\u00B0\n";

    o += "\nClosest atoms not bonded (" + std::to_string(r.geometry.contacts.size()) + "):\n";
    for (const auto& c : r.geometry.contacts)
        o += "  " + pad_right(atom_label(m, c.a) + " " + atom_label(m, c.b), 10) +
             pad_left(fixed(c.distance, 4), 9) + " \u00C5\n";

    // Charged atoms are joined with ", " (the flag adds the separator before every entry but the
    // first); with none the line reads "none".
    o += "\nCharges:  ";
    bool any = false;
    for (const auto& a : m.atoms)
        if (a.charge != 0) {
            o += std::string(any ? ", " : "") + atom_label(m, a.number) + " " + signed_charge(a.charge);
            any = true;
        }
    o += any ? "\n" : "none\n";
    o += "SMILES:   " + terminal_text(r.smiles) + "\n";
    o += "InChI:    " + terminal_text(r.inchi) + "\n";
    return o;
}

std::string info_json(const InfoReport& r) {
    const ModelView& m = r.model;
    // JSON numbers use 6 decimals through the same fixed, so a rounded zero is written without
    // sign here too.
    auto num = [](double v) { return fixed(v, 6); };
    std::string o = "{\n";
    o += "  \"file\": " + json_string(r.file) + ",\n";
    o += "  \"name\": " + json_string_cp437(m.name) + ",\n";
    o += "  \"formula\": " + json_string(written_formula(m)) + ",\n";
    o += "  \"apparent_scale\": " + (r.apparent_scale ? num(*r.apparent_scale) : std::string("null")) + ",\n";
    o += "  \"atoms\": [";
    // A comma goes before every element but the first, so the array never has a trailing comma.
    for (size_t i = 0; i < m.atoms.size(); ++i) {
        const ModelAtom& a = m.atoms[i];
        o += std::string(i ? "," : "") + "\n    {\"number\": " + std::to_string(a.number) +
             ", \"element\": " + json_string_cp437(a.element) + ", \"position\": ";
        o += a.position
                 ? "[" + num(a.position->x) + ", " + num(a.position->y) + ", " + num(a.position->z) + "]"
                 : std::string("null");
        o += ", \"charge\": " + std::to_string(a.charge);
        // Electron data is paired with atoms by index, so it must follow model.atoms order; atoms
        // past its end, or all atoms when it is empty, get no hybrid, lone pair or steric keys.
        if (i < r.electrons.size()) {
            const AtomElectrons& e = r.electrons[i];
            // A plain-orbital atom has an empty hybrid, written as null rather than "".
            o += ", \"hybrid\": " + (e.hybrid.empty() ? std::string("null") : json_string_cp437(e.hybrid)) +
                 ", \"lone_pairs\": " + std::to_string(e.lone_pairs) +
                 ", \"lone_electrons\": " + std::to_string(e.lone_electrons) +
                 ", \"steric_number\": " + std::to_string(e.steric_number);
        }
        o += "}";
    }
    // An empty array closes on its own line as "[]"; a filled one closes on a new, indented line.
    o += m.atoms.empty() ? "],\n" : "\n  ],\n";
    o += "  \"bonds\": [";
    for (size_t i = 0; i < m.bonds.size(); ++i) {
        const ModelBond& b = m.bonds[i];
        const BondLength* l = length_of(r.geometry, b.a, b.b);
        // A bond with no computed length gets null, keeping the key present in every bond object.
        const std::string length = l ? num(l->length) : std::string("null");
        o += std::string(i ? "," : "") + "\n    {\"atoms\": [" + std::to_string(b.a) + ", " +
             std::to_string(b.b) + "], \"order\": " + std::to_string(b.order()) +
             ", \"sigma\": " + std::to_string(b.sigma) + ", \"pi\": " + std::to_string(b.pi) +
             ", \"length\": " + length + "}";
    }
    o += m.bonds.empty() ? "],\n" : "\n  ],\n";
    o += "  \"ionic_pairs\": [";
    // Ionic pairs are written inline on one line, each as a two-number array.
    for (size_t i = 0; i < m.ionic.size(); ++i)
        o += std::string(i ? ", " : "") + "[" + std::to_string(m.ionic[i].a) + ", " +
             std::to_string(m.ionic[i].b) + "]";
    o += "],\n  \"angles\": [";
    for (size_t i = 0; i < r.geometry.angles.size(); ++i) {
        const BondAngle& a = r.geometry.angles[i];
        o += std::string(i ? "," : "") + "\n    {\"atoms\": [" + std::to_string(a.j) + ", " +
             std::to_string(a.i) + ", " + std::to_string(a.k) + "], \"degrees\": " + num(a.degrees) + "}";
    }
    o += r.geometry.angles.empty() ? "],\n" : "\n  ],\n";
    o += "  \"torsions\": [";
    for (size_t i = 0; i < r.geometry.torsions.size(); ++i) {
        const Torsion& t = r.geometry.torsions[i];
        o += std::string(i ? "," : "") + "\n    {\"atoms\": [" + std::to_string(t.a) + ", " +
             std::to_string(t.b) + ", " + std::to_string(t.c) + ", " + std::to_string(t.d) +
             "], \"degrees\": " + num(t.degrees) + "}";
    }
    o += r.geometry.torsions.empty() ? "],\n" : "\n  ],\n";
    o += "  \"closest_not_bonded\": [";
    for (size_t i = 0; i < r.geometry.contacts.size(); ++i) {
        const Contact& c = r.geometry.contacts[i];
        o += std::string(i ? "," : "") + "\n    {\"atoms\": [" + std::to_string(c.a) + ", " +
             std::to_string(c.b) + "], \"distance\": " + num(c.distance) + "}";
    }
    o += r.geometry.contacts.empty() ? "],\n" : "\n  ],\n";
    o += "  \"smiles\": " + json_string(r.smiles) + ",\n";
    // inchi is the last key, so it takes no comma and closes the object.
    o += "  \"inchi\": " + json_string(r.inchi) + "\n}\n";
    return o;
}

}  // namespace orbi::tool
