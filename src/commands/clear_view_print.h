#pragma once
// The commands of the command bar that belong to the screen itself: Clear,
// View and Print, and the single key Q.
#include "ui/session.h"

namespace orbi {

void clear_command(Session& s);
void print_command(Session& s);
void view_command(Session& s);
[[noreturn]] void quit_command(Session& s);

}  // namespace orbi
