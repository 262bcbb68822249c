#pragma once
// Giving every atom of one element a colour: what Change Color does to the
// store once the user has chosen an atom (whose element is meant) and a
// colour. Runs without a screen.
#include <cstdint>

#include "store/fact_store.h"

namespace orbi {

// For N = 1, 2, 3, ...: stops at the first N without any chemical fact;
// when atom N has a chemical fact of `element` and an atomlocation, that
// atomlocation is removed and prepended with its colour word replaced by
// `colour` (X, Y, Z, radius, angles and pass mark kept); atoms of other
// elements, and atoms of the element that are not placed, are passed over.
// Atoms beyond the first number without chemical facts are never reached.
//
// `colour` is a whole colour word as stored (the colour menu's 1 to 15 puts
// 0 in the high byte). The program never passes 0: leaving the colour menu
// without a choice changes no colour, so the dialog does not call this then.
void recolour_element(FactStore& store, const Symbol& element, int16_t colour);

}  // namespace orbi
