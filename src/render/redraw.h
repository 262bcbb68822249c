#pragma once
// Redrawing the model after a change, and clearing it.
#include "ui/session.h"

namespace orbi {

// Redraws after the model changed (or empties it again when the model was
// loaded with addfile facts).
void redraw_model(Session& s);

// Clears the atom-symbol column and the model's facts; false, with nothing
// removed, when there is no chemical_name.
bool clear_model(Session& s);

}  // namespace orbi
