#pragma once
// What the host asks of the program from outside its keys: go back to the
// model as it was before the last change, or forward again, or put back a
// model the host kept (HostHooks::restored_model), as Undo puts one back.
// A host action
// never reaches the program as a key; the PC hands it over only while the
// program waits for one (Pc::request_host_action).
#include <cstdint>

namespace orbi {

enum class HostAction : uint8_t { undo, redo, restore };

}  // namespace orbi
