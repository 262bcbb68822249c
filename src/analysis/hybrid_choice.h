#pragma once
// Which hybrid an imported atom is given: the kind VSEPR's steric number
// asks for (neighbours plus lone pairs), as the element's bonding options
// offer it. The options are the Hybrd command's own; nothing is built here.
#include <optional>
#include <string_view>
#include <vector>

#include "chemistry/bond_options.h"
#include "chemistry/element_shells.h"

namespace orbi::tool {

// One atom as the molecule gives it.
struct AtomBonding {
    int neighbours = 0;
    int order_sum = 0;  // the orders of its bonds added up
    int highest_order = 0;
    int charge = 0;
};

// Neighbours plus lone pairs, the lone pairs counted from the s and p
// electrons of the element shell row's outer shell, less the charge and one for each
// bond order; a lone electron counts as a pair. Nothing when the bonds take
// more electrons than there are (a transition metal's d electrons are not
// counted), whose shape the rule does not tell.
std::optional<int> steric_number(const ElementShellRow& row, const AtomBonding& atom);

// The plain hybrid names that make `steric` lobes ("dsp3" for five, and
// both "d2sp3" and "sp3d2" for six); empty outside 2..6.
std::vector<std::string_view> hybrids_of_steric(int steric);

// The element's first bonding option of a fitting kind whose order is the
// atom's highest, else its first option of a fitting kind; nothing when the
// element offers none.
std::optional<BondOptionRow> hybrid_option(const ElementShellRow& row, int steric, int highest_order);

}  // namespace orbi::tool
