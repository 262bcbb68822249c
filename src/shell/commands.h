#pragma once
// The command loop's dispatch and the commands that belong to the shell.
#include <string>

#include "common/key_value.h"
#include "shell/session.h"

namespace orbi {

// Sets the active command, returns to the text screen, repaints the bar
// and face column, and re-makes the work window (clearing it).
void activate_command(Session& s, const std::string& name);

// Runs the command for one key; every command comes back here.
void dispatch(Session& s, const KeyValue& key);

void clear_command(Session& s);
void print_command(Session& s);
void view_command(Session& s);
[[noreturn]] void quit_command(Session& s);

// Redraws after the model changed (or empties it again when the model was
// loaded with addfile facts).
void redraw_model(Session& s);

// Clears the atom-symbol column and the model's facts.
bool clear_model(Session& s);

}  // namespace orbi
