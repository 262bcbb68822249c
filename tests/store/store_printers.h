/*
 * PrintTo overloads for symbols, facts and pending moves, placed in namespace orbi so that gtest
 * finds them by argument-dependent lookup. A failed EXPECT_EQ then shows each value as its kind
 * followed by its fields, with texts in quotes, rather than raw bytes.
 */
#pragma once
// Readable gtest output for store values (found by argument-dependent lookup).
#include <ostream>

#include "store/facts.h"
#include "store/private_store.h"

namespace orbi {

inline void PrintTo(const Symbol& s, std::ostream* os) {
    *os << '"' << s.text() << '"';
}

inline void PrintTo(const Chemical& f, std::ostream* os) {
    *os << "chemical(a(" << f.a.atom << ", \"" << f.a.element.text() << "\", o(\"" << f.a.lobe.lobe.text()
        << "\", " << f.a.lobe.electrons << ", \"" << f.a.lobe.bond_state.text() << "\", " << f.a.lobe.partner
        << ")))";
}

// Writes every field of the nested l, not just x, y and z, and then the mark.
inline void PrintTo(const AtomLocation& f, std::ostream* os) {
    *os << "atomlocation(" << f.atom << ", l(" << f.l.x << ", " << f.l.y << ", " << f.l.z << ", "
        << f.l.radius << ", " << f.l.r2 << ", " << f.l.r3 << ", " << f.l.r4 << ", " << f.l.colour << "), "
        << f.mark << ")";
}

inline void PrintTo(const ValenceList& f, std::ostream* os) {
    *os << "valencelist(" << f.atom << ", " << f.order << ", " << f.valence << ")";
}

inline void PrintTo(const ChemicalName& f, std::ostream* os) {
    *os << "chemical_name(\"" << f.name.text() << "\")";
}

// The lobe names are streamed directly, with no text() call.
inline void PrintTo(const PendingMove& f, std::ostream* os) {
    *os << "pending(" << f.atom << ", \"" << f.lobe1 << "\", \"" << f.lobe2 << "\")";
}

}  // namespace orbi
