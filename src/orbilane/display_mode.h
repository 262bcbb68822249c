#pragma once
// The display-mode dialog at start-up: thirteen modes, the detected one
// preselected; initialises graphics in the chosen mode, then returns to
// the text screen.
#include "platform/modes.h"
#include "ui/session.h"

namespace orbi {

// False when no mode was chosen (Esc, a row without a number) or the
// adapter is not in the menu: start-up cannot go on.
bool choose_display_mode(Session& s);

}  // namespace orbi
