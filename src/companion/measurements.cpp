/*
 * Builds the measurements panel's JSON by hand from tool::model_view, geometry_report,
 * atom_electrons and bond_kinds. Text from the model file goes through json_string_cp437, and text
 * the analysis writes goes through json_string. Numbers go through number(), which writes JSON
 * null for absent or non-finite values. The bond list walks m.bonds and takes lengths from the
 * report's bond list in step with it.
 */
#include "companion/measurements.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/untrusted_text.h"
#include "chemistry/typical_bond_lengths.h"
#include "chemistry/typical_ionic_distances.h"
#include "analysis/apparent_scale.h"
#include "analysis/atom_electrons.h"
#include "analysis/bond_kinds.h"
#include "analysis/geometry_report.h"
#include "analysis/model_view.h"

namespace orbi {
namespace {

// The shortest text that reads back as the same double (the browser
// build's library has no floating-point to_chars).
std::string number(double v) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Fifteen significant digits often read back exactly, and 17 always identify a double, so the
    // loop ends with round-tripping text at 17 at the latest; 0.1 stops at 15.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string number(const std::optional<double>& v) {
    return v ? number(*v) : std::string("null");
}

std::string element(const tool::ModelView& m, int16_t n) {
    const tool::ModelAtom* a = m.atom(n);
    return a ? a->element : std::string("?");
}

// "H-C-H": the elements of the atoms, joined.
std::string chain(const tool::ModelView& m, std::initializer_list<int16_t> atoms) {
    std::string out;
    // The separator comes before every element but the first.
    for (int16_t n : atoms) out += (out.empty() ? "" : "-") + element(m, n);
    return out;
}

template <class T, class Each>
std::string array(const std::vector<T>& items, Each&& each) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + each(items[i]);
    return out + "]";
}

std::string field(const char* key, int v) {
    return "\"" + std::string(key) + "\": " + std::to_string(v);
}

}  // namespace

std::string measurements_json(const FactStore& model) {
    const tool::ModelView m = tool::model_view(model);
    const tool::GeometryReport r = tool::geometry_report(m, 10);

    // The name is file bytes and the formula is already UTF-8, hence the two escapers.
    std::string o =
        "{\"name\": " + json_string_cp437(m.name) + ", \"formula\": " + json_string(tool::written_formula(m));
    const std::vector<tool::AtomElectrons> electrons = tool::atom_electrons(model, m);
    o += ", \"atoms\": " + array(electrons, [&](const tool::AtomElectrons& e) {
             return "{" + field("number", e.number) + ", \"element\": " + json_string_cp437(element(m, e.number)) +
                    ", \"hybrid\": " + json_string_cp437(e.hybrid) + ", " + field("lone_pairs", e.lone_pairs) +
                    ", " + field("lone_electrons", e.lone_electrons) + ", " +
                    field("steric_number", e.steric_number) + ", " + field("charge", e.charge) + "}";
         });
    // geometry_report measures the placed bonds in this same order.
    size_t measured = 0, at = 0;
    // Kinds are taken one per bond by position through `at`, so kinds must hold at least as many
    // entries as m.bonds.
    const std::vector<host::BondKind> kinds = tool::bond_kinds(m);
    o += ", \"bonds\": " + array(m.bonds, [&](const tool::ModelBond& b) {
             const host::BondKind kind = kinds[at++];
             std::optional<double> length;
             // The report's next bond is used only when it is this bond; otherwise length stays
             // null and `measured` waits. With bonds (1,2),(1,3),(1,4) and a report of
             // (1,2),(1,4), bond (1,3) gets null and (1,4) still finds its length.
             if (measured < r.bonds.size() && r.bonds[measured].a == b.a && r.bonds[measured].b == b.b)
                 length = r.bonds[measured++].length;
             const std::string ea = element(m, b.a), eb = element(m, b.b);
             // An absent typical length becomes null through number().
             return "{" + field("a", b.a) + ", " + field("b", b.b) +
                    ", \"pair\": " + json_string_cp437(ea + "-" + eb) + ", " + field("order", b.order()) +
                    ", \"length\": " + number(length) +
                    ", \"kind\": " + json_string(std::string(host::bond_kind_name(kind))) +
                    ", \"typical\": " + number(host::typical_bond_length(ea, eb, b.order(), kind)) + "}";
         });
    const std::optional<double> scale = tool::apparent_scale(m, r);
    // Without a scale there is neither a factor nor a warning sentence.
    o += ", \"apparent_scale\": " + number(scale) + ", \"scale_warning\": " +
         (scale ? json_string(tool::scale_warning(*scale)) : std::string("null"));
    o += ", \"ionic\": " + array(m.ionic, [&](const tool::IonicPair& p) {
             const tool::ModelAtom *a = m.atom(p.a), *b = m.atom(p.b);
             std::optional<double> distance;
             // The distance is given only when both atoms are placed; otherwise it is null.
             if (a->position && b->position) distance = tool::distance(*a->position, *b->position);
             return "{" + field("a", p.a) + ", " + field("b", p.b) +
                    ", \"pair\": " + json_string_cp437(chain(m, {p.a, p.b})) + ", " +
                    field("charge_a", a->charge) + ", " + field("charge_b", b->charge) +
                    ", \"distance\": " + number(distance) + ", \"typical\": " +
                    number(host::typical_ionic_distance(a->element, a->charge, b->element, b->charge)) + "}";
         });
    o += ", \"angles\": " + array(r.angles, [&](const tool::BondAngle& a) {
             // Atom i is the angle's vertex, so it goes in the middle: for H-C-H it is the C.
             return "{" + field("i", a.i) + ", " + field("j", a.j) + ", " + field("k", a.k) +
                    ", \"atoms\": " + json_string_cp437(chain(m, {a.j, a.i, a.k})) +
                    ", \"degrees\": " + number(a.degrees) + "}";
         });
    o += ", \"torsions\": " + array(r.torsions, [&](const tool::Torsion& t) {
             return "{" + field("a", t.a) + ", " + field("b", t.b) + ", " + field("c", t.c) + ", " +
                    field("d", t.d) + ", \"atoms\": " + json_string_cp437(chain(m, {t.a, t.b, t.c, t.d})) +
                    ", \"degrees\": " + number(t.degrees) + "}";
         });
    o += ", \"contacts\": " + array(r.contacts, [&](const tool::Contact& c) {
             return "{" + field("a", c.a) + ", " + field("b", c.b) +
                    ", \"pair\": " + json_string_cp437(chain(m, {c.a, c.b})) +
                    ", \"distance\": " + number(c.distance) + "}";
         });
    return o + "}";
}

}  // namespace orbi
