#pragma once
// The order in which the builder's last drawing pass drew the atoms,
// farthest first, read from the model it left behind.
//
// Every pass walks the atomlocation list in order and leaves it reversed,
// so the last pass met the list as the reverse of what is stored now;
// atoms are drawn by depth seen from the current face, and atoms of equal
// depth in the order depth_sort gives that list. A file read from disk is
// drawn by the read and once more by View, which comes to the same.
#include <vector>

#include "store/fact_store.h"

namespace orbi::tool {

// Empty when nothing is drawn: no face, no chemical facts, or a model
// loaded with addfile facts (emptied at every redraw).
std::vector<AtomLocation> last_drawing_order(const FactStore& store);

}  // namespace orbi::tool
