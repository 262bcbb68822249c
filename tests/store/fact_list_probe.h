#pragma once
// What the store's tests may see of the slots behind a FactList: how many
// slots it holds (live facts, tombstones and passed-over slots together) and
// how often it has compacted. Nothing outside tests/store looks at these.
#include <cstddef>

#include "store/fact_list.h"

namespace orbi {

struct FactListProbe {
    template <class List>
    static std::size_t slots(const List& list) {
        return list.front_.size() + list.back_.size();
    }
    template <class List>
    static std::size_t compactions(const List& list) {
        return list.compactions_;
    }
};

}  // namespace orbi
