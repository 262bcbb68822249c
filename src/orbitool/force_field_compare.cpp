/*
 * Compares a model's bond lengths, bond angles and ionic distances with those from a force field's
 * optimised geometry. `compare_geometries` measures the model twice, once as it stands and once
 * with the force field's positions swapped in by `with_positions`. It pairs the two sets of
 * results by index and sorts each list by size of difference. `comparison_text` and
 * `comparison_json` render the same `Comparison` for people and programs.
 * `with_force_field_positions` instead writes the force field's positions, rounded to model units,
 * into a copy of the saved facts.
 */
#include "orbitool/force_field_compare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/cp437.h"
#include "common/padding.h"
#include "common/untrusted_text.h"
#include "analysis/geometry_report.h"

namespace orbi::tool {
namespace {

// Orders by magnitude only, so -0.020 ranks before +0.010. stable_sort keeps ties in the order the
// geometry report gave them.
void largest_first(std::vector<Difference>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Difference& a, const Difference& b) {
        return std::fabs(a.difference()) > std::fabs(b.difference());
    });
}

// A difference that rounds to zero is shown as +0, never -0.
double shown(double v, double step) {
    // Rounds half up to the nearest step. For example, 0.0026 with step 0.001 gives floor(3.1) ×
    // 0.001 = 0.003. The equality also holds for -0.0, which is replaced by +0.0.
    const double r = std::floor(v / step + 0.5) * step;
    return r == 0 ? 0.0 : r;
}

// Every caller passes three doubles, and a format using fewer simply ignores the rest. Output
// longer than 79 characters is cut short.
std::string format(const char* f, double a, double b, double c) {
    char text[80];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}


std::string json_number(double v, int decimals) {
    char text[40];
    // Fixed-point notation with no exponent, so the JSON number has the same number of decimals
    // for every value.
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string numbers(const std::vector<int16_t>& v) {
    std::string o = "[";
    for (size_t i = 0; i < v.size(); ++i) o += (i ? ", " : "") + std::to_string(v[i]);
    return o + "]";
}

}  // namespace

ModelView with_positions(const ModelView& m, const ForceFieldGeometry& g) {
    ModelView out = m;
    // Both lists ascend by atom number, so one walk through each matches
    // them, however many atoms there are.
    size_t i = 0;
    // The index i only moves forward, so matching is linear. Atoms missing from g, or lacking a
    // position there, keep the model's own position.
    for (auto& a : out.atoms) {
        while (i < g.atoms.size() && g.atoms[i] < a.number) ++i;
        if (i < g.atoms.size() && i < g.positions.size() && g.atoms[i] == a.number)
            a.position = g.positions[i];
    }
    return out;
}

Result<FactStore> with_force_field_positions(const FactStore& store, const ForceFieldGeometry& g) {
    std::map<int16_t, std::array<int16_t, 3>> units;
    for (size_t i = 0; i < g.atoms.size() && i < g.positions.size(); ++i) {
        const Vec3& p = g.positions[i];
        std::array<int16_t, 3> u{};
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            // Rounds half up to whole model units. The negated range test also rejects NaN, since
            // every comparison with NaN is false.
            const double v = std::floor(c[k] * k_units_per_angstrom + 0.5);
            if (!(v >= -32768 && v <= 32767))
                return Error{"atom " + std::to_string(g.atoms[i]) +
                             " of the force field's geometry lies beyond the model's 16-bit coordinates."};
            u[k] = static_cast<int16_t>(v);
        }
        // If an atom number repeats in g, the later position wins.
        units[g.atoms[i]] = u;
    }
    FactStore out = store;
    std::vector<AtomLocation> locations;
    // The moved copies are collected first and written back after remove_all, in the same order.
    // Atoms absent from g keep their stored location.
    out.atomlocation.for_each([&](const AtomLocation& f) {
        AtomLocation moved = f;
        if (auto u = units.find(f.atom); u != units.end()) {
            moved.l.x = u->second[0];
            moved.l.y = u->second[1];
            moved.l.z = u->second[2];
        }
        locations.push_back(moved);
    });
    out.atomlocation.remove_all();
    for (const AtomLocation& f : locations) out.atomlocation.append(f);
    return out;
}

Comparison compare_geometries(const std::string& file, const ModelView& m, const ForceFieldGeometry& g) {
    Comparison c;
    c.file = file;
    c.model = m;
    c.geometry = g;
    const GeometryReport ours = geometry_report(m, 0);
    const GeometryReport theirs = geometry_report(with_positions(m, g), 0);
    // The same atoms and bonds in both, so the same entries in the same order.
    for (size_t i = 0; i < ours.bonds.size() && i < theirs.bonds.size(); ++i) {
        const BondLength& b = ours.bonds[i];
        c.bonds.push_back(
            {atom_label(m, b.a) + "-" + atom_label(m, b.b), {b.a, b.b}, b.length, theirs.bonds[i].length});
    }
    for (size_t i = 0; i < ours.angles.size() && i < theirs.angles.size(); ++i) {
        const BondAngle& a = ours.angles[i];
        // The label lists j, then i, then k, so i is the centre atom of the angle.
        c.angles.push_back({atom_label(m, a.j) + "-" + atom_label(m, a.i) + "-" + atom_label(m, a.k),
                            {a.j, a.i, a.k},
                            a.degrees,
                            theirs.angles[i].degrees});
    }
    const ModelView relaxed = with_positions(m, g);
    for (const IonicPair& p : m.ionic) {
        const ModelAtom *a = m.atom(p.a), *b = m.atom(p.b), *ra = relaxed.atom(p.a), *rb = relaxed.atom(p.b);
        // A pair is skipped when either atom has no position in the model.
        if (!a->position || !b->position) continue;
        c.ionic.push_back({atom_label(m, p.a) + " " + atom_label(m, p.b),
                           {p.a, p.b},
                           distance(*a->position, *b->position),
                           distance(*ra->position, *rb->position)});
    }
    // Sorted only after every list is built, so the pairing by index above sees the reports' own
    // order.
    largest_first(c.bonds);
    largest_first(c.angles);
    largest_first(c.ionic);
    return c;
}

