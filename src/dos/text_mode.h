#pragma once
// Whether the PC shows one of the BIOS text modes (0-3, and the monochrome
// adapter's 7) rather than a graphics mode.
#include "dos/pc.h"

namespace orbi {

inline bool in_text_mode(const Pc& pc) {
    const int mode = pc.bios_video_mode() & 0xFF;
    return mode < 4 || mode == 7;
}

}  // namespace orbi
