#pragma once
// Shrinking a model before it is written back: what Minimize File Size does
// to the store.
#include "store/fact_store.h"

namespace orbi {

// In this order: remove every chemical fact whose lobe takes part in no bond
// (state "no", partner 0), except an atom's first one (in list order) when
// none of its lobes is bonded, so that every atom keeps a fact naming its
// element (a lone atom that lost them all would stay placed with no element);
// remove-all(valencelist); then for N = 1, 2, ... while atom N has an
// atomlocation, remove it and append it with its three orientation angles 0
// (all else kept). The walk stops at the first number without a position, so
// atoms after a gap keep their angles. The kept chemical facts keep their
// list order.
void minimize_model(FactStore& store);

}  // namespace orbi