std::string comparison_text(const Comparison& c) {
    const std::string& ff = c.geometry.force_field;
    std::string o;
    o += "Model:    " + terminal_text(c.file) +
         (c.model.name.empty() ? std::string() : " (" + cp437::to_utf8(c.model.name) + ")") + "\n";
    o += "Against:  " + ff + ", optimised by Open Babel from the model's positions" +
         (c.geometry.mmff94_lacked ? " (MMFF94 has no parameters for this molecule)" : "") + "\n";
    // The atom count is passed as a double to suit %.0f. The trailing 0 has no matching conversion
    // and is ignored.
    o += format("RMS:      %.3f Å between the two sets of %.0f atoms after superposition\n",
                c.geometry.rms_deviation, static_cast<double>(c.geometry.atoms.size()), 0);
    if (!c.geometry.converged)
        o += "Steps:    " + std::to_string(c.geometry.steps) + ", the most for " +
             std::to_string(c.geometry.atoms.size()) + " atoms; the energy was still falling\n";
    // Right-aligns the force field's name in 8 columns. A 6-letter name gets 2 spaces. Names over
    // 7 letters get a single space and widen the header line.
    const std::string head = std::string(8 - std::min<size_t>(ff.size(), 7), ' ') + ff;
    o += "\nBonds (" + std::to_string(c.bonds.size()) + "), lengths in Å, largest difference first:\n";
    if (!c.bonds.empty()) o += pad_right("", 20) + "   model" + head + "  difference\n";
    for (const Difference& d : c.bonds)
        o += "  " + pad_right(terminal_text(d.what), 18) +
             format("%8.3f%8.3f%+12.3f\n", d.model, d.force_field, shown(d.difference(), 0.001));
    o += "\nBond angles (" + std::to_string(c.angles.size()) + "), in degrees, largest difference first:\n";
    if (!c.angles.empty()) o += pad_right("", 20) + "   model" + head + "  difference\n";
    for (const Difference& d : c.angles)
        o += "  " + pad_right(terminal_text(d.what), 18) +
             format("%8.1f%8.1f%+12.1f\n", d.model, d.force_field, shown(d.difference(), 0.1));
    // Unlike bonds and angles, which always print a count line, the ionic section is left out
    // entirely when it has no pairs.
    if (!c.ionic.empty()) {
        o += "\nIonic pairs (" + std::to_string(c.ionic.size()) +
             "), distances in Å, largest difference first:\n";
        o += pad_right("", 20) + "   model" + head + "  difference\n";
        for (const Difference& d : c.ionic)
            o += "  " + pad_right(terminal_text(d.what), 18) +
                 format("%8.3f%8.3f%+12.3f\n", d.model, d.force_field, shown(d.difference(), 0.001));
    }
    return o;
}

std::string comparison_json(const Comparison& c) {
    std::string o = "{\n";
    o += "  \"file\": " + json_string(c.file) + ",\n";
    o += "  \"name\": " + json_string_cp437(c.model.name) + ",\n";
    o += "  \"force_field\": " + json_string(c.geometry.force_field) + ",\n";
    o += "  \"mmff94_lacked\": " + std::string(c.geometry.mmff94_lacked ? "true" : "false") + ",\n";
    o += "  \"rms_deviation\": " + json_number(c.geometry.rms_deviation, 6) + ",\n";
    // Only a run cut short says so: every other report stays as it was.
    if (!c.geometry.converged)
        o += "  \"converged\": false,\n  \"steps\": " + std::to_string(c.geometry.steps) + ",\n";
    o += "  \"atoms\": [";
    for (size_t i = 0; i < c.geometry.atoms.size(); ++i) {
        const Vec3& p = c.geometry.positions[i];
        o += std::string(i ? "," : "") + "\n    {\"number\": " + std::to_string(c.geometry.atoms[i]) +
             ", \"force_field_position\": [" + json_number(p.x, 6) + ", " + json_number(p.y, 6) + ", " +
             json_number(p.z, 6) + "]}";
    }
    // An empty array closes on the same line as "[".
    o += c.geometry.atoms.empty() ? "],\n" : "\n  ],\n";
    // Appends straight to o. The last flag leaves off the trailing comma so that the closing brace
    // follows valid JSON.
    auto list = [&](const char* key, const std::vector<Difference>& v, int decimals, bool last) {
        o += std::string("  \"") + key + "\": [";
        for (size_t i = 0; i < v.size(); ++i)
            o += std::string(i ? "," : "") + "\n    {\"atoms\": " + numbers(v[i].atoms) +
                 ", \"model\": " + json_number(v[i].model, decimals) +
                 ", \"force_field\": " + json_number(v[i].force_field, decimals) +
                 ", \"difference\": " + json_number(v[i].difference(), decimals) + "}";
        o += v.empty() ? "]" : "\n  ]";
        o += last ? "\n" : ",\n";
    };
    list("bonds", c.bonds, 6, false);
    // Angles carry 4 decimals; lengths and distances carry 6.
    list("angles", c.angles, 4, false);
    list("ionic_pairs", c.ionic, 6, true);
    o += "}\n";
    return o;
}

}  // namespace orbi::tool
