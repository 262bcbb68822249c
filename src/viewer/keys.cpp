/*
 * Reads one whole key from the Pc; after a 0, the next character is taken as the scan code.
 */
#include "viewer/keys.h"

#include "dos/pc.h"

namespace orbi::viewer {

ViewerKey read_viewer_key(Pc& pc) {
    ViewerKey k;
    k.ch = pc.read_char();
    if (k.ch == 0) k.scan = pc.read_char();
    return k;
}

}  // namespace orbi::viewer
