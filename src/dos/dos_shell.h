#pragma once
// The command shell that DOS exec starts for an empty command line (the
// Files menu's System). On Linux it is $SHELL (else /bin/sh) in the PC's
// own text screen (terminal_session.h), after k_shell_greeting in the
// current window; the screen is as it was before when it ends. Headless,
// it is typed to from the child key script (an empty one when there is
// none), so it ends by itself. A shell that cannot be started, or a child
// key script that cannot be read, is reported in the window and returned.
//
// The browser has no shell: its build links the version in web/, which
// says so in the window and waits for a key.
#include "common/result.h"
#include "dos/dos.h"

namespace orbi {

class Pc;

inline constexpr const char* k_shell_greeting = "Type EXIT to return from DOS";

Status run_dos_shell(Pc& pc, const ChildConfig& cfg);

}  // namespace orbi
