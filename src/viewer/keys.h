#pragma once
// Keys as the viewer reads them from the PC: a character, or the character 0
// followed by a scan code (an extended key), taken together.
#include <cstdint>

namespace orbi {
class Pc;
}

namespace orbi::viewer {

struct ViewerKey {
    uint8_t ch = 0;
    uint8_t scan = 0;  // extended keys only
    bool extended() const { return ch == 0; }
    friend bool operator==(const ViewerKey&, const ViewerKey&) = default;
};

inline constexpr ViewerKey character_key(uint8_t c) {
    return ViewerKey{c, 0};
}
inline constexpr ViewerKey extended_key(uint8_t scan) {
    return ViewerKey{0, scan};
}

// Waits for one whole key.
ViewerKey read_viewer_key(Pc& pc);

}  // namespace orbi::viewer
