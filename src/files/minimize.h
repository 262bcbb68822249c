#pragma once
// Shrinking a model before it is written back: what Minimize File Size does
// to the store.
#include "store/fact_store.h"

namespace orbi {

// In this order: remove every chemical fact whose lobe takes part in no bond
// (state "no", partner 0); remove-all(valencelist); then for N = 1, 2, ...
// while atom N has an atomlocation, remove it and append it with its three
// orientation angles 0 (all else kept). The walk stops at the first number
// without a position, so atoms after a gap keep their angles.
void minimize_model(FactStore& store);

}  // namespace orbi
