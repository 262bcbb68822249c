#pragma once
// The key reader: keyboard first, then the mouse translated into keys.
#include <optional>

#include "common/key_value.h"
#include "machine/host_action.h"
#include "ui/session.h"

namespace orbi {

// Asks the mouse driver once; records the mouse fact when one answers and
// puts the pointer at (100, 100).
void init_mouse(Session& s);

// Waits for the next key: cr, esc, space, up, down, left, right or char(C)
// with C upper-cased. Extended keys other than the arrows are swallowed.
// With a mouse: left/right/middle button releases give cr/space/esc, and a
// pointer more than 30 units from (100, 100) gives an arrow step and is
// put back in the middle.
KeyValue read_key(Session& s);

// What ends the command loop's wait: a key, as read_key gives it, or an
// action of the host (when `action` is set, `key` means nothing).
struct CommandInput {
    std::optional<HostAction> action;
    KeyValue key;
};

// read_key for the command loop alone: the PC takes host actions only while
// this waits (Pc::request_host_action), and one taken ends the wait. Every
// other wait for a key (dialogs, pop-ups, the viewer) refuses them.
CommandInput read_command_key(Session& s);

// Waits for one key typed on the keyboard (an extended key whole); the mouse
// does not count. For "press a key" waits, which a nudged mouse must not end.
void wait_for_keyboard_key(Session& s);

}  // namespace orbi
