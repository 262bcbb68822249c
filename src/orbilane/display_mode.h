#pragma once
// The display-mode dialog at start-up: thirteen modes, the detected one
// preselected; initialises graphics in the chosen mode, then returns to
// the text screen.
#include "common/result.h"
#include "machine/modes.h"
#include "ui/session.h"

namespace orbi {

// Fails when no mode was chosen (Esc, Enter on a row without a number), the
// adapter is not in the menu or the chosen mode cannot be set: start-up
// cannot go on. The message is a phrase for the program's line on standard
// error ("no display mode was chosen").
Status choose_display_mode(Session& s);

}  // namespace orbi
