#pragma once
// A problem the user must know about (a file that cannot be read or
// written): shown in a pop-up on the text screen until a key is pressed.
// Nothing in the model changes.
#include "common/result.h"
#include "ui/session.h"

namespace orbi {

void report_error(Session& s, const Error& e);

}  // namespace orbi
