#pragma once
// What every command of the command bar does first.
#include <string>

#include "ui/session.h"

namespace orbi {

// Sets the active command, returns to the text screen, repaints the bar
// and face column, and re-makes the work window (clearing it).
void activate_command(Session& s, const std::string& name);

}  // namespace orbi
