#pragma once
// Handing out a large text piece by piece, so that it need never be in
// memory whole.
#include <functional>
#include <string_view>

namespace orbi {

// Takes one piece of the bytes, in order; false once taking them has failed
// (the producer may stop then; later pieces are ignored).
using PieceSink = std::function<bool(std::string_view)>;

}  // namespace orbi
