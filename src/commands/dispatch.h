#pragma once
// The command loop's dispatch: one key, one command.
#include "common/key_value.h"
#include "ui/session.h"

namespace orbi {

// Runs the command for one key; every command comes back here.
void dispatch(Session& s, const KeyValue& key);

}  // namespace orbi
