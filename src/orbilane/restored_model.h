#pragma once
// Showing a model that Undo or Redo put back.
#include "ui/session.h"

namespace orbi {

// The screens of a redraw, as after R: the graphics view entered afresh and
// the model drawn. The model stays exactly as it was put back, though a
// redraw reverses its atom positions: Undo is to give the very model the
// command started from, and W then saves the very file. A model with addfile
// facts is emptied, as every redraw of it is.
void show_restored_model(Session& s);

}  // namespace orbi
