#pragma once
// The fields of every fact kind and record: one function per record says the
// order, types and names of its fields. The writer and both line readers walk
// these, so they cannot disagree. A visitor has field(value, what) and
// record(letter, what, body); `what` names the field in error messages
// ("... after the atom number").
#include <type_traits>

#include "store/facts.h"

namespace orbi::fact_text {

template <class F, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<F>, T>;

template <class V, RecordOf<O> F>
void layout(V& v, F& o) {
    v.field(o.lobe, "lobe name");
    v.field(o.electrons, "electron count");
    v.field(o.bond_state, "bond state");
    v.field(o.partner, "partner atom");
}

template <class V, RecordOf<A> F>
void layout(V& v, F& a) {
    v.field(a.atom, "atom number");
    v.field(a.element, "element");
    v.record('o', "lobe record", [&] { layout(v, a.lobe); });
}

template <class V, RecordOf<L> F>
void layout(V& v, F& l) {
    v.field(l.x, "x coordinate");
    v.field(l.y, "y coordinate");
    v.field(l.z, "z coordinate");
    v.field(l.radius, "radius");
    v.field(l.r2, "first angle");
    v.field(l.r3, "second angle");
    v.field(l.r4, "third angle");
    v.field(l.colour, "colour");
}

template <class V, RecordOf<ChemicalName> F>
void layout(V& v, F& f) {
    v.field(f.name, "chemical name");
}

template <class V, RecordOf<Chemical> F>
void layout(V& v, F& f) {
    v.record('a', "atom record", [&] { layout(v, f.a); });
}

template <class V, RecordOf<AtomLocation> F>
void layout(V& v, F& f) {
    v.field(f.atom, "atom number");
    v.record('l', "location record", [&] { layout(v, f.l); });
    v.field(f.mark, "pass mark");
}

template <class V, RecordOf<CommandActive> F>
void layout(V& v, F& f) {
    v.field(f.name, "command name");
}

template <class V, RecordOf<ViewShown> F>
void layout(V& v, F& f) {
    v.field(f.face, "face name");
}

template <class V, RecordOf<Grid> F>
void layout(V& v, F& f) {
    v.field(f.bits, "option bits");
}

template <class V, RecordOf<Number> F>
void layout(V& v, F& f) {
    v.field(f.counter, "counter");
}

template <class V, RecordOf<AtomCount> F>
void layout(V& v, F& f) {
    v.field(f.count, "atom count");
}

template <class V, RecordOf<BondList> F>
void layout(V& v, F& f) {
    v.field(f.candidate, "candidate number");
    v.field(f.atom1, "first atom");
    v.field(f.atom2, "second atom");
    v.field(f.lobe1, "first lobe");
    v.field(f.lobe2, "second lobe");
    v.field(f.kind, "bond kind");
}

template <class V, RecordOf<ValenceList> F>
void layout(V& v, F& f) {
    v.field(f.atom, "atom number");
    v.field(f.order, "order");
    v.field(f.valence, "valence");
}

template <class V, RecordOf<AddFile> F>
void layout(V& v, F& f) {
    v.field(f.i1, "first integer");
    v.field(f.s, "text");
    v.field(f.i2, "second integer");
    v.field(f.i3, "third integer");
    v.field(f.i4, "fourth integer");
    v.field(f.d1, "first real");
    v.field(f.d2, "second real");
    v.field(f.d3, "third real");
    v.field(f.i5, "fifth integer");
}

}  // namespace orbi::fact_text
