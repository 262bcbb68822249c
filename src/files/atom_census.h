#pragma once
// Which atoms a file's chemical facts make exist and which atoms they name
// as bond partners, noted while the file is read. The repairs after a load
// (model_repair.h) need exactly this of a file, and most files need no
// repair, so noting it as each fact is made, while the fact is at hand,
// spares them a walk over every chemical fact of the model afterwards.
//
// Valid for the chemical facts noted, in any order; the reader notes every
// one it keeps.
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "store/atom_numbers.h"
#include "store/facts.h"

namespace orbi {

class AtomCensus {
public:
    // One bit per atom number, 1..k_highest_atom in use (atom_numbers.h).
    using AtomSet = std::bitset<std::size_t{1} << 15>;

    void note(const Chemical& c) {
        if (atom_number_ok(c.a.atom)) {
            exists_.set(static_cast<std::size_t>(c.a.atom));
        } else {
            bad_atom_ = true;
        }
        const int16_t partner = c.a.lobe.partner;
        if (atom_number_ok(partner)) {
            partners_.set(static_cast<std::size_t>(partner));
        } else if (partner != 0) {
            bad_partner_ = true;
        }
    }

    // The atoms with at least one chemical fact of a usable number.
    const AtomSet& exists() const { return exists_; }
    // Whether every fact noted has a usable atom number and a partner that
    // is 0 or an atom in exists(): then no chemical fact needs a repair.
    bool sound() const { return !bad_atom_ && !bad_partner_ && (partners_ & ~exists_).none(); }

private:
    AtomSet exists_, partners_;
    bool bad_atom_ = false, bad_partner_ = false;
};

}  // namespace orbi
